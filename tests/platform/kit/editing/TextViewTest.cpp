/*
 * Exercises an editable text view from outside (typing attributes, links, caret, container
 * geometry, scrolling and drawing) and the detector that finds addresses in plain text. A shared
 * fixture puts a view in a key window; the tests drive it with window events, commands or direct
 * calls, then read back its text, attributes, selection or rectangles. Clicks start as character
 * indexes, become window points through the layout and the container origin, and go in through the
 * window's own dispatch. Caret timing depends on a clock that the test advances by hand. The
 * drawing test needs no window: it calls draw while a canvas exists and counts pixels.
 */
#include "platform/kit/editing/TextView.h"
#include "platform/foundation/Text.h"
#include "platform/kit/editing/LinkDetector.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/text/TextLayout.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

#include "tests/platform/kit/EventTestSupport.h"
#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;
using foundation::TextRange;

namespace {

// The key code is the same whatever the character, so only the string tells one typed event from
// another.
Event typed(const std::string& character)
{
    return Event::keyEvent(EventType::keyDown, KeyCode::a, character);
}

TextAttributes withFont(const Font& font)
{
    TextAttributes attributes;
    attributes.font = font;
    return attributes;
}

// The font stays unset, so text made with this carries the link and nothing else.
TextAttributes withLink(std::string link)
{
    TextAttributes attributes;
    attributes.link = std::move(link);
    return attributes;
}

class LinkDelegate final : public TextViewDelegate {
public:
    bool textViewClickedOnLink(TextView&, const std::string& link, std::size_t index) override
    {
        clicks.push_back(link + "@" + std::to_string(index));
        return true;
    }
    std::vector<std::string> clicks;
};

// A multi-line text view alone in a key window, first responder.
class TextViewTest : public EventTest {
protected:
    // Sets up the window and its view but does not ask for focus; tests that depend on focus call
    // makeFirstResponder themselves.
    TextViewTest()
    {
        window = Window::make(Rect(0, 0, 400, 300));
        window->orderFront();
        Application::shared().makeKey(*window);
        view = std::make_shared<TextView>(Rect(0, 0, 300, 200));
        window->contentView()->addSubview(view);
    }

    // The window point over the middle of a character of the view's text.
    Point pointOver(std::size_t index) const
    {
        // The layout's rectangle does not include the container origin, so the origin is added to
        // reach view coordinates before the conversion to the window's. Without it the point would
        // miss the character whenever the origin is not zero.
        Rect rect = view->textLayout().boundingRect({index, 1});
        Point origin = view->textContainerOrigin();
        return view->convertPointTo({rect.midX() + origin.x, rect.midY() + origin.y}, nullptr);
    }
    // Both points are in window coordinates. Different points make a press on one character and a
    // release on another, with no drag event between them.
    void click(Point down, Point up)
    {
        window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, down, 0, window));
        window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, up, 0, window));
    }

    std::shared_ptr<Window> window;
    // The fixture shares ownership with the view's superview, so a test can take the view out of
    // the window and put it elsewhere without destroying it.
    std::shared_ptr<TextView> view;
};

} // namespace

TEST_F(TextViewTest, TypedTextTakesTheTypingAttributesWhichFollowTheCaretButNeverExtendALink)
{
    const Font bold = Font::boldSystemFont(14);
    MutableAttributedString text("Hi ", withFont(bold));
    text.append("there", withFont(Font::systemFont(11)));
    text.append(" site", withLink("https://corvana.test"));
    view->setAttributedString(text);

    // Caret 2 lies after the "i" of "Hi ", inside the bold run, so the "!" lands at index 2 and
    // must be bold as well.
    view->setSelectedRange({2, 0});
    EXPECT_EQ(view->typingAttributes().font, bold) << "the character before the caret";
    view->insertText("!");
    EXPECT_EQ(view->attributedString().attributes(2).font, bold);
    EXPECT_EQ(view->string(), "Hi! there site");

    view->setSelectedRange({view->length(), 0});
    view->insertText("x");
    EXPECT_FALSE(view->attributedString().attributes(view->length() - 1).link) << "typing after a link";

    // Undo brings the attributes back with the characters.
    view->doCommand(commands::undo);
    // Only the "x" is taken back; the "!" typed earlier stays. The text is 14 characters long
    // again, so index 13 is the final "e" of "site", which must still have its link.
    EXPECT_EQ(view->string(), "Hi! there site");
    EXPECT_EQ(view->attributedString().attributes(13).link, "https://corvana.test");

    // Explicit typing attributes hold until the selection moves; the view's font fills what they omit.
    TextAttributes red;
    red.foregroundColor = Color::systemRed();
    view->setTypingAttributes(red);
    view->insertText("?");
    // The character is stored with just what the typing attributes held: a colour, and no font of
    // its own.
    const auto& typed = view->attributedString().attributes(view->length() - 1);
    EXPECT_EQ(typed.foregroundColor, Color::systemRed());
    EXPECT_FALSE(typed.font);

    // Font and colour of the view apply to the whole text.
    view->setFont(Font::systemFont(20));
    EXPECT_EQ(view->attributedString().attributes(0).font, Font::systemFont(20));
    EXPECT_EQ(view->typingAttributes().font, Font::systemFont(20));
}

