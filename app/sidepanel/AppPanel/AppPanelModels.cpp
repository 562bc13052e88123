/*
 * Turns the state of the apps tab's services into properties a view can bind to, and passes the
 * user's clicks back to those services. Each view model resolves its managers from the container
 * when constructed, so these must be registered by then. State flows one way, through
 * talvo::derive, which maps a manager's property to text or to a screen key. Clicks flow the other
 * way as plain forwarding calls; no view model here keeps a result or changes its own state.
 */
#include "app/sidepanel/AppPanel/AppPanelModels.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/talvo/DerivedProperty.h"

namespace app {

// Both the derived property and the screen registration depend on these keys, so a new subview
// needs a case here and a child registered under the same key. mainAppList leaves the switch and
// gets kAppList, as would a value outside the enum, so the function returns a key in every case.
std::string AppPanelContainerViewModel::keyFor(AppPanelSubview subview)
{
    switch (subview) {
    case AppPanelSubview::breakoutSession:
        return kBreakoutSession;
    case AppPanelSubview::smartMeeting:
        return kHighlights;
    case AppPanelSubview::mainAppList:
        break;
    }
    return kAppList;
}

AppPanelContainerViewModel::AppPanelContainerViewModel(const std::shared_ptr<basecore::Container>& container)
    : _appPanelUIManager(container->resolveRequired<AppPanelUIManagerProtocol>())
    , _viewToShow(talvo::derive(_appPanelUIManager->subview(), &AppPanelContainerViewModel::keyFor))
{
}

BreakoutSessionDebugViewModel::BreakoutSessionDebugViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _appPanelUIManager(container->resolveRequired<AppPanelUIManagerProtocol>())
    , _manager(container->resolveRequired<clientcore::BreakoutSessionModerationManagerProtocol>())
{
    using State = clientcore::BreakoutSessionModerationState;
    // The switch has no default label, which lets a compiler warn when a state is added; the
    // return after it covers a value outside the enum.
    _currentState = talvo::derive(_manager->state(), [](State state) -> std::string {
        switch (state) {
        case State::notStarted:
            return "Not started";
        case State::haveToken:
            return "Have token";
        case State::sessionInitialized:
            return "Session initialized";
        case State::sessionStarted:
            return "Session started";
        case State::sessionEnded:
            return "Session ended";
        }
        return "Not started";
    });
    _rooms = talvo::derive(_manager->rooms(), [](const std::vector<clientcore::BreakoutSessionRoom>& rooms) {
        std::string text;
        // The separator goes in front of a description once some text exists, so none leads or
        // trails: "A" and "B" give "A\n\nB", one room gives its bare description and no rooms give
        // an empty string.
        for (const auto& room : rooms)
            text += (text.empty() ? "" : "\n\n") + room.description;
        return text;
    });
}

std::shared_ptr<const talvo::Property<std::string>> BreakoutSessionDebugViewModel::debugInfo() const
{
    return _manager->debugText();
}

void BreakoutSessionDebugViewModel::authenticate()
{
    _manager->authenticate();
}

void BreakoutSessionDebugViewModel::initialize()
{
    _manager->initialize();
}

void BreakoutSessionDebugViewModel::refresh()
{
    _manager->refresh();
}

void BreakoutSessionDebugViewModel::start()
{
    _manager->start();
}

void BreakoutSessionDebugViewModel::end()
{
    _manager->end();
}

StopSmartMeetingDialogViewModel::StopSmartMeetingDialogViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _smartMeetingUIManager(container->resolveRequired<SmartMeetingUIManagerProtocol>())
{
}

void StopSmartMeetingDialogViewModel::cancelClicked()
{
    _smartMeetingUIManager->cancelStopSmartMeeting();
}

void StopSmartMeetingDialogViewModel::stopClicked()
{
    _smartMeetingUIManager->confirmStopSmartMeeting();
}

DeleteHighlightDialogViewModel::DeleteHighlightDialogViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _highlightUIManager(container->resolveRequired<HighlightUIManagerProtocol>())
{
}

void DeleteHighlightDialogViewModel::cancelClicked()
{
    _highlightUIManager->cancelDeletion();
}

void DeleteHighlightDialogViewModel::stopClicked()
{
    _highlightUIManager->confirmDeletion();
}

} // namespace app
