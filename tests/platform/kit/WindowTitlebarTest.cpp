/*
 * Drives a window with synthetic mouse and key events and checks how its title bar answers: which
 * buttons it shows, when a press moves or zooms the window, and how the application's menu drops
 * down from it. The first fixture sets up a screen, a key window with its full set of buttons and
 * a drag handler that records calls. The second adds a main menu and a helper that queues work
 * before a menu opens, because opening one blocks until its tracking ends. Points given to window
 * events are in window coordinates, with y growing upwards from the bottom of the content.
 */
#include "EventTestSupport.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/Panel.h"
#include "platform/kit/Screen.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/controllers/TitlebarAccessoryViewController.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// The zoom button hangs on resizable: a style without that flag has no zoom button, while close
// and minimise stay.
constexpr unsigned kAllButtons = WindowStyleMask::titled | WindowStyleMask::closable |
                                 WindowStyleMask::miniaturizable | WindowStyleMask::resizable;

class TitlebarTest : public EventTest {
protected:
    TitlebarTest()
    {
        // The rectangle is the content's and the title bar comes on top of it. With a bar of 28
        // the frame is 400 by 328 at the same origin, which is what the zoom test expects to get
        // back.
        window = Window::make(Rect(100, 100, 400, 300), kAllButtons);
        window->makeKeyAndOrderFront();
        // The handler is set on the class, not on one window, so it notes which window each press
        // wants to move.
        Window::setWindowDragHandler([this](Window& w, const Event& e) {
            drags.push_back(&w);
            dragClicks.push_back(e.clickCount());
        });
    }
    // The handler holds a pointer to this fixture and would outlive it, so it has to be cleared
    // before the fixture goes away.
    ~TitlebarTest() override { Window::setWindowDragHandler({}); }

    // A press and release at a point of the window (window coordinates), as one click of `count`.
    void click(Point at, int count = 1)
    {
        window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, at, 0, window, count));
        window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, at, 0, window, count));
    }
    // A button's frame is relative to its superview, while events need window coordinates, hence
    // the conversion to nullptr. Ask again after a resize: the buttons follow the right edge, so
    // an earlier point would miss them.
    Point centreOf(WindowButton kind) const
    {
        auto button = window->standardWindowButton(kind);
        Rect f = button->convertRectTo(button->bounds(), nullptr);
        return {f.midX(), f.midY()};
    }

    // Declared before the window, so the screen is in place when the constructor body makes the
    // window and is still there when the window is destroyed. The second rectangle, 25 points
    // shorter, is the area a zoomed window fills.
    Screen::Arrangement screens{{std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875))}};
    std::shared_ptr<Window> window;
    std::vector<Window*> drags;
    std::vector<int> dragClicks;
};

TEST_F(TitlebarTest, ButtonsSitAtTheRightEndInTheDesktopsOrderAndFollowTheStyle)
{
    Rect close = window->standardWindowButton(WindowButton::closeButton)->frame();
    Rect zoom = window->standardWindowButton(WindowButton::zoomButton)->frame();
    Rect minimise = window->standardWindowButton(WindowButton::miniaturizeButton)->frame();
    EXPECT_GT(close.maxX(), 390);
    EXPECT_LE(close.maxX(), 400);
    EXPECT_LE(zoom.maxX(), close.minX());
    EXPECT_LE(minimise.maxX(), zoom.minX());
    // These frames count from the title bar's own bottom edge. In window coordinates the same
    // buttons would lie above y 300.
    for (Rect f : {close, zoom, minimise}) {
        EXPECT_GE(f.minY(), 0);
        EXPECT_LE(f.maxY(), Window::kTitlebarHeight);
    }
    window->setContentSize({600, 300});
    EXPECT_GT(window->standardWindowButton(WindowButton::closeButton)->frame().maxX(), 590)
        << "follows the width";

    // Without a zoom button the close button stays outermost and minimise takes zoom's place.
    window->setStyleMask(WindowStyleMask::titled | WindowStyleMask::closable |
                         WindowStyleMask::miniaturizable);
    EXPECT_EQ(window->standardWindowButton(WindowButton::zoomButton), nullptr);
    // The content went from 400 to 600 wide, so the place zoom had before now lies 200 further
    // right.
    EXPECT_EQ(window->standardWindowButton(WindowButton::miniaturizeButton)->frame(), zoom.offsetBy(200, 0));
}