TEST_F(TextViewTest, ClicksOnLinksReachTheDelegateAndLinksShowTheHand)
{
    LinkDelegate delegate;
    view->setDelegate(&delegate);
    view->setEditable(false);
    MutableAttributedString text("Open ", {});
    text.append("the notes", withLink("https://corvana.test/notes"));
    text.append(" now", {});
    view->setAttributedString(text);

    // "Open " fills indexes 0 to 4 and the link 5 to 13. Press and release fall on different
    // characters of the same link, which shows that the delegate is given the index of the
    // release, 8, not of the press, 6.
    click(pointOver(6), pointOver(8));
    EXPECT_EQ(delegate.clicks, (std::vector<std::string>{"https://corvana.test/notes@8"}));
    EXPECT_EQ(view->selectedRange(), (TextRange{view->length(), 0})) << "a link click does not select";

    delegate.clicks.clear();
    // Tried in both directions, since checking only the press or only the release would let one of
    // these two clicks through.
    click(pointOver(6), pointOver(1));
    click(pointOver(1), pointOver(6));
    EXPECT_TRUE(delegate.clicks.empty()) << "press and release must both be on the link";

    // The cursor rectangles are rebuilt after the text is set and before the mouse moves, so that
    // the moves meet areas that match the present links.
    window->resetCursorRects();
    window->sendEvent(Event::mouseEvent(EventType::mouseMoved, pointOver(7), 0, window));
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    window->sendEvent(Event::mouseEvent(EventType::mouseMoved, pointOver(1), 0, window));
    EXPECT_EQ(Cursor::current(), Cursor::iBeam());
    // The delegate is a local of this test while the view belongs to the fixture and outlives it,
    // so the view must let go of the pointer first.
    view->setDelegate(nullptr);
}

