/*
 * Captures analytics calls as plain text so a test can compare them with expected strings. Two
 * recorders differ in detail: one writes properties into the event's line and also keeps super
 * properties, the other stores bare names, which suits tests that should not depend on properties.
 * Calls that carry no event name, timed starts and user properties leave no trace in either.
 */
#pragma once

#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"

#include <string>
#include <variant>
#include <vector>

namespace apptest {

// Every tracked event as one line: its name, then " name=value" for each property in order.
class RecordingAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        for (const auto& property : properties)
            superProperties.push_back(line(property));
    }
    void registerSuperProperty(const basecore::AnalyticsProperty& property) override
    {
        // Registering the same property twice adds two entries, as nothing is replaced. Super
        // properties stay in their own list and are not appended to event lines.
        superProperties.push_back(line(property));
    }
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    // A fixed answer: false even for a property that was registered just before.
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const basecore::AnalyticsEvent& event) override { events.push_back(event.name()); }
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        // An event "join" with source "menu" and muted true becomes "join source=menu muted=true".
        // An empty property list gives the bare name, the same as the overload without properties.
        std::string text = event.name();
        for (const auto& property : properties)
            text += " " + line(property);
        events.push_back(text);
    }
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}

    // Static, so a test can build its expected text with the same formatting.
    static std::string line(const basecore::AnalyticsProperty& property)
    {
        const auto& value = property.value();
        std::string text;
        // std::get_if yields null when the variant holds another type. A value that is neither a
        // string nor a bool leaves the text empty, so its entry ends at "name=".
        if (auto* s = std::get_if<std::string>(&value))
            text = *s;
        else if (auto* b = std::get_if<bool>(&value))
            text = *b ? "true" : "false";
        return property.name() + "=" + text;
    }

    std::vector<std::string> events;
    std::vector<std::string> superProperties;
};

// Only the names of the tracked events, in order.
class EventNamesAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void registerSuperProperty(const basecore::AnalyticsProperty&) override {}
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const basecore::AnalyticsEvent& event) override { events.push_back(event.name()); }
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>&) override
    {
        // The properties are dropped, so both overloads record the same entry.
        events.push_back(event.name());
    }
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}
    std::vector<std::string> events;
};

} // namespace apptest
