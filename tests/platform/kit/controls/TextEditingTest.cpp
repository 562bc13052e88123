#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/NumberFormatter.h"
#include "platform/kit/controls/SecureTextField.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/controls/TextFieldCell.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/text/TextLayout.h"

#include "tests/platform/kit/EventTestSupport.h"
#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace kit;
using foundation::TextRange;

namespace {

Event key(std::uint16_t code, std::string characters = {}, std::uint64_t modifiers = 0)
{
    return Event::keyEvent(EventType::keyDown, code, std::move(characters), modifiers);
}
Event typed(const std::string& character)
{
    return key(KeyCode::a, character);
}
Event shortcut(const std::string& letter, std::uint64_t extra = 0)
{
    return Event::keyEvent(EventType::keyDown, KeyCode::a, letter, modifierCommand | extra, nullptr, false,
                           letter);
}

constexpr std::uint64_t shift = modifierShift;
constexpr std::uint64_t option = modifierOption;
constexpr std::uint64_t command = modifierCommand;

} // namespace

TEST(TextViewEditingTest, KeySequencesGiveTheExpectedTextAndSelection)
{
    struct Case {
        const char* name;
        std::string start;
        TextRange selection;
        std::vector<Event> keys;
        std::string text;
        TextRange expected;
    } cases[] = {
        {"typing replaces the selection", "hello", {0, 5}, {typed("h"), typed("i")}, "hi", {2, 0}},
        {"backspace", "hello", {5, 0}, {key(KeyCode::deleteKey)}, "hell", {4, 0}},
        {"backspace at the start", "hello", {0, 0}, {key(KeyCode::deleteKey)}, "hello", {0, 0}},
        {"forward delete", "hello", {1, 0}, {key(KeyCode::forwardDelete)}, "hllo", {1, 0}},
        {"word backspace",
         "join the call",
         {13, 0},
         {key(KeyCode::deleteKey, {}, option)},
         "join the ",
         {9, 0}},
        {"word forward delete",
         "join the call",
         {4, 0},
         {key(KeyCode::forwardDelete, {}, option)},
         "join call",
         {4, 0}},
        {"shift extends left",
         "hello",
         {5, 0},
         {key(KeyCode::leftArrow, {}, shift), key(KeyCode::leftArrow, {}, shift)},
         "hello",
         {3, 2}},
        {"shift extends then shrinks",
         "hello",
         {2, 0},
         {key(KeyCode::rightArrow, {}, shift), key(KeyCode::rightArrow, {}, shift),
          key(KeyCode::leftArrow, {}, shift)},
         "hello",
         {2, 1}},
        {"left collapses a selection to its start",
         "hello",
         {1, 3},
         {key(KeyCode::leftArrow)},
         "hello",
         {1, 0}},
        {"word moves",
         "join the call",
         {0, 0},
         {key(KeyCode::rightArrow, {}, option), key(KeyCode::rightArrow, {}, option)},
         "join the call",
         {8, 0}},
        {"word extension back",
         "join the call",
         {13, 0},
         {key(KeyCode::leftArrow, {}, option | shift)},
         "join the call",
         {9, 4}},
        {"home and shift-end",
         "hello",
         {3, 0},
         {key(KeyCode::home), key(KeyCode::end, {}, shift)},
         "hello",
         {0, 5}},
        {"command-left to the start",
         "hello",
         {3, 0},
         {key(KeyCode::leftArrow, {}, command)},
         "hello",
         {0, 0}},
        {"select all then type", "hello", {2, 0}, {shortcut("a"), typed("x")}, "x", {1, 0}},
        {"up and down in a field go to the ends", "hello", {2, 0}, {key(KeyCode::upArrow)}, "hello", {0, 0}},
        {"a surrogate pair is one character",
         "a\xF0\x9F\x98\x80",
         {3, 0},
         {key(KeyCode::deleteKey)},
         "a",
         {1, 0}},
        {"undo a typing run at once", "ab", {2, 0}, {typed("c"), typed("d"), shortcut("z")}, "ab", {2, 0}},
        {"redo", "ab", {2, 0}, {typed("c"), shortcut("z"), shortcut("z", shift)}, "abc", {3, 0}},
        {"a move ends the typing run",
         "ab",
         {2, 0},
         {typed("c"), key(KeyCode::leftArrow), key(KeyCode::rightArrow), typed("d"), shortcut("z")},
         "abc",
         {3, 0}},
    };
    for (const auto& c : cases) {
        auto editor = TextView::makeFieldEditor();
        editor->setFrame(Rect(0, 0, 200, 20));
        editor->setString(c.start);
        editor->setSelectedRange(c.selection);
        for (const auto& event : c.keys)
            editor->keyDown(event);
        EXPECT_EQ(editor->string(), c.text) << c.name;
        EXPECT_EQ(editor->selectedRange(), c.expected) << c.name;
    }
}

