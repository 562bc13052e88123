/*
 * Builds the main window's scenes in code: the window with its head view, and the accessories for
 * its title bar. registerMainWindowStoryboard passes the kit a factory for each scene identifier.
 * Most factories return a controller carrying a loader, which later makes the views, stores them
 * in the controller's fields and binds them to the model where needed; the "rdcAccessory"
 * controller is returned with no loader set here.
 */
#include "app/shell/MainWindowStoryboard.h"

#include "app/shell/BlockerView.h"
#include "app/shell/HeadViewController.h"
#include "app/shell/HeadViewModel.h"
#include "app/shell/HelpButton.h"
#include "app/shell/LeftTitlebarAccessoryViewController.h"
#include "app/shell/MainViewController.h"
#include "app/shell/MainWindowController.h"
#include "app/shell/RDCTitlebarAccessoryViewController.h"
#include "app/shell/RightTitlebarAccessoryViewController.h"
#include "app/shell/TitlebarAccessoryViewModel.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "frameworks/talvokit/KeyValueAdapter.h"
#include "platform/kit/Coder.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Binding.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/ImageView.h"

#include <string>

namespace app {

namespace {

// Design-time metrics of the storyboard.
namespace Metrics {
// The height is the width at 16:9: 1420 × 9 / 16 = 798.75. The window, the head view's root, its
// container and the blocker all start from this rectangle, so they line up before any resizing.
constexpr kit::Rect kContent{{0, 0}, {1420, 798.75}};
constexpr kit::CGFloat kSpinnerSize = 48;
constexpr kit::Rect kLeftAccessory{{0, 0}, {110, 28}};
// Centred in the left accessory: 6 + 98 + 6 = 110 across and 5 + 18 + 5 = 28 in height.
constexpr kit::Rect kLogo{{6, 5}, {98, 18}};
constexpr kit::Rect kRightAccessory{{0, 0}, {36, 28}};
constexpr kit::Rect kHelpButton{{3, 2}, {24, 24}};
} // namespace Metrics

constexpr unsigned kSizable = kit::viewWidthSizable | kit::viewHeightSizable;
// All four margins flex while width and height do not, so a view that starts in the middle stays
// there at its own size.
constexpr unsigned kCentred =
    kit::viewMinXMargin | kit::viewMaxXMargin | kit::viewMinYMargin | kit::viewMaxYMargin;

std::shared_ptr<HeadViewController> makeHeadViewController()
{
    auto head = std::make_shared<HeadViewController>();
    // The loader is stored in the controller it serves, so it works through the reference passed
    // in; capturing `head` would make the controller own itself. The cast holds because this
    // loader is set on a HeadViewController.
    head->setViewLoader([](kit::ViewController& controller) {
        auto& owner = static_cast<HeadViewController&>(controller);
        auto root = std::make_shared<kit::View>(Metrics::kContent);

        auto container = std::make_shared<kit::View>(Metrics::kContent);
        container->setAutoresizingMask(kSizable);
        // Starts in the middle: x = (1420 − 48) / 2 = 686 and y = (798.75 − 48) / 2 = 375.375.
        auto spinner = std::make_shared<SpinnerAnimation>(
            kit::Rect{{(Metrics::kContent.size.width - Metrics::kSpinnerSize) / 2,
                       (Metrics::kContent.size.height - Metrics::kSpinnerSize) / 2},
                      {Metrics::kSpinnerSize, Metrics::kSpinnerSize}});
        spinner->setAutoresizingMask(kCentred);
        // Its ring is drawn at the size it is given, not at its bounds': as big as the view, so that it
        // turns whole at the middle of the window.
        spinner->width = Metrics::kSpinnerSize;
        spinner->height = Metrics::kSpinnerSize;
        auto blocker = std::make_shared<BlockerView>(Metrics::kContent);
        blocker->setAutoresizingMask(kSizable);
        blocker->awakeFromNib();

        // Back to front: the main view, the blocker over all of it, and the spinner, undimmed, on top
        // (it takes no clicks of its own, so a click on it still reaches nothing below).
        root->addSubview(container);
        root->addSubview(blocker);
        root->addSubview(spinner);
        owner.mainContainerView = container;
        owner.loadingSpinner = spinner;
        owner.blockerView = blocker;
        // The model says "visible" and the view takes "hidden", hence the negation: true in the
        // model sets hidden to false.
        owner.keepBinding(kit::Binding::bind(blocker, kit::BindingName::hidden,
                                             talvo::keyValueSource(owner.model()->blockerViewIsVisible()),
                                             "value", kit::BindingOptions::negating()));
        controller.setView(root);
    });
    // The container is fetched through a function because it exists only once the view loader has
    // run. The controller holds it weakly, so lock() finds it only while the view tree owns it.
    head->addEmbedSegue(
        "mainView", [] { return std::make_shared<MainViewController>(); },
        [](kit::ViewController& controller) {
            return static_cast<HeadViewController&>(controller).mainContainerView.lock();
        });
    return head;
}

std::shared_ptr<kit::Responder> makeMainWindowController(kit::Storyboard&)
{
    auto controller = std::make_shared<MainWindowController>();
    controller->setWindowLoader([](kit::WindowController& windowController) {
        auto window = std::make_shared<kit::Window>(
            Metrics::kContent, kit::WindowStyleMask::titled | kit::WindowStyleMask::closable |
                                   kit::WindowStyleMask::miniaturizable | kit::WindowStyleMask::resizable);
        // Shared pointers own the window, so closing it must not release it as well.
        window->setReleasedWhenClosed(false);
        windowController.setWindow(window);
        windowController.setContentViewController(makeHeadViewController());
    });
    return controller;
}

std::shared_ptr<kit::Responder> makeLeftAccessory(kit::Storyboard&)
{
    auto accessory = std::make_shared<LeftTitlebarAccessoryViewController>();
    accessory->setViewLoader([](kit::ViewController& controller) {
        auto& owner = static_cast<LeftTitlebarAccessoryViewController&>(controller);
        auto view = std::make_shared<kit::View>(Metrics::kLeftAccessory);
        auto logo = std::make_shared<kit::ImageView>(Metrics::kLogo);
        // A logo too large for its 98 × 18 view shrinks in proportion, and a smaller one is not
        // enlarged: 196 × 18 is drawn at 98 × 9.
        logo->setImageScaling(kit::ImageScaling::scaleProportionallyDown);
        view->addSubview(logo);
        owner.logoView = logo;
        owner.keepBinding(kit::Binding::bind(logo, kit::BindingName::image,
                                             talvo::keyValueSource(owner.model()->logo()), "value"));
        controller.setView(view);
    });
    return accessory;
}

std::shared_ptr<kit::Responder> makeRightAccessory(kit::Storyboard&)
{
    auto accessory = std::make_shared<RightTitlebarAccessoryViewController>();
    accessory->setViewLoader([](kit::ViewController& controller) {
        auto& owner = static_cast<RightTitlebarAccessoryViewController&>(controller);
        auto view = std::make_shared<kit::View>(Metrics::kRightAccessory);
        // The button gets its frame from the coder, so the frame must be set before make is
        // called.
        kit::Coder coder;
        coder.frame = Metrics::kHelpButton;
        auto help = SimpleButton::make<HelpButton>(coder);
        view->addSubview(help);
        owner.helpButton = help;
        controller.setView(view);
    });
    return accessory;
}

} // namespace

void registerMainWindowStoryboard()
{
    const std::string name(MainWindowController::StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    // The first "main" names the initial scene and must match an identifier in the list that
    // follows.
    kit::Storyboard::registerStoryboard(
        name, {"main",
               {{"main", makeMainWindowController},
                {"leftAccessory", makeLeftAccessory},
                {"rightAccessory", makeRightAccessory},
                {"rdcAccessory", [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                     return std::make_shared<RDCTitlebarAccessoryViewController>();
                 }}}});
}

} // namespace app
