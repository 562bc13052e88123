#pragma once

#include "app/services/SidePanelUIManagerProtocol.h"

#include <memory>

namespace basecore {
class Container;
}

namespace app {

// The side panel body's view of the meeting's side-panel manager.
class SidePanelViewModel final {
public:
    explicit SidePanelViewModel(const std::shared_ptr<basecore::Container>& container);

    const std::shared_ptr<const talvo::Property<SidePanelTab>>& currentTab() const { return _currentTab; }
    const std::shared_ptr<const talvo::Property<bool>>& isSidePanelOpen() const { return _isSidePanelOpen; }
    // `closed` closes the panel.
    void switchToTab(SidePanelTab tab);

private:
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<const talvo::Property<SidePanelTab>> _currentTab;
    std::shared_ptr<const talvo::Property<bool>> _isSidePanelOpen;
};

} // namespace app
