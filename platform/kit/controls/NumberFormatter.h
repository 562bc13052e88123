#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Checks what the user types into a text field: every edit is offered as a partial string first (false
// vetoes the edit, and the field keeps its text), and the whole string when editing ends (false keeps
// the user editing).
class Formatter {
public:
    virtual ~Formatter() = default;
    virtual bool isPartialStringValid(std::string_view /*partial*/, std::string* /*error*/) const
    {
        return true;
    }
    virtual bool isFinalStringValid(std::string_view /*string*/, std::string* /*error*/) const
    {
        return true;
    }
};

// Decimal numbers with optional bounds, integers only unless floats are allowed. A partial string may
// be empty, a lone minus sign (when negative numbers are allowed), or a number not above the maximum;
// it may be below the minimum while it is typed (typing "1" on the way to "15" with minimum 10). The
// final string must be a number within both bounds. Digits are ASCII; no grouping separators.
class NumberFormatter : public Formatter {
public:
    std::optional<double> minimum() const { return _minimum; }
    void setMinimum(std::optional<double> minimum) { _minimum = minimum; }
    std::optional<double> maximum() const { return _maximum; }
    void setMaximum(std::optional<double> maximum) { _maximum = maximum; }
    bool allowsFloats() const { return _allowsFloats; }
    void setAllowsFloats(bool allows) { _allowsFloats = allows; }

    // The number a string stands for; absent when it is not one (bounds are not checked).
    std::optional<double> numberFromString(std::string_view string) const;
    // "15", or with floats the shortest form that reads back the same ("2.5").
    std::string stringFromNumber(double number) const;

    bool isPartialStringValid(std::string_view partial, std::string* error) const override;
    bool isFinalStringValid(std::string_view string, std::string* error) const override;

private:
    std::optional<double> _minimum;
    std::optional<double> _maximum;
    bool _allowsFloats = false;
};

} // namespace kit
