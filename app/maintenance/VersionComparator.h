#pragma once

#include <optional>
#include <string_view>

namespace app {

enum class VersionComparisonResult { newer, older, same };

// How a dotted version compares with another, and at which component they first differ.
struct VersionComparison {
    VersionComparisonResult result;
    // From 0; -1 when `result` is `same`.
    int differentComponentIndex;

    bool operator==(const VersionComparison&) const = default;
};

// Compares dotted version texts component by component as signed decimal integers. Only the
// components both texts have are compared, and none after the first difference, so "2.12" and "2.12.3"
// are the same. A compared component that is not a number ("x", "", " 2", too large) gives no answer.
class VersionComparator final {
public:
    static std::optional<VersionComparison> compare(std::string_view version1, std::string_view to);
};

} // namespace app
