#pragma once

#include <string>
#include <vector>

namespace app {

// The user's first preferred language, as far as the screens care.
enum class Language { english, spanish, french, german, japanese, other };

// The language of the first of the user's preferred languages (`foundation::Locale::preferredLanguages`).
Language preferredLanguage();

// The language of the first identifier of `preferredLanguages`, compared whole and case-sensitively:
// "es", "fr", "de" and "ja" name their languages; "en" and every "en-" tag is English; anything else,
// including a tag with a region or script after another language ("de-DE"), and an empty list, is
// `other`.
Language languageOf(const std::vector<std::string>& preferredLanguages);

} // namespace app
