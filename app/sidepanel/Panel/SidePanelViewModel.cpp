/*
 * Exposes the resolved manager's current tab and open state and forwards tab switches to it. The
 * manager must stay declared first, because both properties are initialised from it.
 */
#include "app/sidepanel/Panel/SidePanelViewModel.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"

namespace app {

SidePanelViewModel::SidePanelViewModel(const std::shared_ptr<basecore::Container>& container)
    : _sidePanelUIManager(container->resolveRequired<SidePanelUIManagerProtocol>())
    , _currentTab(talvo::passThrough(_sidePanelUIManager->currentTab()))
    , _isSidePanelOpen(talvo::passThrough(_sidePanelUIManager->isSidePanelOpen()))
{
}

void SidePanelViewModel::switchToTab(SidePanelTab tab)
{
    _sidePanelUIManager->switchToTab(tab);
}

} // namespace app
