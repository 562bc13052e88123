/*
 * Turns analytics calls into plain values that a test can compare, and wraps values in settable
 * properties. The three `track` overloads append to one list in the order of the calls, with
 * property values turned into text by a shared helper; the other analytics calls leave no trace.
 */
#pragma once

#include "frameworks/basecore/Analytics.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/ContentShareFakes.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace videotest {

using apptest::FakeContentReceiveManager;

// The type comes from the argument: stored(false) gives a bool property, while a text needs an
// explicit std::string, since a bare literal would give a property of const char*.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// One recorded analytics call: the event's name ("" for properties handed over alone) and its
// properties as "name=value" texts.
struct TrackedEvent {
    std::string name;
    std::vector<std::string> properties;
    // Properties compare in order, so the same ones handed over in another order make a different
    // event.
    bool operator==(const TrackedEvent&) const = default;
};

class RecordingAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void registerSuperProperty(const basecore::AnalyticsProperty&) override {}
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    // Stays false even after a property has been registered, as registrations are not kept.
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    // Recorded just like an event tracked with an empty property list; the two cannot be told
    // apart afterwards.
    void track(const basecore::AnalyticsEvent& event) override { events.push_back({event.name(), {}}); }
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        events.push_back({event.name(), texts(properties)});
    }
    void track(const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        events.push_back({"", texts(properties)});
    }
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}

    std::vector<TrackedEvent> events;

private:
    static std::vector<std::string> texts(const std::vector<basecore::AnalyticsProperty>& properties)
    {
        std::vector<std::string> result;
        for (const auto& property : properties) {
            std::string value = std::visit(
                [](const auto& v) -> std::string {
                    using V = std::decay_t<decltype(v)>;
                    // Text passes unchanged and bool has its own branch, because std::to_string
                    // would turn true into "1". A property "count" holding the integer 3 becomes
                    // "count=3".
                    if constexpr (std::is_same_v<V, std::string>)
                        return v;
                    else if constexpr (std::is_same_v<V, bool>)
                        return v ? "true" : "false";
                    else
                        return std::to_string(v);
                },
                property.value());
            result.push_back(property.name() + "=" + value);
        }
        return result;
    }
};

} // namespace videotest
