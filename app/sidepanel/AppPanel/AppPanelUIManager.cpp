/*
 * Keeps which screen the apps tab shows and clears the unread highlights while the user is looking
 * at them. The subview, the tab's visibility and the unread count all feed one updater, so a
 * change in any of them leads to the same check, whatever the order in which they change.
 */
#include "app/sidepanel/AppPanel/AppPanelUIManager.h"

#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

std::shared_ptr<AppPanelUIManager>
AppPanelUIManager::create(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights)
{
    // The wiring needs a weak pointer to the finished object, which a constructor cannot get, so
    // it happens here. A strong capture would form a cycle, since the manager owns the updater
    // that owns the callback.
    auto manager = std::make_shared<AppPanelUIManager>(std::move(highlights));
    std::weak_ptr<AppPanelUIManager> weak = manager;
    manager->_updater.keepUpToDate(
        {manager->_highlights->unreadCount(), manager->_subview, manager->_appsTabShown}, [weak] {
            if (auto self = weak.lock())
                self->clearWhileShowingHighlights();
        });
    return manager;
}

AppPanelUIManager::AppPanelUIManager(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights)
    : _highlights(std::move(highlights))
{
    // A function-local static is initialised once, so later instances do not register the class
    // again.
    static const bool reflected = foundation::reflectClass(
        "AppPanelUIManager", foundation::StoredProperties<AppPanelUIManager>()
                                 .add("subview", &AppPanelUIManager::_subview)
                                 .add("appsTabShown", &AppPanelUIManager::_appsTabShown));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<int>> AppPanelUIManager::totalUnreadCount() const
{
    return _highlights->unreadCount();
}

void AppPanelUIManager::setSubview(AppPanelSubview subview)
{
    _subview->setValue(subview);
}

void AppPanelUIManager::connectAppsTabShown(std::shared_ptr<const talvo::Property<bool>> shown)
{
    _appsTabShown->connect(std::move(shown));
}

// Highlights count as read only while the user can see the list: the highlights view of an apps tab
// the side panel shows.
void AppPanelUIManager::clearWhileShowingHighlights()
{
    // With 3 unread and the app list showing, nothing happens; switching to smartMeeting while the
    // tab is shown marks them read. At 0 the call is skipped.
    if (_subview->value() == AppPanelSubview::smartMeeting && _appsTabShown->value() &&
        _highlights->unreadCount()->value() > 0)
        _highlights->markAllRead();
}

} // namespace app
