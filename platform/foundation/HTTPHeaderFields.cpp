#include "platform/foundation/HTTPHeaderFields.h"

#include <algorithm>

namespace foundation {

bool equalsIgnoringASCIICase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<Field> fields)
{
    for (const auto& [name, value] : fields)
        addValue(value, name);
}

std::vector<HTTPHeaderFields::Field>::iterator HTTPHeaderFields::find(std::string_view name)
{
    return std::find_if(_fields.begin(), _fields.end(),
                        [&](const Field& field) { return equalsIgnoringASCIICase(field.first, name); });
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const
{
    for (const auto& field : _fields) {
        if (equalsIgnoringASCIICase(field.first, name))
            return field.second;
    }
    return std::nullopt;
}

void HTTPHeaderFields::setValue(const std::optional<std::string>& value, std::string_view name)
{
    auto existing = find(name);
    if (!value) {
        if (existing != _fields.end())
            _fields.erase(existing);
        return;
    }
    if (existing != _fields.end())
        existing->second = *value;
    else
        _fields.emplace_back(std::string(name), *value);
}

void HTTPHeaderFields::addValue(std::string_view value, std::string_view name)
{
    auto existing = find(name);
    if (existing == _fields.end())
        _fields.emplace_back(std::string(name), std::string(value));
    else
        existing->second += ", " + std::string(value);
}

} // namespace foundation
