#pragma once

#include <cstdlib>
#include <string>

namespace kit::testing {

// Points Fontconfig at the tests' own configuration (fonts.conf beside this header) before anything
// loads a font, so that text measures and draws alike on every machine that has the project's fonts.
inline const bool kTestFontsConfigured = [] {
    if (const char* resources = std::getenv("CORVANA_RESOURCES"); resources && *resources) {
        std::string file = std::string(resources) + "/../tests/support/fonts.conf";
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    return true;
}();

} // namespace kit::testing