TEST(TextViewEditingTest, CutCopyPasteGoThroughThePasteboardAndSecureTextNeverLeaves)
{
    auto pasteboard = foundation::Pasteboard::general();
    auto editor = TextView::makeFieldEditor();
    editor->setString("room 42");
    editor->setSelectedRange({5, 2});
    editor->doCommand(commands::copy);
    EXPECT_EQ(pasteboard->string(), "42");
    editor->doCommand(commands::cut);
    EXPECT_EQ(editor->string(), "room ");

    // A pasted newline reaches a one-line field's text as it is.
    pasteboard->clearContents();
    pasteboard->setString("line one\nline two");
    editor->doCommand(commands::paste);
    EXPECT_EQ(editor->string(), "room line one\nline two");
    editor->doCommand(commands::undo);
    EXPECT_EQ(editor->string(), "room ");

    auto secure = TextView::makeFieldEditor();
    secure->setSecure(true);
    secure->setString("hunter2");
    secure->doCommand(commands::selectAll);
    pasteboard->clearContents();
    pasteboard->setString("untouched");
    EXPECT_FALSE(secure->doCommand(commands::copy));
    EXPECT_FALSE(secure->doCommand(commands::cut));
    EXPECT_EQ(pasteboard->string(), "untouched");
    EXPECT_EQ(secure->string(), "hunter2");
    EXPECT_EQ(secure->description().find("hunter2"), std::string::npos);
    // Its layout shows bullets, one per character, so carets still line up.
    EXPECT_EQ(secure->textLayout().rects({0, 7}).size(), 1u);
}

TEST(TextViewEditingTest, MarkedTextIsReplacedWhileComposingAndCommittedByInsertText)
{
    auto editor = TextView::makeFieldEditor();
    editor->setString("say ");
    editor->setMarkedText("ni", {2, 0});
    EXPECT_TRUE(editor->hasMarkedText());
    EXPECT_EQ(editor->markedRange(), (TextRange{4, 2}));
    editor->setMarkedText("nih", {3, 0});
    EXPECT_EQ(editor->string(), "say nih");
    editor->insertText("\xE4\xBD\xA0");
    EXPECT_EQ(editor->string(), "say \xE4\xBD\xA0");
    EXPECT_FALSE(editor->hasMarkedText());
    EXPECT_EQ(editor->selectedRange(), (TextRange{5, 0}));

    editor->setMarkedText("ab", {2, 0});
    editor->unmarkText();
    EXPECT_FALSE(editor->hasMarkedText());
    EXPECT_EQ(editor->string(), "say \xE4\xBD\xA0"
                                "ab");

    // Out-of-range selections clamp.
    editor->setSelectedRange({40, 10});
    EXPECT_EQ(editor->selectedRange(), (TextRange{editor->length(), 0}));
}

TEST(TextViewEditingTest, CaretsAndHitTestsAgreeWithTheLayout)
{
    auto editor = TextView::makeFieldEditor();
    editor->setFrame(Rect(0, 0, 400, 20));
    editor->setString("Meeting notes");
    const TextLayout& layout = editor->textLayout();
    for (std::size_t index : {1u, 7u, 13u}) {
        editor->setSelectedRange({index, 0});
        Rect before = layout.boundingRect({index - 1, 1});
        EXPECT_DOUBLE_EQ(editor->insertionPointRect().minX(), before.maxX()) << index;
        EXPECT_EQ(editor->characterIndexForPoint({before.maxX() - 0.5, 5}), index) << index;
    }
}

