/*
 * Tests a button that shows a meeting ID and changes its look when hovered or just copied. The
 * fixture puts it in a real window and sends mouse events through that window, so hover and press
 * take the usual event path. Tests connect values to meetingID and copied, let the fades run out
 * on the test clock, and then read the layer's colours and the opacity of the three stacked looks.
 */
#include "app/dashboard/CopyPersonalMeetingButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

using namespace app;
using kit::Color;
using kit::Point;
using kit::Rect;

namespace {

// The button in a key window on the test clock, driven by real mouse events.
class CopyPersonalMeetingButtonTest : public ::testing::Test {
protected:
    // The application object is shared by the whole process, so it is reset before the window is
    // made and again in the destructor. The button is laid out here so that mouse points hit it
    // from the first event.
    CopyPersonalMeetingButtonTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 400, 300), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
        button = CopyPersonalMeetingButton::create();
        button->setFrame(Rect(20, 20, 220, 34));
        window->contentView()->addSubview(button);
        window->contentView()->layoutSubtreeIfNeeded();
    }
    // The window closes before the application is reset, and the cursor is reset too, since
    // hovering may have changed it for later tests.
    ~CopyPersonalMeetingButtonTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    void moveTo(Point at) { window->sendEvent(event(kit::EventType::mouseMoved, at)); }
    kit::Event event(kit::EventType type, Point at) const
    {
        return kit::Event::mouseEvent(type, at, 0, window);
    }

    // Lets the fades of the looks finish.
    void settle() { clock.advance(std::chrono::seconds(1)); }

    std::optional<Color> fill() const { return button->layer()->backgroundColor(); }
    // A border of zero width draws nothing, so it is reported as none whatever its colour. An
    // expected colour then fails to match an undrawn border.
    std::optional<Color> border() const
    {
        if (button->layer()->borderWidth() == 0)
            return std::nullopt;
        return button->layer()->borderColor();
    }
    // The button covers x 20 to 240 and y 20 to 54, so (100, 37) lies at half its height and (350,
    // 250) is well outside.
    void pointerInside(bool inside) { moveTo(inside ? Point{100, 37} : Point{350, 250}); }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<CopyPersonalMeetingButton> button;
    // Declared last and so destroyed first, which ends the subscriptions while the button still
    // exists.
    talvo::Lifetime lifetimeForTest;
};

const Color kWhite20 = Color::white().withAlphaComponent(0.2);
const Color kWhite40 = Color::white().withAlphaComponent(0.4);
const Color kWhite19 = Color::white().withAlphaComponent(0.19);

} // namespace

TEST_F(CopyPersonalMeetingButtonTest, TheLabelSizeFollowsTheDigitsWithoutSpaces)
{
    struct Case {
        std::string meetingID;
        double points;
        double offset;
    };
    // Digits are what count, not characters: "111 222 333" has eleven characters but nine digits
    // and keeps 14 points, while ten digits drop to 12. The offset changes along with the size.
    const Case cases[] = {
        {"111 222 333", 14, -1}, // nine digits in groups
        {"1112223334", 12, 0},   // ten digits
        {"111 222 3334", 12, 0}, // ten digits in groups
        {"", 14, -1},            // an empty room ID is short
        {"12345 6789 ", 14, -1}, // trailing space not counted
    };
    for (const auto& c : cases) {
        button->meetingID->connect(c.meetingID);
        // Spaces are ignored for the size alone; the label shows the ID as given, trailing space
        // included.
        EXPECT_EQ(button->meetingIDLabel()->stringValue(), c.meetingID);
        EXPECT_EQ(button->meetingIDLabel()->font(), kit::Font::requiredNamed("ProximaNova-Regular", c.points))
            << c.meetingID;
        EXPECT_EQ(button->meetingIDLabelYConstraint()->constant(), c.offset) << c.meetingID;
    }
}