TEST_F(TitlebarTest, ClickingAButtonRunsItsWindowAction)
{
    click(centreOf(WindowButton::zoomButton));
    EXPECT_EQ(window->frame(), Rect(0, 0, 1440, 875));
    EXPECT_TRUE(window->isZoomed());
    // The centre is worked out afresh because the window is now 1440 wide and the button has moved
    // along with its right edge.
    click(centreOf(WindowButton::zoomButton));
    EXPECT_EQ(window->frame(), Rect(100, 100, 400, 328)) << "back to the frame before";

    click(centreOf(WindowButton::miniaturizeButton));
    EXPECT_TRUE(window->isMiniaturized());
    window->deminiaturize();

    // A press dragged off the button and released elsewhere does nothing.
    Point close = centreOf(WindowButton::closeButton);
    window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, close, 0, window));
    auto button = std::static_pointer_cast<StandardWindowButton>(
        window->standardWindowButton(WindowButton::closeButton));
    EXPECT_TRUE(button->isPressed());
    window->sendEvent(Event::mouseEvent(EventType::leftMouseDragged, {close.x - 60, close.y}, 0, window));
    // The pressed state follows the pointer while the button is held, and the release acts only if
    // the pointer is still on the button. That is why the window is still visible after the
    // release below.
    EXPECT_FALSE(button->isPressed());
    window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, {close.x - 60, close.y}, 0, window));
    EXPECT_TRUE(window->isVisible());
    // The list has been filling since the test began, so this covers the earlier presses on zoom
    // and minimise as well.
    EXPECT_TRUE(drags.empty()) << "a press on a button is the button's";

    click(close);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TitlebarTest, AButtonLightsUpUnderThePointer)
{
    auto button = std::static_pointer_cast<StandardWindowButton>(
        window->standardWindowButton(WindowButton::closeButton));
    window->updatePointer(centreOf(WindowButton::closeButton), true, false);
    EXPECT_TRUE(button->isHovered());
    // This point is at the left end, far from the buttons on the right, so the highlight has to go
    // out again.
    window->updatePointer({20, 300}, true, false);
    EXPECT_FALSE(button->isHovered());
}

TEST_F(TitlebarTest, APressOnTheBarWhereNoControlTakesItMovesTheWindowAndADoubleClickZooms)
{
    // The accessory's view is 80 wide and 28 high, as high as the bar. It holds an image, which
    // lets presses through to the bar, and a recording view at x 40 to 60, which keeps them.
    struct Accessory : TitlebarAccessory {
        std::shared_ptr<View> accessoryView() override { return view; }
        TitlebarAccessoryPosition layoutAttribute() const override { return TitlebarAccessoryPosition::left; }
        std::shared_ptr<View> view = std::make_shared<View>(Rect(0, 0, 80, 28));
    };
    auto accessory = std::make_shared<Accessory>();
    auto logo = std::make_shared<ImageView>(Rect(4, 4, 20, 20));
    std::vector<std::string> taken;
    auto control = std::make_shared<RecordingView>("control", Rect(40, 4, 20, 20), taken);
    accessory->view->addSubview(logo);
    accessory->view->addSubview(control);
    window->addTitlebarAccessoryViewController(accessory);
    // The content is 300 high, so the bar spans y 300 to 328 and its middle is at 314.
    CGFloat bar = 300 + Window::kTitlebarHeight / 2;
    Point logoAt = logo->convertPointTo({10, 10}, nullptr);
    Point controlAt = control->convertPointTo({10, 10}, nullptr);

    // The third point lies 64 into the accessory (4 + 10 + 50). That is past the control, which
    // ends at 60, but inside the width of 80, so nothing but the plain view is under it.
    struct Case {
        Point at;
        bool moves;
    } cases[] = {
        {{200, bar}, true},           // the bar itself
        {logoAt, true},               // an image in an accessory
        {{logoAt.x + 50, bar}, true}, // the accessory's own plain view
        {controlAt, false},           // a view that handles the press
        {{200, 150}, false},          // the content
    };
    for (const auto& c : cases) {
        drags.clear();
        click(c.at);
        EXPECT_EQ(drags.size(), c.moves ? 1u : 0u) << c.at.x << "," << c.at.y;
        // Moving a window must not swallow the release, or the button would count as held for the
        // events that follow.
        EXPECT_EQ(Event::pressedMouseButtons(), 0u) << "no button left held";
    }
    // One pair of entries for the whole table shows that the control got its own click and none of
    // the others.
    EXPECT_EQ(taken, (std::vector<std::string>{"control.mouseDown", "control.mouseUp"}));

    drags.clear();
    click({200, bar}, 1);
    // A double click arrives as two presses with counts 1 and 2. The first still asks for a move,
    // so one drag is expected and not zero.
    click({200, bar}, 2);
    EXPECT_EQ(drags.size(), 1u) << "the second click zooms instead";
    EXPECT_TRUE(window->isZoomed());

    // A window that is not movable stays put; one that is not resizable does not zoom.
    window->zoom();
    // The zoom above brought the frame back to 328 high, so y 314 is on the bar again. In the
    // zoomed window, 875 high, that point would fall in the content.
    window->setMovable(false);
    drags.clear();
    click({200, bar});
    EXPECT_TRUE(drags.empty());
    window->setStyleMask(WindowStyleMask::titled | WindowStyleMask::closable);
    click({200, bar}, 2);
    EXPECT_FALSE(window->isZoomed());
}