TEST(TextViewEditingTest, UpAndDownInMultiLineTextKeepTheColumnAndStopAtTheEnds)
{
    auto view = std::make_shared<TextView>(Rect(0, 0, 300, 200));
    view->setString("meeting\nmeeting\nmeet"); // same glyphs above and below: the column is exact
    struct Case {
        std::size_t from;
        std::vector<Event> keys;
        TextRange expected;
    } cases[] = {
        {11, {key(KeyCode::upArrow)}, {3, 0}},
        {3, {key(KeyCode::downArrow)}, {11, 0}},
        {3, {key(KeyCode::downArrow), key(KeyCode::downArrow)}, {19, 0}},
        {3, {key(KeyCode::upArrow)}, {0, 0}},
        {18, {key(KeyCode::downArrow)}, {20, 0}},
        {3, {key(KeyCode::downArrow, {}, shift)}, {3, 8}},
    };
    for (const auto& c : cases) {
        view->setSelectedRange({c.from, 0});
        for (const auto& event : c.keys)
            view->keyDown(event);
        EXPECT_EQ(view->selectedRange(), c.expected) << c.from;
    }
}

TEST(TextViewEditingTest, TheFieldEditorScrollsLongTextSidewaysToKeepTheCaretInView)
{
    auto editor = TextView::makeFieldEditor();
    editor->setFrame(Rect(0, 0, 60, 20));
    editor->setString("a long meeting title that does not fit");
    EXPECT_GT(editor->horizontalScrollOffset(), 0);
    Rect caret = editor->insertionPointRect();
    EXPECT_LE(caret.maxX(), 60);
    EXPECT_GE(caret.minX(), 0);
    editor->doCommand(commands::moveToBeginningOfLine);
    EXPECT_EQ(editor->horizontalScrollOffset(), 0);
}

namespace {

class FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(std::vector<std::string>& log)
        : log(log)
    {
    }
    void controlTextDidBeginEditing(const foundation::Notification& n) override { note("begin", n); }
    void controlTextDidChange(const foundation::Notification& n) override
    {
        note("change", n);
        if (onChange)
            onChange(*n.objectAs<TextField>());
    }
    void controlTextDidEndEditing(const foundation::Notification& n) override
    {
        const int* movement = n.userInfoValue<int>("NSTextMovement");
        note("end:" + std::to_string(movement ? *movement : -1), n);
    }
    bool control(Control&, TextView&, std::string_view command) override
    {
        log.push_back("command " + std::string(command));
        return swallowed.count(std::string(command)) > 0;
    }
    void note(const std::string& what, const foundation::Notification& n)
    {
        auto field = n.objectAs<TextField>();
        log.push_back(what + " " + (field ? field->identifier() : "?"));
    }
    std::vector<std::string>& log;
    std::set<std::string> swallowed;
    std::function<void(TextField&)> onChange;
};

class TextFieldEditingTest : public EventTest {
protected:
    TextFieldEditingTest()
        : delegate(log)
    {
        window = Window::make(Rect(0, 0, 300, 200));
        window->orderFront();
        Application::shared().makeKey(*window);
        first = addField("first", Rect(10, 150, 200, 22));
        second = addField("second", Rect(10, 110, 200, 22));
    }

    std::shared_ptr<TextField> addField(const std::string& name, Rect frame,
                                        std::shared_ptr<TextField> field = nullptr)
    {
        if (!field)
            field = std::make_shared<TextField>(frame);
        field->setFrame(frame);
        field->setEditable(true);
        field->setSelectable(true);
        field->setIdentifier(name);
        field->setDelegate(&delegate);
        window->contentView()->addSubview(field);
        return field;
    }

    void type(const std::string& text)
    {
        for (char c : text)
            window->sendEvent(typed(std::string(1, c)));
    }

    FieldDelegate delegate;
    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> first;
    std::shared_ptr<TextField> second;
};

} // namespace

TEST_F(TextFieldEditingTest, TheFieldEditorBecomesFirstResponderAndTheDelegateHearsBeginChangeEndInOrder)
{
    first->setStringValue("old");
    ASSERT_TRUE(window->makeFirstResponder(first.get()));
    TextView* editor = first->currentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window->firstResponder(), editor);
    EXPECT_EQ(window->fieldEditorClient(), first.get());
    EXPECT_EQ(editor->selectedRange(), (TextRange{0, 3})) << "focus selects the text";
    EXPECT_TRUE(log.empty()) << "focus alone is no editing";

    type("ab");
    EXPECT_EQ(first->stringValue(), "ab");
    window->sendEvent(key(KeyCode::tab, "\t"));
    EXPECT_EQ(window->firstResponder(), second->currentEditor());
    EXPECT_EQ(first->currentEditor(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"begin first", "change first", "change first",
                                             "command insertTab:", "end:17 first"}));

    log.clear();
    window->sendEvent(key(KeyCode::tab, "\t", shift));
    EXPECT_EQ(window->firstResponder(), first->currentEditor());
    EXPECT_EQ(log, (std::vector<std::string>{"command insertBacktab:"})) << "no edit, no end";
}

