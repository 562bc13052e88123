#include "app/sidepanel/AppPanel/SmartMeetingUIManager.h"

#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"

namespace app {

SmartMeetingUIManager::SmartMeetingUIManager(
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeeting)
    : _smartMeeting(std::move(smartMeeting))
{
    auto active = _smartMeeting->isSmartMeetingActive();
    auto show = _show;
    active->onChange(_lifetime, [active, show] {
        if (!active->value())
            show->setValue(false);
    });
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
    auto manager = std::make_shared<HighlightUIManager>(std::move(highlights));
    std::weak_ptr<HighlightUIManager> weak = manager;
    manager->_highlights->events().highlightAdded.subscribeOnce(
        manager->_lifetime, [weak](const clientcore::Highlight& highlight) {
            if (auto self = weak.lock())
                self->_events.firstHighlightAdded.trigger(highlight);
        });
    return manager;
}

HighlightUIManager::HighlightUIManager(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights)
    : _highlights(std::move(highlights))
{
}

void HighlightUIManager::requestDeletion(const std::string& id)
{
    setPending(id);
}

void HighlightUIManager::confirmDeletion()
{
    if (_pending)
        _highlights->deleteHighlight(*_pending);
    setPending(std::nullopt);
}

void HighlightUIManager::cancelDeletion()
{
    setPending(std::nullopt);
}

void HighlightUIManager::setPending(std::optional<std::string> id)
{
    _pending = std::move(id);
    _show->setValue(_pending.has_value());
}

} // namespace app
