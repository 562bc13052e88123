#include "platform/kit/controls/TextField.h"
#include "platform/kit/controls/SecureTextField.h"
#include "platform/kit/text/TextLayout.h"

#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kit;
using kit::testing::Canvas;

namespace {

const char* kLong = "Everyone in the meeting can see the shared screen while you present it";

Font bodyFont()
{
    return Font::requiredNamed("ProximaNova-Regular", 13);
}

} // namespace

TEST(TextFieldTest, LabelsAreAsBigAsTheirTextAndDrawInsideIt)
{
    for (int scale : {1, 2}) {
        auto label = TextField::labelWithString("Join a meeting");
        label->setFont(bodyFont());
        Size size = label->intrinsicContentSize();
        TextLayout layout(AttributedString("Join a meeting",
                                           [] {
                                               TextAttributes a;
                                               a.font = bodyFont();
                                               return a;
                                           }()),
                          Size{0, 0});
        EXPECT_EQ(size.width, std::ceil(layout.usedRect().width()) + 4);
        EXPECT_EQ(size.height, std::ceil(layout.usedRect().height()));
        EXPECT_EQ(std::floor(size.width), size.width) << "whole points, so pixels agree";

        label->setFrame({0, 0, size.width, size.height});
        Canvas canvas(int(size.width), int(size.height), Canvas::Origin::topLeft, scale);
        label->draw(label->bounds());
        Rect ink = canvas.inkBounds();
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.minX(), 2 * scale - 1) << "the padding stays empty";
        EXPECT_LE(ink.maxX(), (size.width - 2) * scale + 1);
        EXPECT_GE(ink.maxX(), (size.width - 4) * scale) << "the text reaches the end of its measured width";
        EXPECT_FALSE(label->textLayout().isTruncated());
        EXPECT_TRUE(label->expansionFrame(label->frame()).isEmpty());
    }
}

TEST(TextFieldTest, SettersThatChangeNothingAreQuiet)
{
    auto label = TextField::labelWithString("Mute");
    label->didDisplay();
    label->setStringValue("Mute");
    label->setFont(label->font());
    label->setTextColor(label->textColor());
    EXPECT_FALSE(label->needsDisplay());
    label->setTextColor(Color::red());
    EXPECT_TRUE(label->needsDisplay());
    EXPECT_EQ(label->attributedStringValue().attributes(0).foregroundColor, Color::red());
}

TEST(TextFieldTest, WrappingAndTruncation)
{
    auto wrapping = TextField::wrappingLabelWithString(kLong);
    wrapping->setFont(bodyFont());
    wrapping->setPreferredMaxLayoutWidth(120);
    Size wrapped = wrapping->intrinsicContentSize();
    EXPECT_LE(wrapped.width, 120) << "no wider than the preferred width";
    EXPECT_GT(wrapped.width, 100) << "as wide as its widest line";
    CGFloat line = std::ceil(bodyFont().ascender() - bodyFont().descender());
    EXPECT_GT(wrapped.height, 2.5 * line);

    wrapping->setMaximumNumberOfLines(2);
    wrapping->setLineBreakMode(LineBreakMode::byTruncatingTail);
    EXPECT_LE(wrapping->intrinsicContentSize().height, 2 * line + 1);
    wrapping->setFrame({0, 0, 120, wrapping->intrinsicContentSize().height});
    EXPECT_TRUE(wrapping->textLayout().isTruncated());
    Rect expansion = wrapping->expansionFrame(wrapping->frame());
    EXPECT_FALSE(expansion.isEmpty());
    EXPECT_GT(expansion.height(), wrapping->frame().height());

    // A one-line label squeezed below its width truncates in its mode.
    auto label = TextField::labelWithString(kLong);
    label->setLineBreakMode(LineBreakMode::byTruncatingMiddle);
    label->setFrame({0, 0, 100, label->intrinsicContentSize().height});
    EXPECT_TRUE(label->textLayout().isTruncated());
    EXPECT_EQ(label->textLayout().lineCount(), 1);
    EXPECT_FALSE(label->expansionFrame(label->frame()).isEmpty());
}

