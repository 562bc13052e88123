#include "platform/kit/controls/Button.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Time.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/KeyCodes.h"

#include "tests/platform/kit/EventTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kit;

namespace {

class ButtonTest : public EventTest {
protected:
    ButtonTest()
    {
        window = Window::make(Rect(0, 0, 300, 200));
        window->orderFront();
    }

    // A press at `down` and a release at `up`, through the window and the tracking loop.
    void click(Point down, Point up)
    {
        Application::shared().postEvent(mouse(EventType::leftMouseUp, up, window));
        window->sendEvent(mouse(EventType::leftMouseDown, down));
    }

    std::shared_ptr<Button> add(std::shared_ptr<Button> button, Rect frame)
    {
        button->setFrame(frame);
        window->contentView()->addSubview(button);
        return button;
    }

    std::shared_ptr<Window> window;
};

Event keyDown(std::uint16_t code, std::string characters, std::uint64_t modifiers = 0)
{
    return Event::keyEvent(EventType::keyDown, code, std::move(characters), modifiers);
}

} // namespace

TEST_F(ButtonTest, AClickMovesTheStateAsTheTypeSaysAndSendsTheActionOnlyForAReleaseInside)
{
    struct Case {
        ButtonType type;
        bool allowsMixed;
        ControlStateValue before;
        Point release;
        ControlStateValue after;
        int actions;
    } cases[] = {
        {ButtonType::momentaryPushIn, false, ControlStateValue::off, {20, 20}, ControlStateValue::off, 1},
        {ButtonType::momentaryPushIn, false, ControlStateValue::off, {250, 150}, ControlStateValue::off, 0},
        {ButtonType::switchButton, false, ControlStateValue::off, {20, 20}, ControlStateValue::on, 1},
        {ButtonType::switchButton, false, ControlStateValue::on, {20, 20}, ControlStateValue::off, 1},
        {ButtonType::switchButton, false, ControlStateValue::on, {250, 150}, ControlStateValue::on, 0},
        {ButtonType::switchButton, true, ControlStateValue::on, {20, 20}, ControlStateValue::mixed, 1},
        {ButtonType::switchButton, true, ControlStateValue::mixed, {20, 20}, ControlStateValue::off, 1},
        {ButtonType::toggle, false, ControlStateValue::off, {20, 20}, ControlStateValue::on, 1},
        {ButtonType::radio, false, ControlStateValue::on, {20, 20}, ControlStateValue::on, 1},
    };
    for (const auto& c : cases) {
        int actions = 0;
        auto button = add(Button::withTitle("Mute", [&](Control&) { ++actions; }), Rect(10, 10, 100, 30));
        button->setButtonType(c.type);
        button->setAllowsMixedState(c.allowsMixed);
        button->setState(c.before);
        click({20, 20}, c.release);
        EXPECT_EQ(button->state(), c.after) << static_cast<int>(c.type) << " " << static_cast<int>(c.before);
        EXPECT_EQ(actions, c.actions) << static_cast<int>(c.type);
        EXPECT_FALSE(button->isHighlighted());
        button->removeFromSuperview();
    }
}

