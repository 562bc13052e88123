#include "app/shell/PreferredLanguage.h"

#include "platform/foundation/Locale.h"

namespace app {

Language preferredLanguage()
{
    return languageOf(foundation::Locale::preferredLanguages());
}

Language languageOf(const std::vector<std::string>& preferredLanguages)
{
    if (preferredLanguages.empty())
        return Language::other;
    const std::string& first = preferredLanguages.front();
    if (first == "es")
        return Language::spanish;
    if (first == "fr")
        return Language::french;
    if (first == "de")
        return Language::german;
    if (first == "ja")
        return Language::japanese;
    if (first == "en" || first.rfind("en-", 0) == 0)
        return Language::english;
    return Language::other;
}

} // namespace app
