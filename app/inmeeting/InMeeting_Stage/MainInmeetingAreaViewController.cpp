/*
 * Hosts the screens that stand in for missing video, and lets one property decide which of them
 * shows. The view model publishes an optional screen name, and the switching child controller
 * holds one registered screen for each name. That name is the shared key: it finds the storyboard,
 * registers the child and selects it later. When the model publishes no name, the switch is left
 * alone and the root view is hidden instead.
 */
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewController.h"

#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewModel.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/NoModeratorScreens.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/OneParticipantScreens.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/SharingSplashScreen.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StartSharingScreens.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

void MainInmeetingAreaViewController::registerScreenStoryboards()
{
    OneParticipantScreenViewController::registerStoryboard();
    NoModeratorScreenViewController::registerStoryboard();
    NoVideoScreenViewController::registerStoryboard();
    NoModeratorInScreenShareOnlyViewController::registerStoryboard();
    NoModeratorInRoomSystemViewController::registerStoryboard();
    SharingSplashScreenViewController::registerStoryboard();
    NoSharingSplashScreenViewController::registerStoryboard();
    RoomSystemScreenViewController::registerStoryboard();
}

MainInmeetingAreaViewController::MainInmeetingAreaViewController() = default;
MainInmeetingAreaViewController::~MainInmeetingAreaViewController() = default;

void MainInmeetingAreaViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {1024, 576}});
    // Starts hidden so that an empty area does not cover the stage before the visibility binding
    // made in containerSetAndViewDidLoad takes over.
    root->setHidden(true);
    setView(root);
}

void MainInmeetingAreaViewController::containerSetAndViewDidLoad()
{
    // Has to come before setUpScreens, which already instantiates the first screen by its
    // storyboard name.
    registerScreenStoryboards();
    _model = std::make_shared<MainInmeetingAreaViewModel>(*container());
    _switchingViewController = std::make_shared<SwitchingViewController>();
    addChild(_switchingViewController);
    auto switching = _switchingViewController->view();
    // Left on, the constraints made from the autoresizing mask would compete with the four edge
    // constraints below.
    switching->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(switching);
    kit::LayoutConstraint::activate({
        switching->topAnchor().constraint(view()->topAnchor()),
        switching->bottomAnchor().constraint(view()->bottomAnchor()),
        switching->leadingAnchor().constraint(view()->leadingAnchor()),
        switching->trailingAnchor().constraint(view()->trailingAnchor()),
    });
    setUpScreens();
    // Follows setUpScreens because the callback switches by name, and the names must be registered
    // by then. The callback captures a plain this; _updater is the last member declared, so it is
    // destroyed before the model and the switching controller that the callback uses.
    _updater.keepUpToDate({_model->screenToShow()}, [this] { updateScreenToShow(); });
    bindVisibility(_updater, view(),
                   talvo::derive(_model->mainInMeetingAreaHidden(), [](bool hidden) { return !hidden; }));
}

void MainInmeetingAreaViewController::setUpScreens()
{
    using Ids = VideoAbsenceScreenIds;
    // The first registered screen is made and placed at once, before any choice.
    for (const auto id :
         {Ids::oneParticipant, Ids::noModerator, Ids::noVideo, Ids::noModeratorInScreenShareOnly,
          Ids::noModeratorInRoomSystem, Ids::sharingSplash, Ids::noSharingSplash, Ids::roomSystem}) {
        // The factory is stored in a controller that this object owns, so a strong pointer here
        // would form an ownership cycle. shared_from_this also requires this controller to be held
        // by a shared_ptr already.
        std::weak_ptr<MainInmeetingAreaViewController> weakSelf =
            std::static_pointer_cast<MainInmeetingAreaViewController>(shared_from_this());
        const std::string name(id);
        _switchingViewController->registerChild(
            ViewControllerConfig::make(
                InitializationPolicy::once,
                [weakSelf, name]() -> std::shared_ptr<kit::ViewController> {
                    auto screen = kit::Storyboard::named(name)
                                      ->instantiateInitialControllerAs<ContainerPassingViewController>();
                    auto self = weakSelf.lock();
                    // The container is handed over before the screen is returned, since a screen
                    // builds its model from it once its view has loaded.
                    screen->setContainer(self ? self->container() : nullptr);
                    return screen;
                }),
            name);
    }
}

void MainInmeetingAreaViewController::updateScreenToShow()
{
    if (const auto& screen = _model->screenToShow()->value())
        _switchingViewController->switchToChild(*screen);
}

} // namespace app
