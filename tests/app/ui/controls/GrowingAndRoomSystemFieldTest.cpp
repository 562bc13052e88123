/*
 * Drives two kinds of text field through a real window: one that grows in height with its text,
 * and a small box whose character is selected on a click. The fields of a window take turns with
 * one shared editor, so a field needs the focus before its currentEditor can be used. The tests
 * therefore also check that one field's text and wrapping do not leak into another.
 */
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/controls/RoomSystemTextField.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/text/TextLayout.h"

#include "tests/app/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

using namespace app;
using foundation::TextRange;

namespace {

struct GrowingTextFieldTest : ControlTest {
    std::shared_ptr<GrowingTextField> chat = GrowingTextField::create(kit::Rect(10, 200, 160, 30));
    // Never gets focus or text, so its height must stay at one line while the first field grows.
    std::shared_ptr<GrowingTextField> other = GrowingTextField::create(kit::Rect(10, 100, 160, 30));
    GrowingTextFieldTest()
    {
        window->contentView()->addSubview(chat);
        window->contentView()->addSubview(other);
    }
};

} // namespace

TEST_F(GrowingTextFieldTest, EmptyInputShowsThePromptAndTheChatBorder)
{
    // The lines below dereference the placeholder, so the test stops here if there is none.
    ASSERT_TRUE(chat->placeholderAttributedString());
    EXPECT_EQ(chat->placeholderAttributedString()->string(), "Type your message");
    const auto& attributes = chat->placeholderAttributedString()->attributes(0);
    EXPECT_EQ(attributes.foregroundColor, Colors::martinGrey());
    EXPECT_EQ(attributes.font->pointSize(), 13);
    EXPECT_EQ(chat->layer()->borderWidth(), 1);
    EXPECT_EQ(chat->layer()->cornerRadius(), 3);
    EXPECT_EQ(chat->layer()->borderColor(), Colors::martinGrey());
    EXPECT_EQ(chat->textColor(), Colors::fiftyShadesDarker());

    window->makeFirstResponder(chat.get());
    EXPECT_EQ(chat->layer()->borderColor(), Colors::paradise());
    // The insets are 5 at the sides and 7 above and below: 160 - 2 * 5 = 150 wide and 30 - 2 * 7 =
    // 16 high.
    EXPECT_EQ(chat->currentEditor()->frame(), (kit::Rect(5, 7, 150, 16)))
        << "the editor sits inside the insets";
}

TEST_F(GrowingTextFieldTest, HeightFollowsItsOwnTextLineByLine)
{
    const kit::CGFloat oneLine = chat->intrinsicContentSize().height;
    // The descender is negative, so subtracting it adds the part below the baseline. Example: 12.3
    // and -3.4 give 15.7, rounded up to 16, and the two insets of 7 make it 30.
    EXPECT_EQ(oneLine, std::ceil(chat->font().ascender() - chat->font().descender()) + 14);

    window->makeFirstResponder(chat.get());
    type("hello");
    EXPECT_EQ(chat->intrinsicContentSize().height, oneLine);
    // Continues the same text, which is now too wide for the 150 points inside the insets and has
    // to wrap.
    type(" there, a second line");
    const kit::CGFloat twoLines = chat->intrinsicContentSize().height;
    // The tolerance of 2 leaves room for the rounding of the height to whole points.
    EXPECT_NEAR(twoLines - oneLine, chat->font().lineHeight(), 2) << "one more line";
    EXPECT_EQ(chat->currentEditor()->textLayout().lineCount(), 2) << "the editor wraps with the field";
    EXPECT_EQ(chat->currentEditor()->horizontalScrollOffset(), 0);
    EXPECT_EQ(other->intrinsicContentSize().height, oneLine) << "not the shared field editor's text";

    // A one-line field that takes the shared editor next has it scroll sideways again.
    auto plain = QVXTextField::create(kit::Rect(10, 20, 60, 22));
    window->contentView()->addSubview(plain);
    window->makeFirstResponder(plain.get());
    type("a text far wider than the field");
    // The editor was set to wrap for the growing field. That setting must not stay behind when a
    // plain field takes it over.
    EXPECT_EQ(plain->currentEditor()->textLayout().lineCount(), 1);
    EXPECT_GT(plain->currentEditor()->horizontalScrollOffset(), 0);
    // Keys go to the focused field, so the growing field must take the focus back before more is
    // typed.
    window->makeFirstResponder(chat.get());

    type(" and it keeps going on and on to a third line and further");
    EXPECT_GT(chat->intrinsicContentSize().height, twoLines) << "no upper limit";

    chat->currentEditor()->doCommand(kit::commands::selectAll);
    press(kit::KeyCode::deleteKey);
    // Empty text still counts as one line, so the field does not shrink to its insets alone.
    EXPECT_EQ(chat->intrinsicContentSize().height, oneLine);
}

struct RoomSystemTextFieldTest : ControlTest {
    std::shared_ptr<RoomSystemTextField> box = RoomSystemTextField::create(kit::Rect(10, 100, 30, 30));
    RoomSystemTextFieldTest()
    {
        box->setTag(3);
        window->contentView()->addSubview(box);
    }
};

TEST_F(RoomSystemTextFieldTest, BorderFollowsItsColourFromTheStart)
{
    EXPECT_EQ(box->layer()->borderWidth(), 1);
    EXPECT_EQ(box->layer()->borderColor(), Colors::martinGrey());
    auto source = std::make_shared<talvo::StoredProperty<kit::Color>>(Colors::watermelon());
    // Connected once. The later setValue has to reach the layer through this connection, without a
    // second connect.
    box->borderColor()->connect(source);
    EXPECT_EQ(box->layer()->borderColor(), Colors::watermelon());
    source->setValue(Colors::paradise());
    EXPECT_EQ(box->layer()->borderColor(), Colors::paradise());
}

TEST_F(RoomSystemTextFieldTest, AClickSelectsTheCharacterAndAnEmptyBoxKeepsItsCaret)
{
    // The middle of the box: 10 + 15 and 100 + 15.
    click({25, 115});
    ASSERT_NE(box->currentEditor(), nullptr);
    EXPECT_EQ(box->currentEditor()->selectedRange(), (TextRange{0, 0})) << "an empty box";
    EXPECT_EQ(box->lastFocusedTextFieldTag, 3);
    EXPECT_EQ(box->currentEditor()->insertionPointColor(), Colors::fiftyShadesDarker());

    type("7");
    auto next = RoomSystemTextField::create(kit::Rect(50, 100, 30, 30));
    window->contentView()->addSubview(next);
    // Moves the focus away, so that the next click makes the box take the focus anew with a
    // character already in it.
    window->makeFirstResponder(next.get());
    click({25, 115}); // back into the box that holds a character
    // Location 0, length 1: the whole content is selected, which is why typing 9 gives "9" and not
    // "79".
    EXPECT_EQ(box->currentEditor()->selectedRange(), (TextRange{0, 1}));
    type("9");
    EXPECT_EQ(box->stringValue(), "9") << "the next key replaces the character";
}

TEST_F(RoomSystemTextFieldTest, ARefusedFocusStillRecordsTheTag)
{
    auto loose = RoomSystemTextField::create();
    loose->setTag(5);
    // This box was never added to a window, so it cannot take the focus, yet the tag must be
    // recorded all the same.
    EXPECT_FALSE(loose->becomeFirstResponder());
    EXPECT_EQ(loose->lastFocusedTextFieldTag, 5);
}
