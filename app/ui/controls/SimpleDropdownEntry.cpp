/*
 * Compares the values that identify dropdown choices and works out how wide a menu must be for its
 * titles. Equality separates text from numbers first, then compares within the kind. The width
 * comes from measuring a single title, picked by its length.
 */
#include "app/ui/controls/SimpleDropdownEntry.h"

#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"

#include <algorithm>
#include <cmath>

namespace app {

std::optional<double> SimpleDropdownValue::number() const
{
    if (const auto* whole = std::get_if<std::int64_t>(&_value))
        return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&_value))
        return *real;
    return std::nullopt;
}

bool operator==(const SimpleDropdownValue& a, const SimpleDropdownValue& b)
{
    if (const std::string* text = a.text()) {
        const std::string* other = b.text();
        return other && *text == *other;
    }
    if (b.text())
        return false;
    // Two whole numbers are compared as integers because doubles cannot tell all of them apart
    // above 2^53.
    if (std::holds_alternative<std::int64_t>(a._value) && std::holds_alternative<std::int64_t>(b._value))
        return std::get<std::int64_t>(a._value) == std::get<std::int64_t>(b._value);
    // Neither side is text here, so both optionals hold a number: 3 equals 3.0, while the text "3"
    // was already ruled out.
    return *a.number() == *b.number();
}

kit::CGFloat dropdownMenuWidth(const std::vector<std::shared_ptr<SimpleDropdownEntry>>& entries,
                               const kit::Font& font, kit::CGFloat rowHeight, kit::CGFloat padding,
                               kit::CGFloat minimum)
{
    const SimpleDropdownEntry* longest = nullptr;
    std::size_t longestLength = 0;
    for (const auto& entry : entries) {
        if (!entry)
            continue;
        const std::size_t length = kit::AttributedString(entry->title).length();
        // The first title of the greatest length wins; testing for null lets an empty title count
        // as well.
        if (!longest || length > longestLength) {
            longest = entry.get();
            longestLength = length;
        }
    }
    if (!longest)
        return minimum;
    kit::TextAttributes attributes;
    attributes.font = font;
    const kit::Rect measured =
        kit::AttributedString(longest->title, attributes).boundingRect({0, rowHeight}, 0);
    // A title measuring 120.3 with padding 40 gives 121 + 40 = 161; a minimum of 200 would win
    // over that.
    return std::max(std::ceil(measured.width()) + padding, minimum);
}

} // namespace app
