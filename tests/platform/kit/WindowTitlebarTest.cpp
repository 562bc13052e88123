#include "EventTestSupport.h"

#include "platform/kit/Screen.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/controllers/TitlebarAccessoryViewController.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

constexpr unsigned kAllButtons = WindowStyleMask::titled | WindowStyleMask::closable |
                                 WindowStyleMask::miniaturizable | WindowStyleMask::resizable;

class TitlebarTest : public EventTest {
protected:
    TitlebarTest()
    {
        window = Window::make(Rect(100, 100, 400, 300), kAllButtons);
        window->makeKeyAndOrderFront();
        Window::setWindowDragHandler([this](Window& w, const Event& e) {
            drags.push_back(&w);
            dragClicks.push_back(e.clickCount());
        });
    }
    ~TitlebarTest() override { Window::setWindowDragHandler({}); }

    // A press and release at a point of the window (window coordinates), as one click of `count`.
    void click(Point at, int count = 1)
    {
        window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, at, 0, window, count));
        window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, at, 0, window, count));
    }
    Point centreOf(WindowButton kind) const
    {
        auto button = window->standardWindowButton(kind);
        Rect f = button->convertRectTo(button->bounds(), nullptr);
        return {f.midX(), f.midY()};
    }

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
    EXPECT_EQ(window->standardWindowButton(WindowButton::miniaturizeButton)->frame(), zoom.offsetBy(200, 0));
}

TEST_F(TitlebarTest, ClickingAButtonRunsItsWindowAction)
{
    click(centreOf(WindowButton::zoomButton));
    EXPECT_EQ(window->frame(), Rect(0, 0, 1440, 875));
    EXPECT_TRUE(window->isZoomed());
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
    EXPECT_FALSE(button->isPressed());
    window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, {close.x - 60, close.y}, 0, window));
    EXPECT_TRUE(window->isVisible());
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
    window->updatePointer({20, 300}, true, false);
    EXPECT_FALSE(button->isHovered());
}

TEST_F(TitlebarTest, APressOnTheBarWhereNoControlTakesItMovesTheWindowAndADoubleClickZooms)
{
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
    CGFloat bar = 300 + Window::kTitlebarHeight / 2;
    Point logoAt = logo->convertPointTo({10, 10}, nullptr);
    Point controlAt = control->convertPointTo({10, 10}, nullptr);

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
        EXPECT_EQ(Event::pressedMouseButtons(), 0u) << "no button left held";
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"control.mouseDown", "control.mouseUp"}));

    drags.clear();
    click({200, bar}, 1);
    click({200, bar}, 2);
    EXPECT_EQ(drags.size(), 1u) << "the second click zooms instead";
    EXPECT_TRUE(window->isZoomed());

    // A window that is not movable stays put; one that is not resizable does not zoom.
    window->zoom();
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
    window->setFrame(Rect(0, 0, 1440, 875));
    EXPECT_TRUE(window->isZoomed());
    window->zoom();
    EXPECT_EQ(window->frame(), Rect(180, 110, 1080, 656));
    EXPECT_FALSE(window->isZoomed());

    auto plain = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    int beeps = beepCount();
    plain->performZoom();
    EXPECT_EQ(beepCount(), beeps + 1) << "no zoom button";
    EXPECT_EQ(plain->frame().size, (Size{100, 128}));
}

} // namespace
