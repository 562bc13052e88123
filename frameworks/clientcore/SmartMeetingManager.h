#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>

namespace clientcore {

// The smart-meeting assistant, which records the meeting's highlights.
class SmartMeetingManagerEvents final {
public:
    basecore::Event smartMeetingStarted;
    basecore::Event smartMeetingStopped;
};

class SmartMeetingManagerProtocol {
public:
    virtual ~SmartMeetingManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> featureAvailable() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isSmartMeetingActive() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual const SmartMeetingManagerEvents& events() const = 0;
};

// A smart meeting is a recorded meeting: `record` is told when the smart meeting starts (true) and
// stops (false), so the meeting's recording runs with it. Starting does nothing where the feature is
// not available.
class SmartMeetingManager final : public SmartMeetingManagerProtocol {
public:
    explicit SmartMeetingManager(bool available, std::function<void(bool)> record = {})
        : _available(std::make_shared<talvo::StoredProperty<bool>>(available))
        , _record(std::move(record))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> featureAvailable() const override { return _available; }
    std::shared_ptr<const talvo::Property<bool>> isSmartMeetingActive() const override { return _active; }
    void start() override
    {
        if (!_available->value() || !_active->setValue(true))
            return;
        if (_record)
            _record(true);
        _events.smartMeetingStarted.trigger();
    }
    void stop() override
    {
        if (!_active->setValue(false))
            return;
        if (_record)
            _record(false);
        _events.smartMeetingStopped.trigger();
    }
    const SmartMeetingManagerEvents& events() const override { return _events; }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _available;
    std::function<void(bool)> _record;
    std::shared_ptr<talvo::StoredProperty<bool>> _active =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    SmartMeetingManagerEvents _events;
};

} // namespace clientcore
