#pragma once

#include "platform/kit/Window.h"
#include "platform/render/TextFit.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// What every screen's test checks of a laid-out window, so that each new screen gets the same look:
// `checkScreen(window, "sign-in-password")` after the test has put the screen in the state to check.
namespace apptest {

// Fails the running test for every text the window draws with a line cut off (by its view's frame, a
// clipping superview, the rectangle it was drawn in or the window's edge), at the display scales 1
// and 2, naming `screen`. Then leaves the window's picture at scale 2 as "<screen>.png" in the test's
// temporary folder, to be looked at.
inline void checkScreen(const std::shared_ptr<kit::Window>& window, const std::string& screen)
{
    for (double scale : {1.0, 2.0})
        for (const render::CutText& cut : render::cutTexts(window, scale))
            ADD_FAILURE() << screen << " at scale " << scale << ": " << cut;
    render::WindowRenderer renderer(window, 2);
    renderer.display();
    const auto png = renderer.pngRepresentation();
    const auto path = std::filesystem::path(::testing::TempDir()) / (screen + ".png");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

} // namespace apptest
