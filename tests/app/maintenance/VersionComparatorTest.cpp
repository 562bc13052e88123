/*
 * Runs pairs of dotted version strings through the comparator and checks which side is newer,
 * together with the index of the deciding component, -1 if none differs, or no result if a
 * component it has to read is not a usable number.
 */
#include "app/maintenance/VersionComparator.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using app::VersionComparator;
using app::VersionComparison;
using app::VersionComparisonResult;

TEST(VersionComparator, ComparesTheSharedComponentsUpToTheFirstDifference)
{
    struct Case {
        const char *version1, *to;
        std::optional<VersionComparison> expected;
    };
    const auto newer = [](int i) { return VersionComparison{VersionComparisonResult::newer, i}; };
    const auto older = [](int i) { return VersionComparison{VersionComparisonResult::older, i}; };
    const VersionComparison same{VersionComparisonResult::same, -1};
    // Reading stops at the first difference. "3.x" against "2.0" is settled at index 0, so the x
    // does not matter, while "2.x" against "2.0" has to read it and gives no result. Likewise the
    // oversized third number in the last case is not reached, since 2 < 3 decides at index 1.
    // Surplus components are ignored, so "2.12" equals "2.12.0".
    const std::vector<Case> cases = {
        {"2.12.0", "2.12.1", older(2)},
        {"2.13", "2.12.9", newer(1)},
        {"3.x", "2.0", newer(0)},
        {"10.0", "9.9", newer(0)},
        {"2.12.0", "2.12.0", same},
        {"2.12", "2.12.0", same},
        {"2.12.0", "2.12", same},
        {"2.012", "2.12", same},
        {"+2.12", "2.12", same},
        {"-1", "0", older(0)},
        {"2.x", "2.0", std::nullopt},
        {"2.0", "2.x", std::nullopt},
        {"", "1", std::nullopt},
        {"1..2", "1.0.2", std::nullopt},
        {" 2.12", "2.12", std::nullopt},
        {"2.12 ", "2.12", std::nullopt},
        {"+", "1", std::nullopt},
        {"1.99999999999999999999", "1.0", std::nullopt},
        {"1.2.99999999999999999999", "1.3", older(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionComparator::compare(c.version1, c.to), c.expected) << c.version1 << " with " << c.to;
}

} // namespace
