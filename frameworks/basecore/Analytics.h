#pragma once

#include "frameworks/basecore/AnalyticsProperty.h"

#include <string>
#include <vector>

namespace basecore {

// The analytics transport the app records usage through. Every operation is fire-and-forget: failures
// are the transport's to log, and callers never wait for or look at a result. Main thread.
class Analytics {
public:
    virtual ~Analytics() = default;

    // From now on events are attributed to this user (a user ID as text).
    virtual void identify(const std::string& userID) = 0;
    // Properties attached to every later event; a name registered again takes the new value.
    virtual void registerSuperProperties(const std::vector<AnalyticsProperty>& properties) = 0;
    virtual void registerSuperProperty(const AnalyticsProperty& property) = 0;
    // Registers only the properties whose names are not registered yet (start-up values that must not
    // replace what the run has set).
    virtual void registerSuperPropertiesOnce(const std::vector<AnalyticsProperty>& properties) = 0;
    // Whether a super property of the property's name is registered; its value is not looked at.
    virtual bool hasSuperProperty(const AnalyticsProperty& property) const = 0;
    // Properties of the identified user's profile.
    virtual void setUserProperties(const std::vector<AnalyticsProperty>& properties) = 0;

    virtual void track(const AnalyticsEvent& event) = 0;
    // With its own properties, in order, after the super properties (an own property wins a name clash).
    virtual void track(const AnalyticsEvent& event, const std::vector<AnalyticsProperty>& properties) = 0;
    // Properties handed over alone, ahead of the event they describe.
    virtual void track(const std::vector<AnalyticsProperty>& properties) = 0;
    // Starts the clock of an event: when it is next tracked, it carries the seconds since this call.
    virtual void startTimedEvent(const AnalyticsEvent& event) = 0;
};

} // namespace basecore