TEST(TextFieldTest, AttributedValuesKeepTheirAttributesAndTakeTheFieldsForTheRest)
{
    MutableAttributedString text("Host: Ana", TextAttributes{});
    TextAttributes bold;
    bold.font = Font::requiredNamed("ProximaNova-Bold", 15);
    text.addAttributes(bold, {6, 3});
    auto label = TextField::labelWithAttributedString(text);
    label->setTextColor(Color::blue());
    AttributedString value = label->attributedStringValue();
    EXPECT_EQ(value.string(), "Host: Ana");
    EXPECT_EQ(value.attributes(0).font, label->font());
    EXPECT_EQ(value.attributes(7).font->fontName(), "ProximaNova-Bold");
    EXPECT_EQ(value.attributes(7).foregroundColor, Color::blue());
    label->setStringValue("plain");
    EXPECT_EQ(label->attributedStringValue().attributes(0).font, label->font());
}

TEST(TextFieldTest, PlaceholdersShowWhileEmptyAndAnAttributedOneKeepsItsColourAndFont)
{
    auto field = std::make_shared<TextField>(Rect(0, 0, 300, 22));
    field->setFont(bodyFont());
    field->setPlaceholderString("Meeting ID");
    EXPECT_EQ(field->effectivePlaceholder().attributes(0).foregroundColor, Color::placeholderTextColor());
    const CGFloat plainWidth = field->intrinsicContentSize().width;
    EXPECT_GT(plainWidth, 2 * TextField::kHorizontalPadding) << "an empty field measures its placeholder";

    TextAttributes grey;
    grey.foregroundColor = Color::systemGray();
    field->setPlaceholderAttributedString(AttributedString("Meeting ID or personal link name", grey));
    AttributedString shown = field->effectivePlaceholder();
    EXPECT_EQ(shown.string(), "Meeting ID or personal link name") << "the attributed placeholder wins";
    EXPECT_EQ(shown.attributes(0).foregroundColor, Color::systemGray());
    EXPECT_EQ(shown.attributes(0).font, bodyFont()) << "the field's font fills in";
    EXPECT_GT(field->intrinsicContentSize().width, plainWidth);

    field->setStringValue("42");
    EXPECT_EQ(field->textLayout().rects({0, 2}).size(), 1u);
    EXPECT_LT(field->intrinsicContentSize().width, plainWidth) << "text replaces the placeholder";

    // One placeholder: the plain string replaces the attributed one, also with an empty string.
    field->setPlaceholderString("");
    EXPECT_FALSE(field->placeholderAttributedString());
    EXPECT_TRUE(field->effectivePlaceholder().empty());
    field->setPlaceholderString("Meeting ID");
    field->setPlaceholderAttributedString(AttributedString("Meeting ID", grey));
    field->setPlaceholderString("Meeting ID");
    EXPECT_FALSE(field->placeholderAttributedString()) << "even with the same text";
    EXPECT_EQ(field->effectivePlaceholder().attributes(0).foregroundColor, Color::placeholderTextColor());
}

TEST(TextFieldTest, BaselinesAndVerticalCentring)
{
    auto label = TextField::labelWithString("Baseline");
    label->setFont(bodyFont());
    Size size = label->intrinsicContentSize();
    label->setFrame({0, 0, 200, 40});
    EXPECT_NEAR(label->firstBaselineOffsetFromTop(), bodyFont().ascender(), 0.5);
    label->setVerticallyCentered(true);
    Rect title = label->titleRect(label->bounds());
    EXPECT_EQ(title.height(), size.height);
    EXPECT_EQ(title.minY(), std::floor((40 - size.height) / 2));
    EXPECT_NEAR(label->firstBaselineOffsetFromTop(), title.minY() + bodyFont().ascender(), 0.5);

    auto empty = TextField::labelWithString("");
    EXPECT_EQ(empty->intrinsicContentSize().height,
              std::ceil(empty->font().ascender() - empty->font().descender()));
    EXPECT_EQ(empty->intrinsicContentSize().width, 4);
}

