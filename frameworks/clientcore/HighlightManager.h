#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/StoredProperty.h"

#include "platform/foundation/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Highlights of the meeting, the smart-meeting assistant that records them, and breakout sessions.

namespace clientcore {

struct Highlight {
    std::string id;
    // The author's name.
    std::optional<std::string> name;
    std::optional<foundation::WallTime> startTime;
    std::optional<std::string> note;
    std::optional<std::string> participantGUID;
    bool operator==(const Highlight&) const = default;
};

class HighlightManagerEvents final {
public:
    // Every highlight by anyone.
    basecore::EventWithMetadata<Highlight> highlightAdded;
};

class HighlightManagerProtocol {
public:
    virtual ~HighlightManagerProtocol() = default;
    virtual void addHighlight() = 0;
    virtual std::shared_ptr<const talvo::Property<std::vector<Highlight>>> allHighlights() const = 0;
    virtual std::shared_ptr<const talvo::Property<int>> unreadCount() const = 0;
    virtual void markAllRead() = 0;
    virtual const HighlightManagerEvents& events() const = 0;
    virtual void deleteHighlight(const std::string& id) = 0;
    virtual void setNote(const std::string& id, const std::string& note) = 0;
};

class HighlightManager final : public HighlightManagerProtocol {
public:
    HighlightManager(std::string selfGUID, std::string selfName)
        : _selfGUID(std::move(selfGUID))
        , _selfName(std::move(selfName))
    {
    }
    void addHighlight() override
    {
        added(Highlight{"h" + std::to_string(++_next), _selfName, foundation::wallClockNow(), std::nullopt,
                        _selfGUID},
              true);
    }
    std::shared_ptr<const talvo::Property<std::vector<Highlight>>> allHighlights() const override
    {
        return _all;
    }
    std::shared_ptr<const talvo::Property<int>> unreadCount() const override { return _unread; }
    void markAllRead() override { _unread->setValue(0); }
    const HighlightManagerEvents& events() const override { return _events; }
    void deleteHighlight(const std::string& id) override
    {
        auto list = _all->value();
        std::erase_if(list, [&](const Highlight& h) { return h.id == id; });
        _all->setValue(std::move(list));
    }
    void setNote(const std::string& id, const std::string& note) override
    {
        auto list = _all->value();
        for (auto& highlight : list) {
            if (highlight.id == id)
                highlight.note = note;
        }
        _all->setValue(std::move(list));
    }

    // Input of the meeting session: a highlight by someone (the local participant's own are read).
    void added(Highlight highlight, bool bySelf)
    {
        auto list = _all->value();
        list.push_back(highlight);
        _all->setValue(std::move(list));
        if (!bySelf)
            _unread->setValue(_unread->value() + 1);
        _events.highlightAdded.trigger(highlight);
    }

private:
    std::string _selfGUID;
    std::string _selfName;
    int _next = 0;
    std::shared_ptr<talvo::StoredProperty<std::vector<Highlight>>> _all =
        std::make_shared<talvo::StoredProperty<std::vector<Highlight>>>(std::vector<Highlight>{});
    std::shared_ptr<talvo::StoredProperty<int>> _unread = std::make_shared<talvo::StoredProperty<int>>(0);
    HighlightManagerEvents _events;
};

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

struct BreakoutSessionRoom {
    std::string description;
    bool operator==(const BreakoutSessionRoom&) const = default;
};

enum class BreakoutSessionModerationState {
    notStarted,
    haveToken,
    sessionInitialized,
    sessionStarted,
    sessionEnded
};

// Breakout sessions, step by step: authenticate, initialise, refresh, start, end. Each step moves the
// state on from the one before it and does nothing otherwise.
class BreakoutSessionModerationManagerProtocol {
public:
    // Keeps the debug panel unreachable while the feature is not offered.
    static constexpr bool forceEnablementOff = true;

    virtual ~BreakoutSessionModerationManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::vector<BreakoutSessionRoom>>> rooms() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::string>> debugText() const = 0;
    virtual std::shared_ptr<const talvo::Property<BreakoutSessionModerationState>> state() const = 0;
    virtual void authenticate() = 0;
    virtual void initialize() = 0;
    virtual void refresh() = 0;
    virtual void start() = 0;
    virtual void end() = 0;
    virtual bool featureAllowed() const = 0;
};

class BreakoutSessionModerationManager final : public BreakoutSessionModerationManagerProtocol {
public:
    explicit BreakoutSessionModerationManager(bool allowed)
        : _allowed(allowed)
    {
    }
    std::shared_ptr<const talvo::Property<std::vector<BreakoutSessionRoom>>> rooms() const override
    {
        return _rooms;
    }
    std::shared_ptr<const talvo::Property<std::string>> debugText() const override { return _debug; }
    std::shared_ptr<const talvo::Property<BreakoutSessionModerationState>> state() const override
    {
        return _state;
    }
    void authenticate() override
    {
        step(BreakoutSessionModerationState::notStarted, BreakoutSessionModerationState::haveToken);
    }
    void initialize() override
    {
        if (step(BreakoutSessionModerationState::haveToken,
                 BreakoutSessionModerationState::sessionInitialized))
            _rooms->setValue({{"Room 1"}, {"Room 2"}});
    }
    void refresh() override { _debug->setValue(_debug->value()); }
    void start() override
    {
        step(BreakoutSessionModerationState::sessionInitialized,
             BreakoutSessionModerationState::sessionStarted);
    }
    void end() override
    {
        if (step(BreakoutSessionModerationState::sessionStarted,
                 BreakoutSessionModerationState::sessionEnded))
            _rooms->setValue({});
    }
    bool featureAllowed() const override { return _allowed; }

private:
    bool step(BreakoutSessionModerationState from, BreakoutSessionModerationState to)
    {
        if (!_allowed || _state->value() != from)
            return false;
        _state->setValue(to);
        _debug->setValue("state " + std::to_string(static_cast<int>(to)));
        return true;
    }
    bool _allowed;
    std::shared_ptr<talvo::StoredProperty<std::vector<BreakoutSessionRoom>>> _rooms =
        std::make_shared<talvo::StoredProperty<std::vector<BreakoutSessionRoom>>>(
            std::vector<BreakoutSessionRoom>{});
    std::shared_ptr<talvo::StoredProperty<std::string>> _debug =
        std::make_shared<talvo::StoredProperty<std::string>>("");
    std::shared_ptr<talvo::StoredProperty<BreakoutSessionModerationState>> _state =
        std::make_shared<talvo::StoredProperty<BreakoutSessionModerationState>>(
            BreakoutSessionModerationState::notStarted);
};

} // namespace clientcore
