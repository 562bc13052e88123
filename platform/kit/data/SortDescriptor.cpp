/*
 * Orders two objects by the values at a key path. SortDescriptor::compare reduces both values with
 * plainValue and returns a negative, zero or positive result; the free compare goes through a list
 * of descriptors until one tells the objects apart.
 */
#include "platform/kit/data/SortDescriptor.h"

#include "platform/foundation/TextCompare.h"
#include "platform/kit/data/KeyValueCoding.h"
#include "platform/kit/data/PlainValue.h"

namespace kit {

using detail::PlainValue;

namespace {

int compareStrings(const std::string& left, const std::string& right, SortDescriptor::Comparison comparison)
{
    foundation::ComparisonResult result = foundation::ComparisonResult::orderedSame;
    switch (comparison) {
    case SortDescriptor::Comparison::compare:
        // Plain byte order, so "Z" comes before "a".
        return left < right ? -1 : left > right ? 1 : 0;
    case SortDescriptor::Comparison::caseInsensitiveCompare:
        result = foundation::Text::caseInsensitiveCompare(left, right);
        break;
    case SortDescriptor::Comparison::localizedCompare:
        result = foundation::Text::localizedCompare(left, right);
        break;
    case SortDescriptor::Comparison::localizedCaseInsensitiveCompare:
        result = foundation::Text::localizedCaseInsensitiveCompare(left, right);
        break;
    }
    // Relies on the numeric values of ComparisonResult carrying the sign of the order.
    return static_cast<int>(result);
}

} // namespace

int SortDescriptor::compare(const KeyValueSource& left, const KeyValueSource& right) const
{
    PlainValue a = detail::plainValue(valueForKeyPath(left, keyPath));
    PlainValue b = detail::plainValue(valueForKeyPath(right, keyPath));
    int result = 0;
    // Null sorts before other values, and two nulls tie. Differing kinds otherwise tie, which
    // leaves the decision to the next descriptor.
    if (a.kind == PlainValue::Kind::null || b.kind == PlainValue::Kind::null)
        result = a.kind == b.kind ? 0 : a.kind == PlainValue::Kind::null ? -1 : 1;
    else if (a.kind != b.kind)
        result = 0;
    else if (a.kind == PlainValue::Kind::number)
        result = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    else if (a.kind == PlainValue::Kind::string)
        result = compareStrings(a.string, b.string, comparison);
    // The negation covers nulls too, so they come last in descending order.
    return ascending ? result : -result;
}

int compare(const std::vector<SortDescriptor>& descriptors, const KeyValueSource& left,
            const KeyValueSource& right)
{
    // Earlier descriptors take precedence; an empty list makes all objects tie.
    for (const auto& descriptor : descriptors) {
        if (int result = descriptor.compare(left, right); result != 0)
            return result;
    }
    return 0;
}

} // namespace kit
