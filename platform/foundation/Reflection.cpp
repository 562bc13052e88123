#include "platform/foundation/Reflection.h"

#include "platform/foundation/Fatal.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace foundation {

namespace {

using Table = std::shared_ptr<const std::vector<PropertyDescriptor>>;

struct Tables {
    std::mutex mutex;
    std::unordered_map<std::type_index, Table> byType;
};

Tables& tables()
{
    static auto* tables = new Tables; // never destroyed: state may be read during exit
    return *tables;
}

// Copied out under the lock, so that getters may reflect further without holding it.
Table tableFor(std::type_index type)
{
    auto& all = tables();
    std::lock_guard lock(all.mutex);
    const auto found = all.byType.find(type);
    return found == all.byType.end() ? nullptr : found->second;
}

// Where to start reading an object: its runtime class and the matching part of it, or, for a type the
// class registry does not know, its static type alone.
struct Start {
    const Class* runtimeClass = nullptr;
    std::type_index type = typeid(void);
    void* address = nullptr;
};

Start startOf(const AnyObject& object)
{
    Start start;
    start.runtimeClass = object.runtimeClass(&start.address);
    if (start.runtimeClass) {
        start.type = start.runtimeClass->type();
    } else {
        start.type = object.staticType();
        start.address = object.address(object.staticType());
    }
    return start;
}

} // namespace

namespace detail {

std::string textOfDouble(double value)
{
    std::string text = fmt::format("{}", value);
    // Whole numbers keep a decimal point, as the platform prints them: "640.0".
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string quotedText(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string listText(const std::vector<std::string>& elements)
{
    return fmt::format("[{}]", fmt::join(elements, ", "));
}

std::string mapText(const std::vector<std::pair<std::string, std::string>>& entries)
{
    if (entries.empty())
        return "[:]";
    std::vector<std::string> pairs;
    pairs.reserve(entries.size());
    for (const auto& [key, value] : entries)
        pairs.push_back(key + ": " + value);
    return listText(pairs);
}

} // namespace detail

void Reflection::registerDescriptors(std::type_index type, std::vector<PropertyDescriptor> descriptors)
{
    auto& all = tables();
    std::lock_guard lock(all.mutex);
    const auto [position, added] = all.byType.emplace(
        type, std::make_shared<const std::vector<PropertyDescriptor>>(std::move(descriptors)));
    if (!added)
        fatalError(fmt::format("The stored properties of {} are registered twice", demangledTypeName(type)));
}

std::vector<std::pair<std::string, ReflectedValue>> Reflection::storedProperties(const AnyObject& object)
{
    const Start start = startOf(object);
    std::vector<std::pair<std::string, ReflectedValue>> result;
    const Table table = tableFor(start.type);
    if (!table || !start.address)
        return result;
    result.reserve(table->size());
    for (const auto& property : *table)
        result.emplace_back(property.name, property.read(start.address));
    return result;
}

std::optional<ReflectedValue> Reflection::getPropertyValue(std::string_view name, const AnyObject& object)
{
    const Start start = startOf(object);
    if (!start.address)
        return std::nullopt;
    auto findIn = [&](std::type_index type, const void* address) -> std::optional<ReflectedValue> {
        if (const Table table = tableFor(type)) {
            for (const auto& property : *table) {
                if (property.name == name)
                    return property.read(address);
            }
        }
        return std::nullopt;
    };
    if (!start.runtimeClass)
        return findIn(start.type, start.address);
    for (const Class* current = start.runtimeClass; current; current = current->superclass()) {
        void* address = object.address(current->type());
        if (!address)
            break;
        if (auto value = findIn(current->type(), address))
            return value;
    }
    return std::nullopt;
}

bool Reflection::hasStoredProperties(std::type_index type)
{
    return tableFor(type) != nullptr;
}

std::vector<std::string> Reflection::storedPropertyNames(std::type_index type)
{
    std::vector<std::string> names;
    if (const Table table = tableFor(type)) {
        for (const auto& property : *table)
            names.push_back(property.name);
    }
    return names;
}

} // namespace foundation