TEST_F(CopyPersonalMeetingButtonTest, UntilTheFirstChangeTheLabelIsEmptyAtTwelvePoints)
{
    // An ID that was never connected is not the same as an empty one: connecting "" gives 14
    // points and an offset of -1, whereas the untouched button has 12 and 1.
    EXPECT_EQ(button->meetingIDLabel()->stringValue(), "");
    EXPECT_EQ(button->meetingIDLabel()->font(), kit::Font::requiredNamed("ProximaNova-Regular", 12));
    EXPECT_EQ(button->meetingIDLabelYConstraint()->constant(), 1);
}

TEST_F(CopyPersonalMeetingButtonTest, TheLookFollowsCopiedAndHoverWithCopiedWinning)
{
    struct Case {
        bool copied;
        bool hovering;
        Color fill;
        Color border;
        bool normalShown;
        bool hoverShown;
        bool copiedShown;
    };
    // The order of the rows matters, as each starts from the look the previous one left. The last
    // repeats the second, but is reached from the copied look.
    const Case cases[] = {
        {false, false, kWhite20, kWhite19, true, false, false},
        {false, true, kWhite40, kWhite19, false, true, false},
        {true, false, Colors::highlightGreen(), Colors::highlightGreen(), false, false, true},
        {true, true, Colors::highlightGreen(), Colors::highlightGreen(), false, false, true},
        // Back from copied with the pointer still inside: the hover look returns.
        {false, true, kWhite40, kWhite19, false, true, false},
    };
    for (const auto& c : cases) {
        pointerInside(c.hovering);
        button->copied->connect(c.copied);
        settle();
        SCOPED_TRACE(testing::Message() << "copied " << c.copied << " hovering " << c.hovering);
        EXPECT_EQ(fill(), c.fill);
        EXPECT_EQ(border(), c.border);
        // A look counts as shown only at full opacity, so a fade left unfinished would fail the
        // check.
        const auto shown = [](const std::shared_ptr<kit::View>& view) {
            return !view->isHidden() && view->alphaValue() == 1;
        };
        EXPECT_EQ(shown(button->normalView()), c.normalShown);
        EXPECT_EQ(shown(button->hoverView()), c.hoverShown);
        EXPECT_EQ(shown(button->copiedView()), c.copiedShown);
    }
}

TEST_F(CopyPersonalMeetingButtonTest, PressingWhileCopiedKeepsTheGreenFill)
{
    button->copied->connect(true);
    settle();
    int clicks = 0;
    button->setAction([&](kit::Control&) { ++clicks; });
    bool greenWhilePressed = false;
    // The release is queued before the press is sent, because the press is handled through to its
    // release inside sendEvent(): the click is already counted when that call returns.
    kit::Application::shared().postEvent(event(kit::EventType::leftMouseUp, {100, 37}));
    // The pressed state is over by the time sendEvent() returns, so the fill has to be sampled
    // from this handler. It also runs on release, which the check on down() skips. If the button
    // never went down, the flag would stay false and the test would fail.
    button->down()->onChange(lifetimeForTest, [&] {
        if (button->down()->value())
            greenWhilePressed = fill() == Colors::highlightGreen();
    });
    window->sendEvent(event(kit::EventType::leftMouseDown, {100, 37}));
    EXPECT_TRUE(greenWhilePressed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fill(), Colors::highlightGreen());
}

TEST_F(CopyPersonalMeetingButtonTest, ANewMeetingIDWhileCopiedShowsWhenTheLookEnds)
{
    button->meetingID->connect(std::string("111 222 333"));
    button->copied->connect(true);
    settle();
    // The ID changes while the normal look is faded out, and that must not bring the look back
    // early.
    button->meetingID->connect(std::string("444 555 666"));
    EXPECT_EQ(button->normalView()->alphaValue(), 0) << "still faded out";
    button->copied->connect(false);
    settle();
    EXPECT_EQ(button->normalView()->alphaValue(), 1);
    // The new ID was kept through the copied look and needs no second connect() to appear.
    EXPECT_EQ(button->meetingIDLabel()->stringValue(), "444 555 666");
}