TEST(LinkDetectorTest, FindsWebAndMailAddressesWithoutTheirSurroundingPunctuation)
{
    struct Case {
        std::u16string text;
        std::vector<DetectedLink> links;
    } cases[] = {
        {u"see https://corvana.test/a?b=1.", {{{4, 26}, "https://corvana.test/a?b=1"}}},
        {u"(www.corvana.test)", {{{1, 16}, "http://www.corvana.test"}}},
        {u"https://en.wiki.test/A_(b)", {{{0, 26}, "https://en.wiki.test/A_(b)"}}},
        {u"mail bob@corvana.test, or not@", {{{5, 16}, "mailto:bob@corvana.test"}}},
        {u"two\nhttp://a.test http://b.test", {{{4, 13}, "http://a.test"}, {{18, 13}, "http://b.test"}}},
        {u"nothing here: a.b, http://, www.x, @x.y", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detectLinks(c.text), c.links) << foundation::Text::fromUtf16(c.text);
}

TEST_F(TextViewTest, TextCheckingDetectsLinksOnlyWhenOnAndEditable)
{
    view->setString("join at https://corvana.test/r/42 today");
    view->checkTextInDocument();
    EXPECT_FALSE(view->linkAt(10)) << "detection is off";

    view->setAutomaticLinkDetectionEnabled(true);
    view->setEditable(false);
    view->checkTextInDocument();
    EXPECT_FALSE(view->linkAt(10)) << "text checking leaves read-only text alone";

    // The chat's way: editing on, check, editing off.
    view->setEditable(true);
    view->checkTextInDocument();
    view->setEditable(false);
    TextRange range;
    // "join at " is 8 characters and the address 25, so the link covers 8 to 32. Index 10 is
    // inside it, and index 7, the space before it, is not.
    EXPECT_EQ(view->linkAt(10, &range), "https://corvana.test/r/42");
    EXPECT_EQ(range, (TextRange{8, 25}));
    EXPECT_FALSE(view->linkAt(7));
}

TEST_F(TextViewTest, TheCaretBlinksOnTheClockOnlyWhileEditingInTheKeyWindow)
{
    window->makeFirstResponder(view.get());
    clock.runUntilIdle();
    EXPECT_TRUE(view->isInsertionPointVisible());
    clock.advance(500);
    EXPECT_FALSE(view->isInsertionPointVisible());
    clock.advance(500);
    EXPECT_TRUE(view->isInsertionPointVisible());
    // This third half-period hides the caret again, so the key press below has a hidden caret to
    // bring back.
    clock.advance(500);
    view->keyDown(typed("a"));
    EXPECT_TRUE(view->isInsertionPointVisible()) << "typing shows the caret at once";
    clock.advance(400);
    EXPECT_TRUE(view->isInsertionPointVisible()) << "and restarts the period";

    auto other = Window::make(Rect(0, 0, 100, 100));
    other->orderFront();
    Application::shared().makeKey(*other);
    EXPECT_FALSE(view->isInsertionPointVisible());
    Application::shared().makeKey(*window);
    EXPECT_TRUE(view->isInsertionPointVisible());

    // The "a" typed above matters here: with no text, selecting all would leave an empty
    // selection.
    view->doCommand(commands::selectAll);
    EXPECT_FALSE(view->isInsertionPointVisible()) << "no caret over a selection";
    window->makeFirstResponder(nullptr);
    // The selection is emptied again so that it cannot be what hides the caret; the lost focus
    // must be.
    view->setSelectedRange({0, 0});
    EXPECT_FALSE(view->isInsertionPointVisible());
}

namespace {
// Places its text 10 points further right and down than the inset says.
class OffsetTextView final : public TextView {
public:
    using TextView::TextView;
    // Adds to the inherited origin instead of replacing it, so the inset still counts.
    Point textContainerOrigin() const override
    {
        Point origin = TextView::textContainerOrigin();
        return {origin.x + 10, origin.y + 10};
    }
};
} // namespace

TEST_F(TextViewTest, TheContainerFollowsTheWidthAndInsetAndAnOverriddenOriginMovesCaretsAndHits)
{
    view->setTextContainerInset({5, 4});
    view->setString("The quarterly planning meeting moves to the large room on the third floor");
    // The inset is taken off both sides: 300 - 2 × 5 = 290, and 140 once the view is 150 wide.
    EXPECT_EQ(view->textContainerSize().width, 290);
    const int wide = view->textLayout().lineCount();
    view->setFrameSize({150, 200});
    EXPECT_EQ(view->textContainerSize().width, 140);
    EXPECT_GT(view->textLayout().lineCount(), wide) << "narrower container, more lines";

    // With tracking left on, the width of 400 would give a container of 390 instead of 140.
    view->setWidthTracksTextView(false);
    view->setFrameSize({400, 200});
    EXPECT_EQ(view->textContainerSize().width, 140) << "a fixed container keeps its width";
    EXPECT_EQ(view->usedRect(), view->textLayout().usedRect());

    auto empty = std::make_shared<TextView>(Rect(0, 0, 100, 100));
    EXPECT_EQ(empty->usedRect().height(), empty->font().lineHeight()) << "an empty text is one line high";

    auto offset = std::make_shared<OffsetTextView>(Rect(0, 0, 200, 100));
    offset->setString("abc");
    auto plain = std::make_shared<TextView>(Rect(0, 0, 200, 100));
    plain->setString("abc");
    offset->setSelectedRange({1, 0});
    plain->setSelectedRange({1, 0});
    EXPECT_EQ(offset->insertionPointRect(), plain->insertionPointRect().offsetBy(10, 10));
    // A point just right of the caret that stands before "b", and 3 below its top. Moved by the
    // same 10 points as the text, it must hit the same index in the offset view.
    const Point overB{plain->insertionPointRect().minX() + 3, plain->insertionPointRect().minY() + 3};
    EXPECT_EQ(offset->characterIndexForPoint({overB.x + 10, overB.y + 10}),
              plain->characterIndexForPoint(overB));
}

TEST_F(TextViewTest, InAScrollViewTheViewGrowsWithItsTextAndKeepsTheCaretInView)
{
    view->removeFromSuperview();
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 300, 60));
    window->contentView()->addSubview(scroll);
    scroll->setDocumentView(view);
    // Asks for less than the 60 points of the scroll view, to show that the view overrides the
    // height it is given.
    view->setFrame(Rect(0, 0, 300, 10));
    EXPECT_EQ(view->frame().height(), 60) << "never shorter than the clip view";

    window->makeFirstResponder(view.get());
    // Each round ends with a line break, so the caret finishes on an empty thirteenth line, well
    // below the visible 60 points unless the view scrolls.
    for (int line = 0; line < 12; ++line) {
        view->insertText("line");
        view->doCommand(commands::insertNewline);
    }
    EXPECT_GT(view->frame().height(), 60);
    EXPECT_DOUBLE_EQ(view->frame().height(), std::ceil(view->usedRect().maxY()));
    Rect visible = scroll->documentVisibleRect();
    const Rect caret = view->insertionPointRect();
    // Both ends are tested one point inside the caret, so a caret flush with the edge of the
    // visible area counts as in view.
    EXPECT_TRUE(visible.contains({caret.minX(), caret.minY() + 1}) &&
                visible.contains({caret.minX(), caret.maxY() - 1}))
        << "caret " << view->insertionPointRect().minY() << " visible " << visible.minY() << "-"
        << visible.maxY();

    view->setString("");
    EXPECT_EQ(view->frame().height(), 60) << "it shrinks back with its text";
}

