#include "app/shell/MainViewController.h"

#include "app/maintenance/UpdateWindowControllers.h"
#include "app/shell/ContactAdministratorDialogViewController.h"
#include "app/shell/MainViewModel.h"
#include "app/ui/foundation/DialogViewController.h"
#include "app/ui/foundation/Nibbed.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {
// The screens the main window switches between, each from the storyboard the program registers.
constexpr const char* kSignInStoryboard = "SignInViewController";
constexpr const char* kInMeetingRootStoryboard = "InMeetingRootViewController";
constexpr const char* kSignedOutDashboardStoryboard = "SignedOutDashboardViewController";
constexpr const char* kSignedInDashboardStoryboard = "SignedInDashboardViewController";
constexpr kit::CGFloat kAspectFactor = 1.778;
constexpr kit::CGFloat kMinimumWidth = 960;
constexpr kit::CGFloat kMinimumHeight = 540;
} // namespace

// The update subsystem's confirmation and status windows, each made anew when shown.
MainViewController::MainViewController()
    : MainViewController(MainViewModel::fromAppContainer(),
                         {[]() -> std::shared_ptr<kit::WindowController> {
                              return std::make_shared<UpdateConfirmationWindowController>();
                          },
                          []() -> std::shared_ptr<kit::WindowController> {
                              return std::make_shared<UpdateStatusWindowController>();
                          }},
                         [](kit::ViewController& presenter) {
                             // The host becomes a child of the presenter; nothing else keeps it, and nothing
                             // dismisses it.
                             presentDialog(presenter,
                                           instantiateFromNib<ContactAdministratorDialogViewController>());
                         })
{
}

MainViewController::MainViewController(std::shared_ptr<MainViewModel> model,
                                       UpdateWindowFactories updateWindows,
                                       DialogPresenter contactAdministratorDialog)
    : _mainViewModel(std::move(model))
    , _updateWindows(std::move(updateWindows))
    , _contactAdministratorDialog(std::move(contactAdministratorDialog))
{
}

MainViewController::~MainViewController() = default;

void MainViewController::viewDidLoad()
{
    SwitchingViewController::viewDidLoad();

    const auto& own = view();
    // The proportion yields to the window's own size (below its 500): the window keeps its content at
    // 16:9 itself, and a required 1.778 would grow the window past a screen that is not 16:9 (remote
    // control fills the visible frame) or by the rounding of a remembered frame.
    auto aspect = own->widthAnchor().constraint(own->heightAnchor(), kAspectFactor);
    aspect->setPriority(kit::LayoutPriority(490));
    kit::LayoutConstraint::activate({aspect, own->widthAnchor().constraintGreaterThanOrEqual(kMinimumWidth),
                                     own->heightAnchor().constraintGreaterThanOrEqual(kMinimumHeight)});

    registerChild(ViewControllerConfig::make(InitializationPolicy::everyTime,
                                             []() -> std::shared_ptr<kit::ViewController> {
                                                 return kit::Storyboard::named(kSignInStoryboard)
                                                     ->instantiateInitialControllerAs<kit::ViewController>();
                                             }),
                  MainViewChildIds::signIn());
    registerChild(ViewControllerConfig::make(InitializationPolicy::once,
                                             []() -> std::shared_ptr<kit::ViewController> {
                                                 return kit::Storyboard::named(kSignedOutDashboardStoryboard)
                                                     ->instantiateInitialControllerAs<kit::ViewController>();
                                             }),
                  MainViewChildIds::signedOutDashboard());
    registerChild(ViewControllerConfig::make(InitializationPolicy::once,
                                             []() -> std::shared_ptr<kit::ViewController> {
                                                 return kit::Storyboard::named(kSignedInDashboardStoryboard)
                                                     ->instantiateInitialControllerAs<kit::ViewController>();
                                             }),
                  MainViewChildIds::signedInDashboard());
    std::weak_ptr<MainViewModel> weakModel = _mainViewModel;
    registerChild(ViewControllerConfig::make(
                      InitializationPolicy::everyTime,
                      [weakModel]() -> std::shared_ptr<kit::ViewController> {
                          auto root = kit::Storyboard::named(kInMeetingRootStoryboard)
                                          ->instantiateInitialControllerAs<ContainerPassingViewController>();
                          if (auto model = weakModel.lock())
                              model->updateContainer(*root);
                          return root;
                      }),
                  MainViewChildIds::inMeeting());

    auto self = std::static_pointer_cast<MainViewController>(shared_from_this());
    _updater.keepUpToDate({_mainViewModel->viewToShow()}, self, &MainViewController::updateChildView);

    // The update windows open or close on changes of their flags only, not for the flags' first values.
    std::weak_ptr<MainViewController> weakSelf = self;
    keepUpToDate(_updater, {_mainViewModel->showUpdateConfimation()}, [weakSelf](bool firstTime) {
        if (auto strong = weakSelf.lock(); strong && !firstTime)
            strong->showOrHideUpdateConfirmationWindow();
    });
    keepUpToDate(_updater, {_mainViewModel->showUpdateStatus()}, [weakSelf](bool firstTime) {
        if (auto strong = weakSelf.lock(); strong && !firstTime)
            strong->showOrHideUpdateStatusWindow();
    });

    _updater.keepUpToDate({_mainViewModel->showContactAdministratorDialog()}, self,
                          &MainViewController::updateContactAdministratorDialog);

    _mainViewModel->events().showAlert.subscribe(
        _lifetime, [weakSelf](const std::pair<std::string, std::string>& alert) {
            if (auto strong = weakSelf.lock())
                strong->showAlert(alert);
        });
}

