#pragma once

#include "app/services/SidePanelUIManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace apptest {

// The side panel's tab as the test sets it; switching a tab opens the panel on it (or closes it). The
// open flag follows the tab before anything else that watches the tab does, as the program's own.
class FakeSidePanel final : public app::SidePanelUIManagerProtocol {
public:
    explicit FakeSidePanel(app::SidePanelTab start = app::SidePanelTab::closed)
        : tab(std::make_shared<talvo::StoredProperty<app::SidePanelTab>>(start))
        , open(talvo::derive(tab, [](app::SidePanelTab now) { return now != app::SidePanelTab::closed; }))
    {
    }
    std::shared_ptr<const talvo::Property<app::SidePanelTab>> currentTab() const override { return tab; }
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return open; }
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override { return never; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return zero; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override { return zero; }
    void switchToTab(app::SidePanelTab newTab) override { tab->setValue(newTab); }

    std::shared_ptr<talvo::StoredProperty<app::SidePanelTab>> tab;
    std::shared_ptr<const talvo::Property<bool>> open;
    std::shared_ptr<talvo::StoredProperty<bool>> never = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<int>> zero = std::make_shared<talvo::StoredProperty<int>>(0);
};

} // namespace apptest