TEST(TextFieldTest, HypertextLabelsFindTheCharacterUnderAPoint)
{
    MutableAttributedString text("Read the terms first", TextAttributes{});
    TextAttributes link;
    link.link = "https://example.com/terms";
    text.addAttributes(link, {9, 5});
    auto label = TextField::labelWithAttributedString(text);
    label->setFrameOrigin({40, 40});
    auto linkRects = label->rects({9, 5});
    ASSERT_EQ(linkRects.size(), 1u);
    EXPECT_GE(linkRects[0].minX(), TextField::kHorizontalPadding);
    auto hit = label->characterIndex(linkRects[0].mid());
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(label->attributedStringValue().attributes(*hit).link.has_value());
    auto before = label->characterIndex({TextField::kHorizontalPadding + 1, linkRects[0].midY()});
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(*before, 0u);
    EXPECT_FALSE(label->characterIndex({label->bounds().maxX() + 20, linkRects[0].midY()}).has_value());
}

TEST(TextFieldTest, AnEmptySecureFieldShowsItsPlaceholderAndAFilledOneItsBullets)
{
    auto field = std::make_shared<SecureTextField>(Rect(0, 0, 200, 22));
    field->setFont(bodyFont());
    field->setPlaceholderString("Enter your password");
    auto inkWidth = [&] {
        Canvas canvas(200, 22, Canvas::Origin::topLeft);
        field->draw(field->bounds());
        return canvas.inkBounds().width();
    };
    const CGFloat placeholder = inkWidth();
    EXPECT_GT(placeholder, 100) << "the placeholder, not nothing";
    field->setStringValue("abc");
    const CGFloat bullets = inkWidth();
    EXPECT_GT(bullets, 5);
    EXPECT_LT(bullets, 40) << "three bullets, not the placeholder";
}

// A field measured once and then changed measures as a field that had the change from the start.
TEST(TextFieldTest, AMeasuredFieldMeasuresAgainAfterEveryChangeOfItsText)
{
    auto wrapAt120 = [](TextField& f) {
        f.setLineBreakMode(LineBreakMode::byWordWrapping);
        f.setPreferredMaxLayoutWidth(120);
    };
    const struct {
        const char* change;
        std::function<void(TextField&)> setUp;
        std::function<void(TextField&)> apply;
    } changes[] = {
        {"text", {}, [](TextField& f) { f.setStringValue("Join with computer audio"); }},
        {"attributed text",
         {},
         [](TextField& f) {
             TextAttributes big;
             big.font = Font::requiredNamed("ProximaNova-Bold", 22);
             f.setAttributedStringValue(AttributedString("Host: Ana", big));
         }},
        {"font", {}, [](TextField& f) { f.setFont(Font::requiredNamed("ProximaNova-Semibold", 19)); }},
        {"wrapping", {}, wrapAt120},
        {"lines", wrapAt120, [](TextField& f) { f.setMaximumNumberOfLines(2); }},
        {"preferred width", wrapAt120, [](TextField& f) { f.setPreferredMaxLayoutWidth(60); }},
        {"single line", wrapAt120, [](TextField& f) { f.setUsesSingleLineMode(true); }},
        {"placeholder of an empty field", [](TextField& f) { f.setStringValue(""); },
         [](TextField& f) { f.setPlaceholderString("Meeting ID or personal link name"); }},
    };
    for (const auto& [change, setUp, apply] : changes) {
        SCOPED_TRACE(change);
        auto make = [&setUp = setUp] {
            auto field = TextField::labelWithString(kLong);
            field->setFont(bodyFont());
            field->setMaximumNumberOfLines(0);
            if (setUp)
                setUp(*field);
            return field;
        };
        auto measured = make();
        const Size before = measured->intrinsicContentSize();
        apply(*measured);
        auto fresh = make();
        apply(*fresh);
        EXPECT_NE(fresh->intrinsicContentSize(), before) << "the change must show in the size";
        EXPECT_EQ(measured->intrinsicContentSize(), fresh->intrinsicContentSize());
    }

    // A wrapping label without a preferred width follows its width to and fro.
    auto label = TextField::wrappingLabelWithString(kLong);
    label->setFont(bodyFont());
    label->setFrame({0, 0, 120, 10});
    const Size narrow = label->intrinsicContentSize();
    label->setFrame({0, 0, 300, 10});
    const Size wide = label->intrinsicContentSize();
    EXPECT_LT(wide.height, narrow.height);
    label->setFrame({0, 0, 120, 10});
    EXPECT_EQ(label->intrinsicContentSize(), narrow);
    label->setStringValue("Mute");
    EXPECT_LT(label->intrinsicContentSize().height, narrow.height) << "a new text at a width measured before";
}
