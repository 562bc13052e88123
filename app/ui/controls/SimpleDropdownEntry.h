#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "platform/kit/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kit {
class Font;
}

namespace app {

// The identity of a dropdown choice: a number or a text, compared by content (a whole number equals
// the same number held as a double), as the choices' values compare on the platform.
class SimpleDropdownValue {
public:
    SimpleDropdownValue(std::int64_t number)
        : _value(number)
    {
    }
    SimpleDropdownValue(int number)
        : _value(static_cast<std::int64_t>(number))
    {
    }
    SimpleDropdownValue(double number)
        : _value(number)
    {
    }
    SimpleDropdownValue(std::string text)
        : _value(std::move(text))
    {
    }
    SimpleDropdownValue(const char* text)
        : _value(std::string(text))
    {
    }

    const std::variant<std::int64_t, double, std::string>& storage() const { return _value; }
    std::optional<double> number() const;
    const std::string* text() const { return std::get_if<std::string>(&_value); }

    friend bool operator==(const SimpleDropdownValue& a, const SimpleDropdownValue& b);

private:
    std::variant<std::int64_t, double, std::string> _value;
};

// One choice of a dropdown. Subclasses add what their rows show (a flag, a type icon, a problem). Two
// entries are the same entry only when they are the same object; `isValid` is carried for subclasses
// (the base rows draw every entry alike, and every row can be chosen).
class SimpleDropdownEntry {
public:
    SimpleDropdownEntry(SimpleDropdownValue value, std::string title, bool isValid)
        : value(std::move(value))
        , title(std::move(title))
        , isValid(isValid)
    {
    }
    virtual ~SimpleDropdownEntry() = default;

    const SimpleDropdownValue value;
    const std::string title;
    const bool isValid;
};

// How wide a dropdown's menu of `entries` is: its longest title (in characters) in `font` on a row
// `rowHeight` high, plus `padding`, and at least `minimum` (the control's own width). No entries: `minimum`.
kit::CGFloat dropdownMenuWidth(const std::vector<std::shared_ptr<SimpleDropdownEntry>>& entries,
                               const kit::Font& font, kit::CGFloat rowHeight, kit::CGFloat padding,
                               kit::CGFloat minimum);

// What a dropdown reports. `valueSelected` fires at every close of the menu with the chosen entry's
// value (none when nothing is chosen), also when the user dismissed it or chose the current entry;
// `willOpen` before the menu is rebuilt for showing; `didClose` after it closed, before the choice is
// taken and `valueSelected` fires.
class SimpleDropdownEvents {
public:
    basecore::EventWithMetadata<std::optional<SimpleDropdownValue>> valueSelected;
    basecore::Event willOpen;
    basecore::Event didClose;
};

} // namespace app