void MainViewController::viewDidAppear()
{
    SwitchingViewController::viewDidAppear();
    showPendingAlerts();
}

void MainViewController::updateChildView()
{
    switchToChild(_mainViewModel->viewToShow()->value(), kit::transitionNone);
}

namespace {

void showOrHide(bool show, const MainViewController::WindowFactory& factory,
                std::shared_ptr<kit::WindowController>& slot, kit::ViewController& sender, const char* what)
{
    if (show) {
        if (!factory) {
            LOG_ERROR("No {} window in this build; nothing is shown", what);
            return;
        }
        slot = factory();
        slot->showWindow(static_cast<kit::Responder*>(&sender));
        slot->window()->orderFront();
    } else if (slot) {
        slot->close();
        slot.reset();
    }
}

} // namespace

void MainViewController::showOrHideUpdateConfirmationWindow()
{
    showOrHide(_mainViewModel->showUpdateConfimation()->value(), _updateWindows.confirmation,
               _updateConfirmationWindowController, *this, "update confirmation");
}

void MainViewController::showOrHideUpdateStatusWindow()
{
    showOrHide(_mainViewModel->showUpdateStatus()->value(), _updateWindows.status,
               _updateStatusWindowController, *this, "update status");
}

void MainViewController::updateContactAdministratorDialog()
{
    if (!_mainViewModel->showContactAdministratorDialog()->value() || _contactAdministratorDialogShown)
        return;
    _contactAdministratorDialogShown = true;
    if (!_contactAdministratorDialog) {
        LOG_ERROR("No contact-administrator dialog in this build; nothing is shown");
        return;
    }
    _contactAdministratorDialog(*this);
}

void MainViewController::showAlert(const std::pair<std::string, std::string>& alert)
{
    _pendingAlerts.push_back(alert);
    showPendingAlerts();
}

void MainViewController::showPendingAlerts()
{
    auto* window = isViewLoaded() ? view()->window() : nullptr;
    // One sheet at a time: the next alert waits until the one shown has ended.
    if (!window || !window->isVisible() || window->attachedSheet() || _pendingAlerts.empty())
        return;
    const auto [title, text] = _pendingAlerts.front();
    _pendingAlerts.erase(_pendingAlerts.begin());
    auto sheet = std::make_shared<kit::Alert>();
    sheet->setMessageText(title);
    sheet->setInformativeText(text);
    // Dismissing the alert changes nothing; the completion keeps the alert alive until then and
    // shows the next one waiting.
    std::weak_ptr<MainViewController> weakSelf =
        std::static_pointer_cast<MainViewController>(shared_from_this());
    sheet->beginSheetModal(*window, [sheet, weakSelf](kit::ModalResponse) {
        foundation::DispatchQueue::main().async([weakSelf] {
            if (auto self = weakSelf.lock())
                self->showPendingAlerts();
        });
    });
}

} // namespace app
