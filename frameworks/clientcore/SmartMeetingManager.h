#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"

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

class SmartMeetingManager final : public SmartMeetingManagerProtocol {
public:
    explicit SmartMeetingManager(bool available)
        : _available(std::make_shared<talvo::StoredProperty<bool>>(available))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> featureAvailable() const override { return _available; }
    std::shared_ptr<const talvo::Property<bool>> isSmartMeetingActive() const override { return _active; }
    void start() override
    {
        if (_available->value() && _active->setValue(true))
            _events.smartMeetingStarted.trigger();
    }
    void stop() override
    {
        if (_active->setValue(false))
            _events.smartMeetingStopped.trigger();
    }
    const SmartMeetingManagerEvents& events() const override { return _events; }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _available;
    std::shared_ptr<talvo::StoredProperty<bool>> _active =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    SmartMeetingManagerEvents _events;
};

} // namespace clientcore
