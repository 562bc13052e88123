#include "frameworks/calendars/CalendarProvider.h"

#include "frameworks/basecore/TemporaryClusterProvider.h"

#include <cstdlib>

namespace calendars {

foundation::URL calendarServiceURL()
{
    if (const char* text = std::getenv("CORVANA_CALENDAR_SERVICE_URL"); text && *text) {
        if (auto url = foundation::URL::fromString(text); url && url->host())
            return *url;
    }
    return *foundation::URL::fromString("https://api.corvana.example");
}

std::string_view rawValue(CalendarProvider provider)
{
    return provider == CalendarProvider::google ? "google" : "office365";
}

std::shared_ptr<const basecore::ClusterProviderProtocol> calendarServiceProvider()
{
    return std::make_shared<basecore::TemporaryClusterProvider>(calendarServiceURL());
}

} // namespace calendars
