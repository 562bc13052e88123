#include "app/maintenance/VersionComparator.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace app {

namespace {

std::vector<std::string_view> components(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto end = text.find('.', start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// An optional sign, then one or more digits, fitting 64 bits, and nothing else.
std::optional<std::int64_t> decimal(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    std::string_view parsed = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
    if (error != std::errc() || end != parsed.data() + parsed.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<VersionComparison> VersionComparator::compare(std::string_view version1, std::string_view to)
{
    auto left = components(version1);
    auto right = components(to);
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        auto a = decimal(left[i]);
        if (!a)
            return std::nullopt;
        auto b = decimal(right[i]);
        if (!b)
            return std::nullopt;
        if (*a < *b)
            return VersionComparison{VersionComparisonResult::older, static_cast<int>(i)};
        if (*a > *b)
            return VersionComparison{VersionComparisonResult::newer, static_cast<int>(i)};
    }
    return VersionComparison{VersionComparisonResult::same, -1};
}

} // namespace app