TEST_F(TitlebarTest, ZoomingAWindowZoomedByOtherMeansShrinksItWithinTheScreen)
{
    // Filling the visible area by setFrame counts as zoomed although zoom was not called, so there
    // is no earlier frame to go back to.
    window->setFrame(Rect(0, 0, 1440, 875));
    EXPECT_TRUE(window->isZoomed());
    window->zoom();
    // The size is three quarters of the visible area, 1440 to 1080 and 875 to 656.25, rounded to
    // 656. It is centred: (1440 - 1080) / 2 = 180 and (875 - 656) / 2 = 109.5, rounded to 110.
    EXPECT_EQ(window->frame(), Rect(180, 110, 1080, 656));
    EXPECT_FALSE(window->isZoomed());

    auto plain = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    // Beeps are compared with the count before the call, so earlier ones do not matter.
    int beeps = beepCount();
    plain->performZoom();
    EXPECT_EQ(beepCount(), beeps + 1) << "no zoom button";
    EXPECT_EQ(plain->frame().size, (Size{100, 128}));
}

} // namespace

namespace {

// The main menu shown from the title bar, where the application shows its menu in its windows.
class TitlebarMainMenuTest : public TitlebarTest {
protected:
    TitlebarMainMenuTest()
    {
        auto applicationMenu = std::make_shared<Menu>("App");
        signOut = applicationMenu->addItem("Sign Out", [this](MenuItem&) { chosen.push_back("Sign Out"); });
        // The separator stands between the two choices so that the keyboard test can show the
        // arrows skip it.
        applicationMenu->addItem(MenuItem::separatorItem());
        applicationMenu->addItem(
            "Quit", [this](MenuItem&) { chosen.push_back("Quit"); }, "q");
        mainMenu = std::make_shared<Menu>();
        application = mainMenu->addItem("App");
        application->setSubmenu(applicationMenu);
        Application::shared().setMainMenu(mainMenu);
    }

    // Runs `step` on the main queue while a menu tracks (its loop runs the queue's blocks).
    void whileOpen(std::function<void()> step)
    {
        // The block has to be queued before the menu opens, since the opening call does not return
        // while the menu tracks. A failed ASSERT inside the step leaves only the step, so tracking
        // is still cancelled and the test goes on instead of hanging. If the step already closed
        // the menu, there is nothing left to cancel.
        foundation::DispatchQueue::main().async([step = std::move(step)] {
            step();
            if (Menu* tracking = Menu::trackingMenu())
                tracking->cancelTracking();
        });
    }
    void sendToRow(EventType type, const std::shared_ptr<Menu>& menu, const MenuItem& item)
    {
        const Rect rect = menu->rectOfItem(item);
        // An empty rectangle means the row is not laid out, and its middle would then hit
        // something else.
        ASSERT_FALSE(rect.isEmpty()) << item.title();
        Application::shared().sendEvent(
            Event::mouseEvent(type, {rect.midX(), rect.midY()}, 0, menu->window()));
    }

