#pragma once

#include "platform/foundation/URL.h"

#include <memory>
#include <string_view>

namespace basecore {
class ClusterProviderProtocol;
}

namespace calendars {

// The calendar vendors this system reads.
enum class CalendarProvider { google, office365 };

std::string_view rawValue(CalendarProvider provider);

// Where the vendors' services answer: the simulated service's host by default (the default world's
// production service), or the URL in CORVANA_CALENDAR_SERVICE_URL.
foundation::URL calendarServiceURL();
// A provider of `calendarServiceURL()`, for the calendar clients' requests.
std::shared_ptr<const basecore::ClusterProviderProtocol> calendarServiceProvider();

} // namespace calendars
