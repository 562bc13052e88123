/*
 * Keeps the state behind two confirmation dialogs, one for stopping the smart meeting and one for
 * deleting a highlight. A request raises an observable flag, and the confirm or cancel call lowers
 * it; only confirming passes the action to the core.
 */
#include "app/sidepanel/AppPanel/SmartMeetingUIManager.h"

#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

SmartMeetingUIManager::SmartMeetingUIManager(
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeeting)
    : _smartMeeting(std::move(smartMeeting))
{
    auto active = _smartMeeting->isSmartMeetingActive();
    auto show = _show;
    // The listener captures the two properties rather than this, so it doesn't depend on the
    // manager's address.
    active->onChange(_lifetime, [active, show] {
        if (!active->value())
            show->setValue(false);
    });
    // A function-local static is initialized once, so the class is registered with the first
    // instance and not again for later ones.
    static const bool reflected = foundation::reflectClass(
        "SmartMeetingUIManager",
        foundation::StoredProperties<SmartMeetingUIManager>().add("show", &SmartMeetingUIManager::_show));
    (void)reflected;
}

void SmartMeetingUIManager::startOrStopSmartMeeting()
{
    if (_smartMeeting->isSmartMeetingActive()->value())
        _show->setValue(true);
    else
        _smartMeeting->start();
}

void SmartMeetingUIManager::confirmStopSmartMeeting()
{
    _show->setValue(false);
    _smartMeeting->stop();
}

void SmartMeetingUIManager::cancelStopSmartMeeting()
{
    _show->setValue(false);
}

std::shared_ptr<HighlightUIManager>
HighlightUIManager::create(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights)
{
    return std::make_shared<HighlightUIManager>(std::move(highlights));
}

// The callback uses a raw this, so the subscription is tied to _lifetime, which is declared after
// _events and therefore destroyed before it.
HighlightUIManager::HighlightUIManager(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights)
    : _highlights(std::move(highlights))
{
    // Only the first highlight of the meeting is told on.
    _highlights->events().highlightAdded.subscribeOnce(
        _lifetime,
        [this](const clientcore::Highlight& highlight) { _events.firstHighlightAdded.trigger(highlight); });
    static const bool reflected =
        foundation::reflectClass("HighlightUIManager", foundation::StoredProperties<HighlightUIManager>()
                                                           .add("pending", &HighlightUIManager::_pending)
                                                           .add("show", &HighlightUIManager::_show));
    (void)reflected;
}

void HighlightUIManager::requestDeletion(const std::string& id)
{
    setPending(id);
}

void HighlightUIManager::confirmDeletion()
{
    // The identifier must still be set during this call, so it is cleared only afterwards. A
    // confirmation with nothing pending deletes nothing and just leaves the dialog closed.
    if (_pending)
        _highlights->deleteHighlight(*_pending);
    setPending(std::nullopt);
}

void HighlightUIManager::cancelDeletion()
{
    setPending(std::nullopt);
}

// The sole writer of both fields, which keeps the dialog flag true exactly while an identifier is
// pending. Requesting "a" and then "b" before an answer leaves only "b" to be confirmed.
void HighlightUIManager::setPending(std::optional<std::string> id)
{
    _pending = std::move(id);
    _show->setValue(_pending.has_value());
}

} // namespace app
