#include "app/shell/MainWindowController.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ContainerProvider.h"
#include "app/shell/MainWindowViewModel.h"
#include "app/shell/RDCTitlebarAccessoryViewController.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/TitlebarAccessoryViewController.h"

#include <algorithm>
#include <string>

namespace app {

namespace {
constexpr kit::CGFloat kAspectWidth = 16;
constexpr kit::CGFloat kAspectHeight = 9;
} // namespace

MainWindowController::MainWindowController(std::shared_ptr<MainWindowViewModel> model,
                                           std::shared_ptr<basecore::Analytics> analytics)
    : _model(std::move(model))
    , _analytics(std::move(analytics))
{
    if (!_model || !_analytics)
        foundation::fatalError("The main window needs its model and the analytics transport");
    setShouldCascadeWindows(false);
    static const bool reflected = foundation::reflectClass(
        "MainWindowController",
        foundation::StoredProperties<MainWindowController>().add("model", &MainWindowController::_model));
    (void)reflected;
}

MainWindowController::MainWindowController()
    : MainWindowController(MainWindowViewModel::fromAppContainer(),
                           appContainer()->resolveRequired<basecore::Analytics>())
{
}

MainWindowController::~MainWindowController() = default;

std::shared_ptr<kit::WindowDelegate> MainWindowController::asDelegate()
{
    return std::static_pointer_cast<MainWindowController>(shared_from_this());
}

void MainWindowController::windowDidLoad()
{
    auto storyboard = kit::Storyboard::named(std::string(StoryboardName));
    auto window = this->window();
    if (!window)
        foundation::fatalError("The main window controller has no window");
    window->setDelegate(asDelegate());

    auto left = storyboard->instantiateControllerAs<kit::TitlebarAccessoryViewController>("leftAccessory");
    left->setLayoutAttribute(kit::TitlebarAccessoryPosition::left);
    window->addTitlebarAccessoryViewController(left);
    auto right = storyboard->instantiateControllerAs<kit::TitlebarAccessoryViewController>("rightAccessory");
    right->setLayoutAttribute(kit::TitlebarAccessoryPosition::right);
    window->addTitlebarAccessoryViewController(right);

    std::weak_ptr<MainWindowController> weakSelf =
        std::static_pointer_cast<MainWindowController>(shared_from_this());
    _updater.keepUpToDate({_model->showRDCTitlebarAccessory()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateRDCAccessory();
    });

    sizeAndPosition(*window);

    _updater.keepUpToDate({_model->title()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateTitle();
    });
}

void MainWindowController::sizeAndPosition(kit::Window& window)
{
    window.setContentAspectRatio({kAspectWidth, kAspectHeight});
    window.setContentMinSize(kContentMinSize);

    bool placed = false;
    if (auto saved = foundation::UserDefaults::standard()->string(kSavedFrameKey)) {
        // A saved text that is no frame is logged by the window and treated as no saved frame.
        if (window.setFrame(*saved)) {
            const auto restored = window.frame();
            const kit::CGFloat width = std::max(restored.size.width, kContentMinSize.width);
            const auto frame = window.frameRectForContentRect(
                {restored.origin, {width, width * kAspectHeight / kAspectWidth}});
            window.setFrame({restored.origin, frame.size});
            placed = true;
        }
    }
    if (!placed) {
        if (auto screen = window.screen()) {
            const auto screenFrame = screen->frame();
            const kit::CGFloat width = std::min({screenFrame.size.height * kAspectWidth / kAspectHeight,
                                                 screenFrame.size.width, kFirstOpeningMaxWidth});
            const kit::Size content{width, width * kAspectHeight / kAspectWidth};
            // Centred as a whole, title bar included, on the screen the window is on.
            const auto size = window.frameRectForContentRect({{0, 0}, content}).size;
            window.setFrame({{screenFrame.origin.x + (screenFrame.size.width - size.width) / 2,
                              screenFrame.origin.y + (screenFrame.size.height - size.height) / 2},
                             size});
        }
    }
    window.saveFrame(kFrameAutosaveName);
    window.setFrameAutosaveName(kFrameAutosaveName);
}

void MainWindowController::updateTitle()
{
    if (auto& window = this->window())
        window->setTitle(_model->title()->value());
}

void MainWindowController::updateRDCAccessory()
{
    auto& window = this->window();
    if (_model->showRDCTitlebarAccessory()->value()) {
        auto accessory = kit::Storyboard::named(std::string(StoryboardName))
                             ->instantiateControllerAs<RDCTitlebarAccessoryViewController>("rdcAccessory");
        accessory->setContainer(_model->meetingContainer()->value());
        accessory->setLayoutAttribute(kit::TitlebarAccessoryPosition::right);
        window->addTitlebarAccessoryViewController(accessory);
        _rdcAccessory = accessory;
        expandWindowOnRDCAccept(*window);
        return;
    }
    if (!_rdcAccessory)
        return;
    // The strip took the delegate while it was shown; the controller takes it back.
    window->setDelegate(asDelegate());
    window->removeTitlebarAccessoryViewController(*_rdcAccessory);
    _rdcAccessory.reset();
}

void MainWindowController::expandWindowOnRDCAccept(kit::Window& window)
{
    auto screen = window.screen();
    if (!screen)
        return;
    window.setFrame(screen->visibleFrame(), true);
    window.layoutIfNeeded();
    window.center();
    _model->closeSidePanel();
}

void MainWindowController::windowDidEnterFullScreen(kit::Window& /*window*/)
{
    _analytics->track(AppAnalyticsEvent::appFullscreened);
}

void MainWindowController::windowWillClose(kit::Window& /*window*/)
{
    kit::Application::shared().terminate(static_cast<kit::Responder*>(this));
}

} // namespace app