// A button that slides while it is pressed (a join control sliding into its row under the pointer):
// the pointer leaves or enters it by moving, not by the button moving under a still pointer.
TEST_F(ButtonTest, AButtonThatMovesUnderAStillPointerWhilePressedKeepsThePress)
{
    int actions = 0;
    auto button = add(Button::withTitle("Join", [&](Control&) { ++actions; }), Rect(10, 10, 100, 30));
    auto& queue = foundation::DispatchQueue::main();
    // Pressed near its right end; it moves left, past the pointer, before the release at the same place.
    auto slideThenRelease = [&](std::vector<Point> drags, Point release) {
        button->setFrame(Rect(10, 10, 100, 30));
        queue.async([&, drags, release] {
            button->setFrame(Rect(-60, 10, 100, 30));
            EXPECT_TRUE(button->isHighlighted()) << "still pressed while it moves";
            for (Point drag : drags)
                Application::shared().postEvent(mouse(EventType::leftMouseDragged, drag, window));
            Application::shared().postEvent(mouse(EventType::leftMouseUp, release, window));
        });
        window->sendEvent(mouse(EventType::leftMouseDown, {100, 20}));
        EXPECT_FALSE(button->isHighlighted());
    };

    slideThenRelease({}, {100, 20});
    EXPECT_EQ(actions, 1) << "released where it was pressed, the pointer never left the button";

    slideThenRelease({{100, 20}}, {100, 20});
    EXPECT_EQ(actions, 2) << "a drag that does not move the pointer keeps the press too";

    slideThenRelease({{101, 20}}, {101, 20});
    EXPECT_EQ(actions, 2) << "a pointer that moves is judged where the button is now";

    slideThenRelease({{250, 150}, {20, 20}}, {20, 20});
    EXPECT_EQ(actions, 3) << "dragged out and back onto the button where it is now";

    // Dragged out to cancel, then the button slides back under the still pointer: still cancelled.
    button->setFrame(Rect(10, 10, 100, 30));
    queue.async([&] {
        Application::shared().postEvent(mouse(EventType::leftMouseDragged, {150, 20}, window));
        queue.asyncAfter(0.05, [&] {
            button->setFrame(Rect(60, 10, 100, 30));
            Application::shared().postEvent(mouse(EventType::leftMouseUp, {150, 20}, window));
        });
    });
    window->sendEvent(mouse(EventType::leftMouseDown, {100, 20}));
    EXPECT_EQ(actions, 3) << "the pointer left the button; the button coming back under it is no press";
    EXPECT_FALSE(button->isHighlighted());
    clock.runUntilIdle();
}

TEST_F(ButtonTest, DisabledButtonsIgnoreClicksAndPerformClickAndClicksOnSubviewsReachTheButton)
{
    int actions = 0;
    auto button = add(Button::withTitle("Leave", [&](Control&) { ++actions; }), Rect(10, 10, 100, 30));
    auto badge = std::make_shared<View>(Rect(80, 5, 15, 15));
    button->addSubview(badge);
    click({95, 20}, {95, 20});
    EXPECT_EQ(actions, 1) << "a press on the badge is the button's";

    button->setEnabled(false);
    click({20, 20}, {20, 20});
    button->performClick();
    EXPECT_FALSE(button->sendAction());
    EXPECT_EQ(actions, 1);

    button->setEnabled(true);
    button->performClick();
    EXPECT_EQ(actions, 2);
    clock.runUntilIdle();
}

TEST_F(ButtonTest, ATargetIsHeldWeaklyAndANamedActionTravelsTheResponderChain)
{
    struct Target {
        int calls = 0;
        void pressed(Control&) { ++calls; }
    };
    auto target = std::make_shared<Target>();
    auto button = add(Button::withTitle("Start"), Rect(10, 10, 100, 30));
    button->setTarget(target, &Target::pressed);
    button->performClick();
    EXPECT_EQ(target->calls, 1);
    std::weak_ptr<Target> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired());
    button->performClick(); // nothing left to call

    button->setActionName("nobodyHasThis:");
    EXPECT_FALSE(button->sendAction()) << "no responder performs it";
}

TEST_F(ButtonTest, KeyEquivalentsClickEnabledVisibleButtonsWithExactlyTheirModifiers)
{
    auto& app = Application::shared();
    app.makeKey(*window);
    struct Case {
        std::string equivalent;
        std::uint64_t mask;
        Event key;
        bool enabled;
        bool hidden;
        int actions;
    } cases[] = {
        {"\r", 0, keyDown(KeyCode::returnKey, "\r"), true, false, 1},
        {"\r", 0, keyDown(KeyCode::returnKey, "\r", modifierCommand), true, false, 0},
        {"s", modifierCommand, keyDown(KeyCode::s, "s", modifierCommand), true, false, 1},
        {"s", modifierCommand, keyDown(KeyCode::s, "s"), true, false, 0},
        {"S", modifierCommand, keyDown(KeyCode::s, "S", modifierCommand | modifierShift), true, false, 1},
        {"S", modifierCommand, keyDown(KeyCode::s, "s", modifierCommand), true, false, 0},
        {"\x1b", 0, keyDown(KeyCode::escape, "\x1b"), true, false, 1},
        {"\r", 0, keyDown(KeyCode::returnKey, "\r"), false, false, 0},
        {"\r", 0, keyDown(KeyCode::returnKey, "\r"), true, true, 0},
    };
    for (const auto& c : cases) {
        int actions = 0;
        auto button = add(Button::withTitle("OK", [&](Control&) { ++actions; }), Rect(10, 10, 100, 30));
        button->setKeyEquivalent(c.equivalent);
        button->setKeyEquivalentModifierMask(c.mask);
        button->setEnabled(c.enabled);
        button->setHidden(c.hidden);
        window->sendEvent(c.key);
        EXPECT_EQ(actions, c.actions) << c.equivalent << " " << c.key.characters();
        button->removeFromSuperview();
    }
}

