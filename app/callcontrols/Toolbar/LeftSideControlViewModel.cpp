/*
 * Joins three meeting services into the state behind the highlight control. Two properties are
 * passed through from the managers for the view to observe, while the hover flag travels back to
 * the controls manager as a reason to keep the controls up. Clicks go straight to the highlight
 * manager.
 */
#include "app/callcontrols/Toolbar/LeftSideControlViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

LeftSideControlViewModel::LeftSideControlViewModel(const std::shared_ptr<basecore::Container>& container)
    : _smartMeetingManager(container->resolveRequired<clientcore::SmartMeetingManagerProtocol>())
    , _highlightManager(container->resolveRequired<clientcore::HighlightManagerProtocol>())
    , _primaryControlUIManager(container->resolveRequired<PrimaryControlUIManagerProtocol>())
{
    _controlsVisible = talvo::passThrough(_primaryControlUIManager->controlsShown());
    _highlightButtonVisible = talvo::passThrough(_smartMeetingManager->isSmartMeetingActive());
    // Registers the property itself, not its present value, so later calls to mouseEntered and
    // mouseExited count without registering again.
    _primaryControlUIManager->addForceControlsShownContributor(_controlsHovered);
    static const bool reflected = foundation::reflectClass(
        "LeftSideControlViewModel",
        foundation::StoredProperties<LeftSideControlViewModel>()
            .add("controlsVisible", &LeftSideControlViewModel::_controlsVisible)
            .add("highlightButtonVisible", &LeftSideControlViewModel::_highlightButtonVisible)
            .add("controlsHovered", &LeftSideControlViewModel::_controlsHovered));
    (void)reflected;
}

// Passes the same property object that was registered, since PrimaryControlUIManager finds
// contributors by pointer. Left registered with the value true, it would go on forcing the
// controls up after this model is gone.
LeftSideControlViewModel::~LeftSideControlViewModel()
{
    _primaryControlUIManager->removeForceControlsShownContributor(_controlsHovered);
}

void LeftSideControlViewModel::highlightClicked()
{
    _highlightManager->addHighlight();
}

} // namespace app
