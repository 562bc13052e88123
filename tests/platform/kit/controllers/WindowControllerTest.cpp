#include "ControllerTestSupport.h"

#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/WindowController.h"

using kit::Rect;
using kit::Window;
using kit::WindowController;
using Log = std::vector<std::string>;

namespace {

class LoadingWindowController final : public WindowController {
public:
    explicit LoadingWindowController(Log& log)
        : _log(log)
    {
    }
    void loadWindow() override
    {
        _log.push_back("loadWindow");
        setWindow(Window::make({{100, 400}, {300, 200}}, kit::WindowStyleMask::titled));
    }
    void windowDidLoad() override { _log.push_back("windowDidLoad"); }

private:
    Log& _log;
};

} // namespace

TEST_F(ControllerTest, WindowControllerIsTheWindowsNextResponder)
{
    auto window = Window::make({{0, 0}, {200, 100}}, kit::WindowStyleMask::titled);
    {
        auto controller = std::make_shared<WindowController>(window);
        EXPECT_EQ(controller->window(), window);
        EXPECT_EQ(window->nextResponder(), controller.get());
    }
    EXPECT_EQ(window->nextResponder(), nullptr);
}

TEST_F(ControllerTest, WindowLoadsLazilyOnce)
{
    auto controller = std::make_shared<LoadingWindowController>(log);
    EXPECT_FALSE(controller->isWindowLoaded());
    controller->window();
    controller->window();
    EXPECT_EQ(log, (Log{"loadWindow", "windowDidLoad"}));
}

TEST_F(ControllerTest, ContentViewControllerLoadsAndCloseDeliversDisappearToItsChildren)
{
    auto controller = std::make_shared<LoadingWindowController>(log);
    auto content = std::make_shared<LoggingViewController>("content", log);
    auto child = std::make_shared<LoggingViewController>("child", log);
    content->addChild(child);
    controller->setContentViewController(content);
    content->view()->addSubview(child->view());
    EXPECT_EQ(controller->window()->contentView(), content->view());
    log.clear();

    controller->showWindow();
    EXPECT_TRUE(controller->window()->isVisible());
    controller->close();
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(log, (Log{"content.viewWillAppear", "child.viewWillAppear", "content.viewDidAppear",
                        "child.viewDidAppear", "content.viewWillDisappear", "child.viewWillDisappear",
                        "content.viewDidDisappear", "child.viewDidDisappear"}));
}

TEST_F(ControllerTest, CascadingWindowsStepDownFromTheLastOne)
{
    auto first = std::make_shared<LoadingWindowController>(log);
    auto second = std::make_shared<LoadingWindowController>(log);
    auto fixed = std::make_shared<LoadingWindowController>(log);
    fixed->setShouldCascadeWindows(false);
    first->showWindow();
    second->showWindow();
    fixed->showWindow();
    const Rect a = first->window()->frame();
    const Rect b = second->window()->frame();
    EXPECT_DOUBLE_EQ(b.origin.x, a.origin.x + 20);
    EXPECT_DOUBLE_EQ(b.origin.y + b.size.height, a.origin.y + a.size.height - 20);
    EXPECT_EQ(fixed->window()->frame().origin, (kit::Point{100, 400}));
}

TEST_F(ControllerTest, WindowNibsConnectTheOwnersWindow)
{
    if (!kit::Nib::isRegistered("PreferencesWindow"))
        kit::Nib::registerNib("PreferencesWindow", [](kit::Responder* owner) {
            auto window = Window::make({{0, 0}, {500, 300}}, kit::WindowStyleMask::titled);
            window->setTitle("Preferences");
            kit::Nib::ownerAs<WindowController>(owner, "PreferencesWindow").setWindow(window);
            return std::vector<std::shared_ptr<kit::Responder>>{window};
        });
    auto controller = std::make_shared<WindowController>(std::string("PreferencesWindow"));
    EXPECT_EQ(controller->window()->title(), "Preferences");
    EXPECT_EQ(controller->window()->windowController(), controller.get());
}