TEST_F(TextFieldEditingTest, ReturnEndsEditingSendsTheActionThenReachesTheDefaultButton)
{
    first->setAction([&](Control&) { log.push_back("field action"); });
    auto button = Button::withTitle("Join", [&](Control&) { log.push_back("button"); });
    button->setKeyEquivalent("\r");
    button->setFrame(Rect(10, 10, 80, 30));
    window->contentView()->addSubview(button);
    window->makeFirstResponder(first.get());
    type("x");
    log.clear();
    window->sendEvent(key(KeyCode::returnKey, "\r"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"command insertNewline:", "end:16 first", "field action", "button"}));
    EXPECT_EQ(window->firstResponder(), first->currentEditor()) << "the field stays in focus";
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{0, 1}));

    // A delegate that swallows the command keeps editing going and the button untouched.
    log.clear();
    delegate.swallowed = {"insertNewline:", "cancelOperation:", "moveUp:"};
    window->sendEvent(key(KeyCode::returnKey, "\r"));
    window->sendEvent(key(KeyCode::escape, "\x1b"));
    first->currentEditor()->setSelectedRange({1, 0});
    window->sendEvent(key(KeyCode::upArrow));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "command insertNewline:", "command cancelOperation:", "command moveUp:"}));
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{1, 0}));
}

TEST_F(TextFieldEditingTest, SettingTheStringWhileTheUserTypesCarriesEditingOnFromTheNewText)
{
    // A field that keeps only digits, rewriting itself from inside the change notification.
    delegate.onChange = [](TextField& field) {
        std::string digits;
        for (char c : field.stringValue())
            if (c >= '0' && c <= '9')
                digits += c;
        field.setStringValue(digits);
    };
    window->makeFirstResponder(first.get());
    type("1a2b3");
    EXPECT_EQ(first->stringValue(), "123");
    EXPECT_EQ(first->currentEditor()->string(), "123");
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{3, 0}));
}

TEST_F(TextFieldEditingTest, ClicksPlaceTheCaretDragsSelectAndDoubleAndTripleClicksTakeWordsAndAll)
{
    first->setStringValue("join the call");
    const TextLayout& layout = first->textLayout();
    Rect field = first->frame();
    Rect title = first->titleRect(first->bounds());
    auto at = [&](std::size_t index) {
        Rect glyph = layout.boundingRect({index, 1});
        // Window coordinates: the window is unflipped, the field flipped.
        return Point{field.minX() + title.minX() + glyph.minX() + 1, field.midY()};
    };
    window->sendEvent(mouse(EventType::leftMouseDown, at(5)));
    ASSERT_NE(first->currentEditor(), nullptr);
    window->sendEvent(mouse(EventType::leftMouseDragged, at(8)));
    window->sendEvent(mouse(EventType::leftMouseUp, at(8)));
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{5, 3}));

    window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, at(10), 0, nullptr, 2));
    window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, at(10), 0, nullptr, 2));
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{9, 4}));
    window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, at(10), 0, nullptr, 3));
    window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, at(10), 0, nullptr, 3));
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{0, 13}));
}

TEST_F(TextFieldEditingTest, ANumberFormatterVetoesEditsAndKeepsEditingUntilTheNumberIsInRange)
{
    auto formatter = std::make_shared<NumberFormatter>();
    formatter->setMinimum(10);
    formatter->setMaximum(500);
    first->setFormatter(formatter);
    window->makeFirstResponder(first.get());
    type("1x5");
    EXPECT_EQ(first->stringValue(), "15");
    type("00");
    EXPECT_EQ(first->stringValue(), "150") << "1500 is above the maximum";

    first->currentEditor()->doCommand(commands::selectAll);
    type("7");
    window->sendEvent(key(KeyCode::tab, "\t"));
    EXPECT_NE(first->currentEditor(), nullptr) << "7 is below the minimum: editing goes on";
    EXPECT_EQ(window->firstResponder(), first->currentEditor());
}