    std::shared_ptr<Menu> mainMenu;
    std::shared_ptr<MenuItem> application, signOut;
    std::vector<std::string> chosen;
};

TEST_F(TitlebarMainMenuTest, TheButtonShowsOnlyWhereTheApplicationShowsItsMenuInWindows)
{
    EXPECT_EQ(window->mainMenuButton(), nullptr) << "off by default";
    Application::shared().setShowsMainMenuInWindows(true);
    auto button = window->mainMenuButton();
    ASSERT_NE(button, nullptr);
    Rect minimise = window->standardWindowButton(WindowButton::miniaturizeButton)->frame();
    EXPECT_LE(button->frame().maxX(), minimise.minX()) << "left of the window's own buttons";
    EXPECT_EQ(button->accessibilityTitle(), "Main Menu");
    EXPECT_EQ(button->accessibilityRole(), AccessibilityRole::pushButton);

    // Nor in a panel, a utility window or without a main menu.
    auto panel = Panel::make(Rect(0, 0, 200, 100), WindowStyleMask::titled);
    // Both the panel and the utility window are titled and on screen, so the missing button comes
    // from their kind and not from a missing title bar.
    panel->orderFront();
    EXPECT_EQ(panel->mainMenuButton(), nullptr);
    auto utility =
        Window::make(Rect(0, 0, 200, 100), WindowStyleMask::titled | WindowStyleMask::utilityWindow);
    utility->orderFront();
    EXPECT_EQ(utility->mainMenuButton(), nullptr);
    Application::shared().setMainMenu(nullptr);
    EXPECT_EQ(window->mainMenuButton(), nullptr);
}

TEST_F(TitlebarMainMenuTest, APressOrF10DropsTheMenuDownFromTheButtonAndItsItemsAct)
{
    Application::shared().setShowsMainMenuInWindows(true);
    auto button = window->mainMenuButton();
    ASSERT_NE(button, nullptr);
    const Rect onScreen = window->convertRectToScreen(button->convertRectTo(button->bounds(), nullptr));
    // Expectations in a block that is not run would pass unnoticed, so this flag proves that the
    // menu opened and the step ran.
    bool opened = false;
    whileOpen([&] {
        ASSERT_EQ(Menu::trackingMenu(), mainMenu.get());
        opened = true;
        const Rect shown = mainMenu->window()->frame();
        EXPECT_EQ(shown.maxY(), onScreen.minY()) << "under the button";
        EXPECT_EQ(shown.maxX(), onScreen.maxX()) << "right edges aligned";
        // Moving onto the row is enough to open its submenu; no press is needed.
        sendToRow(EventType::mouseMoved, mainMenu, *application);
        ASSERT_NE(application->submenu()->window(), nullptr) << "the submenu opens beside its row";
        sendToRow(EventType::mouseMoved, application->submenu(), *signOut);
        sendToRow(EventType::leftMouseUp, application->submenu(), *signOut);
    });
    const Point centre{onScreen.midX() - window->frame().minX(), onScreen.midY() - window->frame().minY()};
    // The press alone opens the menu, and this call returns only when tracking has ended. No
    // release goes to the button: the one sent to the Sign Out row makes the choice.
    window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, centre, 0, window));
    EXPECT_TRUE(opened);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Sign Out"}));
    EXPECT_EQ(Menu::trackingMenu(), nullptr);

    // F10 opens it from the keyboard, whoever has the focus; the arrows and Return walk it.
    chosen.clear();
    opened = false;
    whileOpen([&] {
        opened = Menu::trackingMenu() == mainMenu.get();
        // Down highlights App, Right opens its submenu on Sign Out, Down skips the separator to
        // Quit, and Return chooses it. The events name the window behind, yet the tracking menu
        // takes them.
        for (std::uint16_t code :
             {KeyCode::downArrow, KeyCode::rightArrow, KeyCode::downArrow, KeyCode::returnKey})
            Application::shared().sendEvent(Event::keyEvent(EventType::keyDown, code, "", 0, window));
    });
    window->sendEvent(Event::keyEvent(EventType::keyDown, KeyCode::f10, "", 0, window));
    EXPECT_TRUE(opened);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Quit"})) << "down past the separator";
}

TEST_F(TitlebarMainMenuTest, AtTheScreensRightEdgeTheSubmenuOpensLeftwards)
{
    Application::shared().setShowsMainMenuInWindows(true);
    window->setFrame(Rect(1040, 100, 400, 300)); // flush with the screen's right edge, 1440
    bool looked = false;
    whileOpen([&] {
        sendToRow(EventType::mouseMoved, mainMenu, *application);
        auto submenu = application->submenu()->window();
        ASSERT_NE(submenu, nullptr);
        EXPECT_LE(submenu->frame().maxX(), 1440) << "on the screen";
        // Staying on the screen is not enough: a submenu merely pushed back from the edge would
        // cover the menu it belongs to.
        EXPECT_LE(submenu->frame().maxX(), mainMenu->window()->frame().minX()) << "left of the menu";
        looked = true;
    });
    // The step makes no choice, so whileOpen cancels the tracking and showMainMenu reports false.
    EXPECT_FALSE(window->showMainMenu()) << "closed without a choice";
    EXPECT_TRUE(looked);
}

} // namespace