TEST_F(ButtonTest, RadioButtonsOfOneGroupTurnEachOtherOffAndStateFromCodeSendsNothing)
{
    std::vector<std::string> sent;
    auto radio = [&](const std::string& title, const std::string& group, Rect frame) {
        auto button = Button::radioButton(title, [&sent, title](Control&) { sent.push_back(title); });
        button->setAction([&sent, title](Control&) { sent.push_back(title); }, group);
        return add(button, frame);
    };
    auto low = radio("Low", "quality", Rect(10, 10, 80, 20));
    auto high = radio("High", "quality", Rect(10, 40, 80, 20));
    auto other = radio("Other", "layout", Rect(10, 70, 80, 20));
    other->setState(ControlStateValue::on);

    click({20, 20}, {20, 20});
    EXPECT_EQ(low->state(), ControlStateValue::on);
    click({20, 50}, {20, 50});
    EXPECT_EQ(high->state(), ControlStateValue::on);
    EXPECT_EQ(low->state(), ControlStateValue::off);
    EXPECT_EQ(other->state(), ControlStateValue::on) << "another action is another group";
    EXPECT_EQ(sent, (std::vector<std::string>{"Low", "High"}));

    low->setState(ControlStateValue::on);
    EXPECT_EQ(high->state(), ControlStateValue::off);
    EXPECT_EQ(sent.size(), 2u) << "state set from code sends no action";
}

TEST(ButtonCellTest, ImagePositionsPlaceTheImageAndTheTitleApart)
{
    auto button = Button::withTitle("Share screen");
    button->setImage(std::make_shared<Image>(Size{16, 16}));
    button->setImageScaling(ImageScaling::scaleNone);
    Rect bounds{0, 0, 200, 60};
    button->setFrame(bounds);
    const ButtonCell& cell = button->cell();
    struct Case {
        ImagePosition position;
        bool (*placed)(const Rect& image, const Rect& title);
    } cases[] = {
        {ImagePosition::imageLeft, [](const Rect& i, const Rect& t) { return i.maxX() <= t.minX(); }},
        {ImagePosition::imageRight, [](const Rect& i, const Rect& t) { return t.maxX() <= i.minX(); }},
        {ImagePosition::imageAbove, [](const Rect& i, const Rect& t) { return i.maxY() <= t.minY(); }},
        {ImagePosition::imageBelow, [](const Rect& i, const Rect& t) { return t.maxY() <= i.minY(); }},
        {ImagePosition::imageOverlaps, [](const Rect& i, const Rect& t) { return t.contains(i.mid()); }},
        {ImagePosition::imageOnly, [](const Rect& i, const Rect& t) { return t.isEmpty() && !i.isEmpty(); }},
        {ImagePosition::noImage, [](const Rect& i, const Rect& t) { return i.isEmpty() && !t.isEmpty(); }},
    };
    for (const auto& c : cases) {
        button->setImagePosition(c.position);
        Rect image = cell.imageRect(bounds, *button);
        Rect title = cell.titleRect(bounds, *button);
        EXPECT_TRUE(c.placed(image, title)) << static_cast<int>(c.position);
        if (!image.isEmpty()) {
            EXPECT_EQ(image.size, (Size{16, 16}));
        }
    }
    // The intrinsic size grows with the image beside or above the title.
    button->setImagePosition(ImagePosition::noImage);
    Size plain = button->intrinsicContentSize();
    button->setImagePosition(ImagePosition::imageLeft);
    EXPECT_EQ(button->intrinsicContentSize().width, plain.width + 16 + ButtonCell::kImageTitleSpacing);
    button->setImagePosition(ImagePosition::imageAbove);
    EXPECT_GT(button->intrinsicContentSize().height, plain.height);
}

