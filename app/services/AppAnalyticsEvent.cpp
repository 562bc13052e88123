/*
 * Maps events to their names and back, using tables expanded from the header's single list, so
 * that a case's number is also its index.
 */
#include "app/services/AppAnalyticsEvent.h"

#include <algorithm>

namespace app {

namespace {

constexpr std::string_view kRawValues[] = {
#define CORVANA_APP_ANALYTICS_RAW(c, raw) raw,
    CORVANA_APP_ANALYTICS_EVENTS(CORVANA_APP_ANALYTICS_RAW)
#undef CORVANA_APP_ANALYTICS_RAW
};

} // namespace

const std::array<AppAnalyticsEvent, 94>& AppAnalyticsEvent::allCases()
{
    static const std::array<AppAnalyticsEvent, 94> all{{
#define CORVANA_APP_ANALYTICS_ALL(c, raw) AppAnalyticsEvent::Case::c,
        CORVANA_APP_ANALYTICS_EVENTS(CORVANA_APP_ANALYTICS_ALL)
#undef CORVANA_APP_ANALYTICS_ALL
    }};
    return all;
}

// Adding an event stops the build here until 94 is raised in this file and in the header.
static_assert(std::size(kRawValues) == 94, "the vocabulary has 94 events");

std::optional<AppAnalyticsEvent> AppAnalyticsEvent::fromRawValue(std::string_view rawValue)
{
    const auto& all = allCases();
    const auto found = std::find_if(
        all.begin(), all.end(), [rawValue](const AppAnalyticsEvent& e) { return e.rawValue() == rawValue; });
    if (found == all.end())
        return std::nullopt;
    return *found;
}

std::string_view AppAnalyticsEvent::rawValue() const
{
    // Cases count from 0 in list order: appQuit, the second, reads index 1.
    return kRawValues[static_cast<std::size_t>(_value)];
}

} // namespace app
