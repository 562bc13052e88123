#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// The header fields of an HTTP request or answer, in the order they were set or received. Names
// compare without regard to letter case, as HTTP says; each name appears once (values of a name that
// was received several times are joined with ", ").
class HTTPHeaderFields final {
public:
    using Field = std::pair<std::string, std::string>;

    HTTPHeaderFields() = default;
    HTTPHeaderFields(std::initializer_list<Field> fields);

    std::optional<std::string> value(std::string_view name) const;
    // Sets a field, replacing any value under the same name; no value removes it.
    void setValue(const std::optional<std::string>& value, std::string_view name);
    // Adds a value to a field, after any value it has, separated by ", ".
    void addValue(std::string_view value, std::string_view name);

    const std::vector<Field>& fields() const { return _fields; }
    bool empty() const { return _fields.empty(); }
    bool operator==(const HTTPHeaderFields&) const = default;

private:
    std::vector<Field>::iterator find(std::string_view name);
    std::vector<Field> _fields;
};

bool equalsIgnoringASCIICase(std::string_view a, std::string_view b);

} // namespace foundation
