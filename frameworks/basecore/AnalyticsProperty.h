#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace basecore {

// The value of an analytics property: text or a Boolean (numbers for later events).
using AnalyticsPropertyValueType = std::variant<std::string, bool, std::int64_t, double>;

// One named analytics value. The app derives its catalogue of named properties from it (factories that
// fix the name); a derived class adds no data, so properties are passed and kept by value.
class AnalyticsProperty {
public:
    AnalyticsProperty(std::string name, AnalyticsPropertyValueType value)
        : _name(std::move(name))
        , _value(std::move(value))
    {
    }
    AnalyticsProperty(std::string name, const char* value)
        : AnalyticsProperty(std::move(name), AnalyticsPropertyValueType(std::string(value)))
    {
    }
    virtual ~AnalyticsProperty() = default;
    AnalyticsProperty(const AnalyticsProperty&) = default;
    AnalyticsProperty& operator=(const AnalyticsProperty&) = default;

    const std::string& name() const { return _name; }
    const AnalyticsPropertyValueType& value() const { return _value; }

    bool operator==(const AnalyticsProperty& other) const
    {
        return _name == other._name && _value == other._value;
    }

private:
    std::string _name;
    AnalyticsPropertyValueType _value;
};

// An analytics event, known by its name. The app's catalogue of events implements it.
class AnalyticsEvent {
public:
    virtual ~AnalyticsEvent() = default;
    virtual std::string name() const = 0;
};

// An event given by its name alone.
class NamedAnalyticsEvent final : public AnalyticsEvent {
public:
    explicit NamedAnalyticsEvent(std::string name)
        : _name(std::move(name))
    {
    }
    std::string name() const override { return _name; }

private:
    std::string _name;
};

} // namespace basecore