TEST(ButtonCellTest, AReplacedCellDrawsTheButton)
{
    struct CountingCell : ButtonCell {
        int* titles;
        explicit CountingCell(int* count)
            : titles(count)
        {
        }
        Rect drawTitle(const AttributedString& title, const Rect& frame, Button& button) override
        {
            ++*titles;
            return ButtonCell::drawTitle(title, frame, button);
        }
    };
    int titles = 0;
    auto button = Button::withTitle("Record");
    button->setButtonType(ButtonType::toggle);
    button->setAlternateTitle("Stop");
    button->setCell(std::make_unique<CountingCell>(&titles));
    button->draw(button->bounds());
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(button->displayedTitle().string(), "Record");
    button->performClick();
    EXPECT_EQ(button->displayedTitle().string(), "Stop") << "a toggle shows its alternate title while on";
}

TEST_F(ButtonTest, AContinuousButtonActsWhileHeldInsideOnTheClockAndItsCellHearsEveryHighlight)
{
    struct HighlightCell : ButtonCell {
        std::vector<bool>* seen;
        explicit HighlightCell(std::vector<bool>* log)
            : seen(log)
        {
        }
        void highlight(bool flag, const Rect& frame, Button& button) override
        {
            seen->push_back(flag);
            ButtonCell::highlight(flag, frame, button);
        }
    };
    std::vector<double> sent;
    const auto start = foundation::monotonicNow();
    auto button = add(
        Button::withTitle("+",
                          [&](Control&) {
                              sent.push_back(foundation::toTimeInterval(foundation::monotonicNow() - start));
                          }),
        Rect(10, 10, 100, 30));
    std::vector<bool> highlights;
    button->setCell(std::make_unique<HighlightCell>(&highlights));
    button->setContinuous(true);
    button->setPeriodicDelay(0.4, 0.1);
    // Held for 0.65 s, dragged out from 0.45 s to 0.55 s, released inside.
    auto& queue = foundation::DispatchQueue::main();
    queue.asyncAfter(0.45, [&] {
        Application::shared().postEvent(mouse(EventType::leftMouseDragged, {250, 150}, window));
    });
    queue.asyncAfter(0.55, [&] {
        Application::shared().postEvent(mouse(EventType::leftMouseDragged, {20, 20}, window));
    });
    queue.asyncAfter(0.65, [&] {
        Application::shared().postEvent(mouse(EventType::leftMouseUp, {20, 20}, window));
    });
    window->sendEvent(mouse(EventType::leftMouseDown, {20, 20}));
    ASSERT_EQ(sent.size(), 3u) << "at 0.4 s, not at 0.5 s while outside, at 0.6 s, then the click";
    EXPECT_NEAR(sent[0], 0.4, 0.02);
    EXPECT_NEAR(sent[1], 0.6, 0.02);
    EXPECT_NEAR(sent[2], 0.65, 0.02);
    EXPECT_EQ(highlights, (std::vector<bool>{true, false, true, false}));

    clock.advance(1000);
    EXPECT_EQ(sent.size(), 3u) << "nothing after the release";
    button->performClick();
    EXPECT_EQ(highlights.size(), 6u) << "performClick highlights for the moment";
}

// A button measured once and then changed measures as a button that had the change from the start.
TEST(ButtonCellTest, AMeasuredButtonMeasuresAgainAfterEveryChangeOfItsTitle)
{
    const struct {
        const char* change;
        std::function<void(Button&)> apply;
    } changes[] = {
        {"title", [](Button& b) { b.setTitle("Join with computer audio"); }},
        {"font", [](Button& b) { b.setFont(Font::requiredNamed("ProximaNova-Semibold", 24)); }},
        {"attributed title",
         [](Button& b) {
             TextAttributes big;
             big.font = Font::requiredNamed("ProximaNova-Bold", 22);
             b.setAttributedTitle(AttributedString("Record", big));
         }},
        {"alternate title while on",
         [](Button& b) {
             b.setButtonType(ButtonType::toggle);
             b.setAlternateTitle("Stop recording and save it");
             b.setState(ControlStateValue::on);
         }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        auto measured = Button::withTitle("Record");
        const Size before = measured->intrinsicContentSize();
        apply(*measured);
        auto fresh = Button::withTitle("Record");
        apply(*fresh);
        EXPECT_NE(fresh->intrinsicContentSize(), before) << "the change must show in the size";
        EXPECT_EQ(measured->intrinsicContentSize(), fresh->intrinsicContentSize());
    }
}
