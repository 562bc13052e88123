#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The string table of one language: the English text as the key, the translation as the value. Read
// from a JSON object of strings; members that are not strings are skipped with a logged warning.
class StringTable final {
public:
    // Absent, with a logged error, when the file is missing, unreadable or not a JSON object.
    static std::optional<StringTable> load(const std::filesystem::path& file);

    std::optional<std::string> translation(std::string_view key) const;
    std::size_t size() const { return _entries.size(); }

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

// The app's localised texts: the table of the first of `Locale::preferredLanguages()` that has one in the
// main bundle's strings/ resources ("de-DE.json", else "de.json"). English is the language of the keys, so a
// preferred English ends the search with no table. Safe to use from any thread.
class Localization final {
public:
    static Localization& main();

    // The translation of `text`, or `text` itself when the table lacks it or there is no table.
    std::string localizedString(std::string_view text);
    // The language whose table is in use; "en" when none is.
    std::string language();
    // Reads the preferred languages and the table again (after the environment or the resources
    // changed).
    void reload();

private:
    Localization() = default;
    void loadIfNeeded();

    std::mutex _mutex;
    bool _loaded = false;
    std::string _language = "en";
    std::optional<StringTable> _table;
};

// The text shown to the user for the English `text`. `comment` tells translators where it appears.
std::string localized(std::string_view text, std::string_view comment = {});

} // namespace foundation
