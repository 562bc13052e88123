#pragma once

#include "platform/kit/controllers/KeyValueSource.h"

#include <string>
#include <vector>

namespace kit {

// One key of an ordering: objects compare by the value at `keyPath`, ascending or not. Numbers (and
// Booleans) compare as numbers, strings with the chosen comparison; an empty value comes before every
// other, and values that cannot be compared count as equal.
struct SortDescriptor {
    enum class Comparison {
        compare,
        caseInsensitiveCompare,
        localizedCompare,
        localizedCaseInsensitiveCompare
    };

    std::string keyPath;
    bool ascending = true;
    Comparison comparison = Comparison::compare;

    // Negative, zero or positive as `left` comes before, with or after `right`.
    int compare(const KeyValueSource& left, const KeyValueSource& right) const;
};

// Compares by each descriptor in turn until one tells the objects apart.
int compare(const std::vector<SortDescriptor>& descriptors, const KeyValueSource& left,
            const KeyValueSource& right);

} // namespace kit
