#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Time.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {

// Highlights of the meeting, as the smart-meeting assistant records them.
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
    // `isModerator` decides whether the local participant may delete the highlights of others; none
    // means never.
    HighlightManager(std::string selfGUID, std::string selfName,
                     std::shared_ptr<const talvo::Property<bool>> isModerator = nullptr)
        : _selfGUID(std::move(selfGUID))
        , _selfName(std::move(selfName))
        , _isModerator(std::move(isModerator))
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
    // Only the author's own, or any as a moderator; anything else is refused and logged.
    void deleteHighlight(const std::string& id) override
    {
        auto list = _all->value();
        auto found = std::find_if(list.begin(), list.end(), [&](const Highlight& h) { return h.id == id; });
        if (found == list.end())
            return;
        if (!isOwn(*found) && !(_isModerator && _isModerator->value())) {
            LOG_WARNING("Highlights: refused to delete another participant's highlight without moderation");
            return;
        }
        list.erase(found);
        _all->setValue(std::move(list));
    }
    // Only on the author's own; a note on another's highlight is refused and logged.
    void setNote(const std::string& id, const std::string& note) override
    {
        auto list = _all->value();
        auto found = std::find_if(list.begin(), list.end(), [&](const Highlight& h) { return h.id == id; });
        if (found == list.end())
            return;
        if (!isOwn(*found)) {
            LOG_WARNING("Highlights: refused a note on another participant's highlight");
            return;
        }
        found->note = note;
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
    bool isOwn(const Highlight& highlight) const
    {
        return !_selfGUID.empty() && highlight.participantGUID == _selfGUID;
    }

    std::string _selfGUID;
    std::string _selfName;
    std::shared_ptr<const talvo::Property<bool>> _isModerator;
    int _next = 0;
    std::shared_ptr<talvo::StoredProperty<std::vector<Highlight>>> _all =
        std::make_shared<talvo::StoredProperty<std::vector<Highlight>>>(std::vector<Highlight>{});
    std::shared_ptr<talvo::StoredProperty<int>> _unread = std::make_shared<talvo::StoredProperty<int>>(0);
    HighlightManagerEvents _events;
};

} // namespace clientcore