TEST(NumberFormatterTest, PartialAndFinalStrings)
{
    NumberFormatter integers;
    integers.setMinimum(0);
    integers.setMaximum(100);
    NumberFormatter floats;
    floats.setAllowsFloats(true);
    floats.setMinimum(-5);
    struct Case {
        const NumberFormatter& formatter;
        std::string text;
        bool partial;
        bool final;
    } cases[] = {
        {integers, "", true, false},   {integers, "42", true, true},    {integers, "101", false, false},
        {integers, "-", false, false}, {integers, "4.5", false, false}, {integers, "12a", false, false},
        {floats, "-", true, false},    {floats, "2.", true, true},      {floats, "2.5", true, true},
        {floats, "-6", true, false},   {floats, "1.2.3", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.formatter.isPartialStringValid(c.text, nullptr), c.partial) << c.text;
        EXPECT_EQ(c.formatter.isFinalStringValid(c.text, nullptr), c.final) << c.text;
    }
    EXPECT_EQ(integers.stringFromNumber(15), "15");
    EXPECT_EQ(floats.stringFromNumber(2.5), "2.5");
}

TEST_F(TextFieldEditingTest, ASecureFieldEditsThroughASecureEditorThatRefusesToCopy)
{
    auto password = addField("password", Rect(10, 70, 200, 22), std::make_shared<SecureTextField>());
    window->makeFirstResponder(password.get());
    type("s3cret");
    EXPECT_EQ(password->stringValue(), "s3cret");
    ASSERT_NE(password->currentEditor(), nullptr);
    EXPECT_TRUE(password->currentEditor()->isSecure());
    auto pasteboard = foundation::Pasteboard::general();
    pasteboard->clearContents();
    window->sendEvent(shortcut("a"));
    window->sendEvent(shortcut("c"));
    EXPECT_FALSE(pasteboard->string().has_value());
    EXPECT_EQ(password->description().find("s3cret"), std::string::npos);
    EXPECT_EQ(password->currentEditor()->description().find("s3cret"), std::string::npos);

    // The editor, shared by the window, is not secure for the next plain field.
    window->makeFirstResponder(first.get());
    EXPECT_FALSE(first->currentEditor()->isSecure());
}

namespace {
// Insets its text as the chat input's cell does, and counts its drawing.
class InsetCell final : public TextFieldCell {
public:
    static constexpr CGFloat kX = 8, kY = 4;
    Rect titleRect(const Rect& bounds, const TextField& field) const override
    {
        return TextFieldCell::titleRect(bounds.insetBy(kX, kY), field);
    }
    Size cellSize(const Rect& bounds, const TextField& field) const override
    {
        Size size = TextFieldCell::cellSize(bounds.insetBy(kX, kY), field);
        return {size.width + 2 * kX, size.height + 2 * kY};
    }
    void drawInterior(const Rect& frame, TextField& field) override
    {
        ++drawn;
        TextFieldCell::drawInterior(frame, field);
    }
    int drawn = 0;
};
} // namespace

TEST_F(TextFieldEditingTest, AReplacedCellPlacesMeasuresDrawsAndEditsTheText)
{
    first->setStringValue("Hello team");
    const Size plain = first->intrinsicContentSize();
    auto cell = std::make_unique<InsetCell>();
    InsetCell* inset = cell.get();
    first->setCell(std::move(cell));
    EXPECT_EQ(first->intrinsicContentSize().width, plain.width + 2 * InsetCell::kX);
    EXPECT_EQ(first->intrinsicContentSize().height, plain.height + 2 * InsetCell::kY);
    {
        kit::testing::Canvas canvas(200, 22, kit::testing::Canvas::Origin::topLeft);
        first->draw(first->bounds());
    }
    EXPECT_EQ(inset->drawn, 1);

    ASSERT_TRUE(window->makeFirstResponder(first.get()));
    TextView* editor = first->currentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->frame(), first->titleRect(first->bounds())) << "the editor sits over the cell's text";
    EXPECT_EQ(editor->frame().minX(), InsetCell::kX + TextField::kHorizontalPadding);
    EXPECT_EQ(editor->selectedRange(), (TextRange{0, 10}));

    // Editing from a press puts the caret under it instead.
    const Rect e = editor->textLayout().boundingRect({4, 1});
    const Point inEditor{e.maxX() - 0.5, e.midY()};
    const Point inWindow = editor->convertPointTo(inEditor, nullptr);
    const Event press = Event::mouseEvent(EventType::leftMouseDown, inWindow, 0, window);
    first->cell().edit(first->bounds(), *first, *editor, editor->delegate(), &press);
    EXPECT_EQ(editor->selectedRange(), (TextRange{5, 0}));
}
