#include "platform/foundation/Localization.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace foundation {

namespace {

bool isEnglish(std::string_view tag)
{
    return tag == "en" || tag.starts_with("en-");
}

} // namespace

std::optional<StringTable> StringTable::load(const fs::path& file)
{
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

std::optional<std::string> StringTable::translation(std::string_view key) const
{
    if (auto it = _entries.find(key); it != _entries.end())
        return it->second;
    return std::nullopt;
}

Localization& Localization::main()
{
    static auto* localization = new Localization; // never destroyed: texts may be looked up during exit
    return *localization;
}

void Localization::loadIfNeeded()
{
    if (_loaded)
        return;
    _loaded = true;
    _language = "en";
    _table.reset();
    auto resources = Bundle::main()->resourcePath();
    if (!resources)
        return;
    auto& files = FileManager::defaultManager();
    for (const auto& language : Locale::preferredLanguages()) {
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

std::string Localization::localizedString(std::string_view text)
{
    std::lock_guard lock(_mutex);
    loadIfNeeded();
    if (_table) {
        if (auto translation = _table->translation(text))
            return *translation;
    }
    return std::string(text);
}

std::string Localization::language()
{
    std::lock_guard lock(_mutex);
    loadIfNeeded();
    return _language;
}

void Localization::reload()
{
    std::lock_guard lock(_mutex);
    _loaded = false;
    loadIfNeeded();
}

std::string localized(std::string_view text, std::string_view /*comment*/)
{
    return Localization::main().localizedString(text);
}

} // namespace foundation
