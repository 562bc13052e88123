/*
 * Drives two small pieces of single-line text input and display through real drawing and key
 * events. The centring tests place a field by its title rectangle, then render it and count pixels
 * to see what was painted. The delegate test types into an editable field in a window and checks
 * which Return variants reach the text or the action.
 */
#include "app/ui/controls/OneLineTextFieldDelegate.h"
#include "app/ui/controls/VerticallyCenteredTextField.h"

#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/render/WindowRenderer.h"

#include "tests/app/ui/controls/ControlTestSupport.h"
#include "tests/app/ui/controls/PixelSupport.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

std::shared_ptr<VerticallyCenteredTextField> badge(const std::string& text, kit::Rect frame)
{
    auto field = std::make_shared<VerticallyCenteredTextField>(frame);
    field->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    field->setTextColor(kit::Color::white());
    field->setStringValue(text);
    return field;
}

} // namespace

TEST(VerticallyCenteredTextFieldTest, OneLineSitsOnePointAboveTheCentreAndTallTextIsCut)
{
    auto field = badge("12", kit::Rect(0, 0, 40, 40));
    // The width 36 is the 40-point frame less 4, so the text is measured at the width left for it.
    const kit::CGFloat line = field->attributedStringValue().boundingRect({36, 40}).height();
    const kit::Rect title = field->titleRect(field->bounds());
    EXPECT_DOUBLE_EQ(title.height(), line);
    EXPECT_DOUBLE_EQ(title.minY(), (40 - line) / 2 - 1);
    EXPECT_DOUBLE_EQ(title.minX(), kit::TextField::kHorizontalPadding);

    auto tall = badge("one two three four five six seven eight", kit::Rect(0, 0, 40, 30));
    tall->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    // Zero means no limit on lines, so the wrapped text can outgrow the 30-point frame.
    tall->setMaximumNumberOfLines(0);
    const kit::Rect cut = tall->titleRect(tall->bounds());
    EXPECT_LE(cut.height(), 30) << "cut to the title rectangle";
    EXPECT_GT(cut.height(), line) << "more than one line fits";
}

TEST(VerticallyCenteredTextFieldTest, FillsTheWholeFrameOnlyWithABackgroundColour)
{
    const kit::Color red(1, 0, 0, 1);
    auto empty = badge("", kit::Rect(0, 0, 30, 20));
    empty->setBackgroundColor(red);
    render::WindowRenderer emptyRenderer(std::static_pointer_cast<kit::View>(empty));
    emptyRenderer.display();
    EXPECT_EQ(pixelsOtherThan(*emptyRenderer.bitmap(), red), 0) << "an empty field draws only its background";

    auto unfilled = badge("8", kit::Rect(0, 0, 30, 20));
    unfilled->setBackgroundColor(kit::Color::clear());
    unfilled->setWantsLayer(true);
    // Moved off the middle on purpose: the last check expects drawing to have put it back to (0.5,
    // 0.5).
    unfilled->layer()->setAnchorPoint({0, 0});
    render::WindowRenderer renderer(std::static_pointer_cast<kit::View>(unfilled));
    renderer.display();
    const auto& bitmap = *renderer.bitmap();
    EXPECT_EQ(bitmap.colorAt(0, 0).alphaComponent(), 0) << "no fill without a colour";
    EXPECT_GT(pixelsOtherThan(bitmap, kit::Color::clear()), 0) << "the text is drawn";
    EXPECT_EQ(unfilled->layer()->anchorPoint(), (kit::Point{0.5, 0.5}));
}

struct OneLineTextFieldDelegateTest : ControlTest {};

TEST_F(OneLineTextFieldDelegateTest, SwallowsOnlyTheLineBreakCommands)
{
    OneLineTextFieldDelegate delegate;
    auto field = std::make_shared<kit::TextField>(kit::Rect(10, 10, 200, 22));
    field->setEditable(true);
    field->setDelegate(&delegate);
    int actions = 0;
    field->setAction([&](kit::Control&) { ++actions; });
    window->contentView()->addSubview(field);
    window->makeFirstResponder(field.get());
    type("ab");

    // Either modified Return would put a line break in the editor if it got through; the text must
    // stay "ab" and editing must go on without an action.
    press(kit::KeyCode::returnKey, "\r", kit::modifierOption); // ignoring the field editor
    press(kit::KeyCode::returnKey, "\r", kit::modifierCommand | kit::modifierControl); // line break
    EXPECT_EQ(field->currentEditor()->string(), "ab");
    EXPECT_EQ(actions, 0);
    press(kit::KeyCode::returnKey, "\r");
    EXPECT_EQ(actions, 1) << "Return still ends editing and acts";
    EXPECT_EQ(field->stringValue(), "ab");

    // False means the command is not swallowed, so the plain newline, tab and delete keep their
    // normal effect.
    for (auto command :
         {kit::commands::insertNewline, kit::commands::insertTab, kit::commands::deleteBackward})
        EXPECT_FALSE(OneLineTextFieldDelegate::ignoreNewlines(command)) << command;
    // The window still holds the field when this body ends, but the delegate is a local, so the
    // field must let go of its plain pointer first.
    field->setDelegate(nullptr);
}
