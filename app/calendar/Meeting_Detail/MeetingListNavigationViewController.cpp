/*
 * Keeps the meeting panel on the child that the current selection calls for. The view model passes
 * on the manager's two selection properties, and viewDidLoad registers three children by name,
 * subscribes to both properties and makes the first choice. From then on a change of either
 * selection runs updateChild, which switches by name. A detail child's maker builds a model that
 * reads the selection itself, so nothing about the meeting is handed over in the switch.
 */
#include "app/calendar/Meeting_Detail/MeetingListNavigationViewController.h"

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/Meeting_Detail/MeetingDetailViewController.h"
#include "app/calendar/Meeting_Detail/MeetingDetailViewModels.h"
#include "app/calendar/Meeting_List/MeetingListTabsViewController.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layers/Layer.h"

namespace app {

// The manager is declared first in the class and so is set before the two properties that read it;
// the parameter is empty by then.
MeetingListNavigationViewModel::MeetingListNavigationViewModel(
    std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager)
    : _meetingListUIManager(std::move(meetingListUIManager))
    , _selectedUpcomingMeeting(talvo::passThrough(_meetingListUIManager->selectedUpcomingMeeting()))
    , _selectedRecentMeeting(talvo::passThrough(_meetingListUIManager->selectedRecentMeeting()))
{
    static const bool reflected = foundation::reflectClass(
        "MeetingListNavigationViewModel",
        foundation::StoredProperties<MeetingListNavigationViewModel>()
            .add("selectedUpcomingMeeting", &MeetingListNavigationViewModel::_selectedUpcomingMeeting)
            .add("selectedRecentMeeting", &MeetingListNavigationViewModel::_selectedRecentMeeting));
    (void)reflected;
}

void MeetingListNavigationViewController::registerStoryboard()
{
    // The storyboards of the lists and the detail page are asked for ahead of the check, so they
    // are registered even if this one already is.
    MeetingListTabsViewController::registerStoryboard();
    MeetingDetailViewController::registerStoryboard();
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    // The maker passes no container, so a controller made from the storyboard uses the
    // application's.
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<MeetingListNavigationViewController>();
                       }}}});
}

// _container is declared before _model, which resolves the manager from it, so their order in the
// class matters.
MeetingListNavigationViewController::MeetingListNavigationViewController(
    std::shared_ptr<basecore::Container> container)
    : _container(container ? std::move(container) : appContainer())
    , _model(std::make_shared<MeetingListNavigationViewModel>(
          _container->resolveRequired<MeetingListUIManagerProtocol>()))
{
    static const bool reflected =
        foundation::reflectClass("MeetingListNavigationViewController",
                                 foundation::StoredProperties<MeetingListNavigationViewController>().add(
                                     "model", &MeetingListNavigationViewController::_model));
    (void)reflected;
}

void MeetingListNavigationViewController::viewDidLoad()
{
    SwitchingViewController::viewDidLoad();
    // The rounded corners belong to the layer, so the view is asked to have one before it is used.
    view()->setWantsLayer(true);
    view()->layer()->setCornerRadius(4);
    // The makers below capture this copy and not the controller, so they don't keep alive the
    // controller they are registered with.
    auto container = _container;
    registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   [container] {
                                       return std::static_pointer_cast<kit::ViewController>(
                                           std::make_shared<MeetingListTabsViewController>(container));
                                   }),
        std::string(kListChild));
    auto detail = [container](std::shared_ptr<AbstractMeetingDetailViewModel> model) {
        auto page = std::make_shared<MeetingDetailViewController>(container);
        // The page gets its model here, before it is handed out and its view can load.
        page->model = std::move(model);
        return std::static_pointer_cast<kit::ViewController>(page);
    };
    // With the policy once, a second selection would bring back the page of the first meeting. The
    // maker may run only while an upcoming meeting is selected, since create stops the program
    // otherwise; updateChild tests for that before it switches.
    registerChild(ViewControllerConfig::make(InitializationPolicy::everyTime,
                                             [container, detail] {
                                                 return detail(UpcomingMeetingDetailViewModel::create(
                                                     MeetingDetailViewModelBase::servicesFrom(*container)));
                                             }),
                  std::string(kUpcomingDetailChild));
    // The same holds for the recent selection.
    registerChild(ViewControllerConfig::make(InitializationPolicy::everyTime,
                                             [container, detail] {
                                                 return detail(RecentMeetingDetailViewModel::create(
                                                     MeetingDetailViewModelBase::servicesFrom(*container)));
                                             }),
                  std::string(kRecentDetailChild));
    // A strong pointer in the callbacks would let the controller's own subscriptions keep it
    // alive. shared_from_this needs a shared owner, which a constructor doesn't have yet.
    std::weak_ptr<MeetingListNavigationViewController> weakSelf =
        std::static_pointer_cast<MeetingListNavigationViewController>(shared_from_this());
    auto follow = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateChild();
    };
    _model->selectedUpcomingMeeting()->onChange(_lifetime, follow);
    _model->selectedRecentMeeting()->onChange(_lifetime, follow);
    // Covers a selection made before the view loaded. It comes after the registrations, because it
    // switches to a child by name.
    updateChild();
}

void MeetingListNavigationViewController::updateChild()
{
    // Upcoming goes first: with both set its page shows, with only the recent one set that page
    // shows, and with neither the lists do.
    if (_model->selectedUpcomingMeeting()->value())
        switchToChild(std::string(kUpcomingDetailChild));
    else if (_model->selectedRecentMeeting()->value())
        switchToChild(std::string(kRecentDetailChild));
    else
        switchToChild(std::string(kListChild));
}

} // namespace app
