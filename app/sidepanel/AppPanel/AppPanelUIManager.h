/*
 * Declares the manager that holds the apps tab's current subview and watches whether the tab is
 * visible.
 */
#pragma once

#include "app/services/AppPanelUIManagerProtocol.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
class HighlightManagerProtocol;
}

namespace app {

class AppPanelUIManager final : public AppPanelUIManagerProtocol,
                                public std::enable_shared_from_this<AppPanelUIManager> {
public:
    // The way to get a working manager: the constructor is public for std::make_shared, but an
    // object built directly has no updater wired and never clears the unread count.
    static std::shared_ptr<AppPanelUIManager>
    create(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights);

    std::shared_ptr<const talvo::Property<AppPanelSubview>> subview() const override { return _subview; }
    std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const override;
    void setSubview(AppPanelSubview subview) override;
    void connectAppsTabShown(std::shared_ptr<const talvo::Property<bool>> shown) override;

    explicit AppPanelUIManager(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights);

private:
    void clearWhileShowingHighlights();

    std::shared_ptr<clientcore::HighlightManagerProtocol> _highlights;
    std::shared_ptr<talvo::StoredProperty<AppPanelSubview>> _subview =
        std::make_shared<talvo::StoredProperty<AppPanelSubview>>(AppPanelSubview::mainAppList);
    // False until connectAppsTabShown() supplies a source, so highlights are not marked read
    // before the tab is known to be visible.
    std::shared_ptr<talvo::ConnectableProperty<bool>> _appsTabShown =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    // Declared last and therefore destroyed first, while the properties it watches still exist.
    talvo::TalvoUpdater _updater;
};

} // namespace app
