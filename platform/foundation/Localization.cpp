#include "platform/foundation/Localization.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace foundation {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "de_DE.UTF-8@euro" -> "de-DE"; empty for the "C" and "POSIX" locales and for text that names no
// language.
std::string languageTag(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    const bool plausible = std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
    return plausible ? tag : std::string();
}

bool isEnglish(std::string_view tag) {
    return tag == "en" || tag.starts_with("en-");
}

} // namespace

std::optional<StringTable> StringTable::load(const fs::path& file) {
    auto contents = FileManager::defaultManager().contents(file);
    if (!contents) {
        LOG_ERROR("The string table {} cannot be read", file.string());
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(contents->begin(), contents->end(), nullptr, false);
    if (!json.is_object()) {
        LOG_ERROR("The string table {} is no JSON object; its texts stay in English", file.string());
        return std::nullopt;
    }
    StringTable table;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            LOG_WARNING("The string table {} has a value for \"{}\" that is no text; it is skipped",
                        file.string(), key);
            continue;
        }
        table._entries[key] = value.get<std::string>();
    }
    return table;
}

std::optional<std::string> StringTable::translation(std::string_view key) const {
    if (auto it = _entries.find(key); it != _entries.end())
        return it->second;
    return std::nullopt;
}

// FIXME: once foundation::Locale offers the preferred languages, this becomes a call to it.
std::vector<std::string> preferredLanguagesFromEnvironment() {
    std::string locale = environmentValue("LC_ALL");
    if (locale.empty())
        locale = environmentValue("LC_MESSAGES");
    if (locale.empty())
        locale = environmentValue("LANG");
    const std::string localeLanguage = languageTag(locale);
    if (localeLanguage.empty())
        return {"en"};

    std::vector<std::string> languages;
    auto add = [&](const std::string& tag) {
        if (!tag.empty() && std::find(languages.begin(), languages.end(), tag) == languages.end())
            languages.push_back(tag);
    };
    const std::string list = environmentValue("LANGUAGE");
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = std::min(list.find(':', start), list.size());
        add(languageTag(std::string_view(list).substr(start, end - start)));
        start = end + 1;
    }
    add(localeLanguage);
    return languages;
}

Localization& Localization::main() {
    static auto* localization = new Localization; // never destroyed: texts may be looked up during exit
    return *localization;
}

void Localization::loadIfNeeded() {
    if (_loaded)
        return;
    _loaded = true;
    _language = "en";
    _table.reset();
    auto resources = Bundle::main()->resourcePath();
    if (!resources)
        return;
    auto& files = FileManager::defaultManager();
    for (const auto& language : preferredLanguagesFromEnvironment()) {
        if (isEnglish(language))
            return;
        std::vector<std::string> candidates{language};
        if (auto dash = language.find('-'); dash != std::string::npos)
            candidates.push_back(language.substr(0, dash));
        for (const auto& candidate : candidates) {
            fs::path file = *resources / "strings" / (candidate + ".json");
            if (!files.fileExists(file))
                continue;
            _table = StringTable::load(file);
            if (_table) {
                _language = candidate;
                return;
            }
        }
    }
}

std::string Localization::localizedString(std::string_view text) {
    std::lock_guard lock(_mutex);
    loadIfNeeded();
    if (_table) {
        if (auto translation = _table->translation(text))
            return *translation;
    }
    return std::string(text);
}

std::string Localization::language() {
    std::lock_guard lock(_mutex);
    loadIfNeeded();
    return _language;
}

void Localization::reload() {
    std::lock_guard lock(_mutex);
    _loaded = false;
    loadIfNeeded();
}

std::string localized(std::string_view text, std::string_view /*comment*/) {
    return Localization::main().localizedString(text);
}

} // namespace foundation
