#include "app/chat/EmoticonConverter.h"

namespace app {

const std::vector<std::pair<std::string_view, std::string_view>>& EmoticonConverter::emoticonMap()
{
    // Speech balloon, cloud, desktop computer; smiling face with open mouth and smiling eyes; white
    // frowning face. No variation selectors.
    static const std::vector<std::pair<std::string_view, std::string_view>> map{
        {":corvana:", "\U0001F4AC\u2601\U0001F5A5"},
        {":-)", "\U0001F604"},
        {":)", "\U0001F604"},
        {":-(", "\u2639"},
        {":(", "\u2639"},
    };
    return map;
}

std::string EmoticonConverter::convert(std::string text) const
{
    for (const auto& [key, replacement] : emoticonMap()) {
        std::string result;
        std::size_t from = 0;
        for (auto found = text.find(key); found != std::string::npos; found = text.find(key, from)) {
            result.append(text, from, found - from);
            result.append(replacement);
            from = found + key.size();
        }
        if (from == 0)
            continue;
        result.append(text, from, std::string::npos);
        text = std::move(result);
    }
    return text;
}

} // namespace app