TEST(TextViewDrawingTest, LinksDrawUnderlinedInTheLinkColourAndAnEmptyViewDrawsItsPlaceholder)
{
    auto view = std::make_shared<TextView>(Rect(0, 0, 300, 40));
    MutableAttributedString text("Open ", {});
    text.append("the notes", withLink("https://corvana.test/notes"));
    text.append(" now", {});
    view->setAttributedString(text);
    auto ink = [&](const kit::testing::Canvas& canvas, Rect area, bool (*wanted)(const Color&)) {
        int count = 0;
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x)
                count += wanted(canvas.pixel(x, y)) ? 1 : 0;
        return count;
    };
    // Compares blue with red instead of looking for one exact colour: black or grey text has equal
    // channels and never counts, while smoothed edges of the link colour still can.
    auto blue = [](const Color& c) {
        return c.alphaComponent() > 0.5 && c.blueComponent() > c.redComponent() + 0.3;
    };
    {
        kit::testing::Canvas canvas(300, 40, kit::testing::Canvas::Origin::topLeft);
        view->draw(view->bounds());
        const Rect link = view->textLayout().boundingRect({5, 9});
        const Rect plain = view->textLayout().boundingRect({0, 4});
        EXPECT_GT(ink(canvas, link, blue), 20);
        EXPECT_EQ(ink(canvas, plain, blue), 0);
        // The underline: one row across (nearly) the whole link.
        int widest = 0;
        // Letters leave gaps along a row, so only an underline can fill 80 percent of one: a link
        // 60 points wide needs more than 48 blue pixels in a single row. The search runs from the
        // middle of the line to just below its box.
        for (int y = int(link.midY()); y < int(link.maxY()) + 2; ++y)
            widest = std::max(widest, ink(canvas, {link.minX(), CGFloat(y), link.width(), 1}, blue));
        EXPECT_GT(widest, int(link.width() * 0.8));
    }

    auto empty = std::make_shared<TextView>(Rect(0, 0, 300, 40));
    {
        // Each step has a canvas in a scope of its own, so ink from an earlier drawing is not
        // counted.
        kit::testing::Canvas canvas(300, 40, kit::testing::Canvas::Origin::topLeft);
        empty->draw(empty->bounds());
        EXPECT_EQ(canvas.inkBounds(), Rect::zero());
    }
    empty->setPlaceholderAttributedString(AttributedString("Type a message"));
    {
        kit::testing::Canvas canvas(300, 40, kit::testing::Canvas::Origin::topLeft);
        empty->draw(empty->bounds());
        EXPECT_FALSE(canvas.inkBounds().isEmpty()) << "the placeholder shows while empty";
    }
    empty->setString("x");
    {
        kit::testing::Canvas canvas(300, 40, kit::testing::Canvas::Origin::topLeft);
        empty->draw(empty->bounds());
        EXPECT_LT(canvas.inkBounds().width(), 12) << "only the text, no placeholder";
    }
}
