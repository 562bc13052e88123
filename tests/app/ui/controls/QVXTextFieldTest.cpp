#include "app/ui/controls/QVXTextField.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/TextAttributes.h"

#include "tests/app/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

using namespace app;
using foundation::TextRange;

namespace {

using BorderColors = TextFieldStateSet<std::optional<kit::Color>>;

struct QVXTextFieldTest : ControlTest {
    std::shared_ptr<QVXTextField> field = QVXTextField::create(kit::Rect(10, 200, 200, 22));
    std::shared_ptr<QVXSecureTextField> secure = QVXSecureTextField::create(kit::Rect(10, 150, 200, 22));

    QVXTextFieldTest()
    {
        window->contentView()->addSubview(field);
        window->contentView()->addSubview(secure);
    }
};

} // namespace

TEST_F(QVXTextFieldTest, BorderShowsNoColourUntilOneIsGivenThenFollowsEditing)
{
    EXPECT_EQ(field->layer()->borderWidth(), 0);
    field->setBorderWidth(1);
    EXPECT_EQ(field->layer()->borderWidth(), 1);
    EXPECT_EQ(field->layer()->borderColor(), kit::Color::clear()) << "a width alone shows no colour";

    field->borderColor()->connect(BorderColors{Colors::paradise(), Colors::martinGrey()});
    EXPECT_EQ(field->layer()->borderColor(), Colors::martinGrey());
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
    EXPECT_TRUE(field->focused()->value());
    EXPECT_EQ(field->layer()->borderColor(), Colors::paradise());

    press(kit::KeyCode::tab, "\t"); // to the secure field
    EXPECT_FALSE(field->focused()->value());
    EXPECT_TRUE(secure->focused()->value());
    EXPECT_EQ(field->layer()->borderColor(), Colors::martinGrey());

    field->borderColor()->connect(BorderColors{Colors::paradise(), std::nullopt});
    EXPECT_EQ(field->layer()->borderColor(), kit::Color::clear());
}

TEST_F(QVXTextFieldTest, PlaceholderIsRebuiltFromColourFontAndAlignment)
{
    auto placeholderAttributes = [&] { return field->placeholderAttributedString()->attributes(0); };
    field->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 15));
    field->setPlaceholderString("Email");
    ASSERT_TRUE(field->placeholderAttributedString());
    EXPECT_EQ(field->placeholderAttributedString()->string(), "Email");
    EXPECT_EQ(placeholderAttributes().foregroundColor, kit::Color::white().withAlphaComponent(0.7));
    EXPECT_EQ(placeholderAttributes().font->pointSize(), 15)
        << "the field's own font without a placeholder font";

    field->setPlaceholderColor(Colors::martinGrey());
    EXPECT_EQ(placeholderAttributes().foregroundColor, Colors::martinGrey());
    field->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 20));
    EXPECT_EQ(placeholderAttributes().font->pointSize(), 15) << "kept until the owner asks";
    field->setAlignment(kit::TextAlignment::right);
    field->updateTextFontAndAlignment();
    EXPECT_EQ(placeholderAttributes().font->pointSize(), 20);
    EXPECT_EQ(placeholderAttributes().paragraphStyle->alignment, kit::TextAlignment::right);

    field->setPlaceholderFont(kit::Font::requiredNamed("ProximaNova-Semibold", 9));
    EXPECT_EQ(placeholderAttributes().font->fontName(), "ProximaNova-Semibold");

    field->setPlaceholderString("");
    EXPECT_FALSE(field->placeholderAttributedString()) << "a cleared placeholder does not linger";
    EXPECT_TRUE(field->effectivePlaceholder().empty());

    // Without a placeholder text restyling changes nothing but the text colour.
    const kit::AttributedString own("Search");
    field->setPlaceholderAttributedString(own);
    field->setPlaceholderColor(Colors::paradise());
    field->color()->connect(Colors::koala());
    EXPECT_EQ(field->placeholderAttributedString(), own);
    EXPECT_EQ(field->textColor(), Colors::koala());
}

TEST_F(QVXTextFieldTest, KeyboardFocusPutsThePlainCaretAtTheEndAndKeepsTheSecureSelection)
{
    field->setStringValue("ada@example.com");
    secure->setStringValue("hunter2");
    field->color()->connect(Colors::fiftyShadesDarker());
    ASSERT_TRUE(window->makeFirstResponder(secure.get()));
    EXPECT_EQ(secure->currentEditor()->selectedRange(), (TextRange{0, 7}));

    press(kit::KeyCode::tab, "\t", kit::modifierShift); // back to the plain field
    kit::TextView* editor = field->currentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedRange(), (TextRange{15, 0}));
    EXPECT_EQ(editor->insertionPointColor(), Colors::fiftyShadesDarker())
        << "the caret takes the text colour";
    type("x");
    EXPECT_EQ(field->stringValue(), "ada@example.comx") << "typing adds instead of replacing";
}

TEST_F(QVXTextFieldTest, FocusActionRunsEvenWhenTheFocusIsRefused)
{
    int calls = 0;
    auto loose = QVXTextField::create(); // in no window: the kit refuses
    loose->setOnBecomeFirstResponder([&] { ++calls; });
    EXPECT_FALSE(loose->becomeFirstResponder());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loose->focused()->value());
}

TEST_F(QVXTextFieldTest, TypingAfterReturnTurnsTheFieldFocusedAgain)
{
    field->borderColor()->connect(BorderColors{Colors::paradise(), Colors::martinGrey()});
    window->makeFirstResponder(field.get());
    type("a");
    press(kit::KeyCode::returnKey, "\r"); // ends editing, the field keeps the editor
    ASSERT_NE(field->currentEditor(), nullptr);
    EXPECT_FALSE(field->focused()->value());
    EXPECT_EQ(field->layer()->borderColor(), Colors::martinGrey());
    type("b");
    EXPECT_TRUE(field->focused()->value());
    EXPECT_EQ(field->layer()->borderColor(), Colors::paradise());
}

TEST_F(QVXTextFieldTest, TextColourFollowsTheConnectedColour)
{
    auto source = std::make_shared<talvo::StoredProperty<kit::Color>>(Colors::koala());
    field->color()->connect(source);
    EXPECT_EQ(field->textColor(), Colors::koala());
    source->setValue(Colors::paradise());
    EXPECT_EQ(field->textColor(), Colors::paradise());
    EXPECT_EQ(field->getTextField().get(), field.get());
}
