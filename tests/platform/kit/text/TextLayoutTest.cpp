#include "platform/kit/text/TextLayout.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/text/AttributedString.h"

#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace kit;
using kit::testing::Canvas;

namespace {

TextAttributes attributes(CGFloat size = 14, std::optional<ParagraphStyle> style = std::nullopt)
{
    TextAttributes a;
    a.font = Font::requiredNamed("ProximaNova-Regular", size);
    a.foregroundColor = Color::black();
    a.paragraphStyle = style;
    return a;
}

ParagraphStyle breaking(LineBreakMode mode)
{
    ParagraphStyle style;
    style.lineBreakMode = mode;
    return style;
}

const char* kLong = "The quick brown fox jumps over the lazy dog and keeps on running";

} // namespace

TEST(TextLayoutTest, MeasurementIsTheSameAtEveryScaleAndHoldsTheInk)
{
    AttributedString text("Hg quick 123", attributes(16));
    Size size = text.size();
    EXPECT_GT(size.width, 50);
    Font font = *attributes(16).font;
    EXPECT_NEAR(size.height, font.ascender() - font.descender(), 1.0);

    for (int scale : {1, 2}) {
        Canvas canvas(120, 30, Canvas::Origin::topLeft, scale);
        text.draw(Point{0, 0});
        Rect ink = canvas.inkBounds();
        ASSERT_FALSE(ink.isEmpty());
        // The ink lies inside the measured box (a pixel of anti-aliasing aside)…
        EXPECT_GE(ink.minX(), -1);
        EXPECT_LE(ink.maxX() / scale, std::ceil(size.width) + 1) << "scale " << scale;
        EXPECT_LE(ink.maxY() / scale, std::ceil(size.height) + 1) << "scale " << scale;
        // …and fills most of its width, so the measurement is no mere upper bound.
        EXPECT_GT(ink.width() / scale, size.width - 3) << "scale " << scale;
    }
}

TEST(TextLayoutTest, UnflippedDrawingPutsThePointAtTheBottomLeft)
{
    AttributedString text("Hello", attributes(14));
    Canvas canvas(60, 40);
    text.draw(Point{0, 0});
    Rect ink = canvas.inkBounds();
    // Rows from the top: the text sits at the bottom of the canvas.
    EXPECT_GT(ink.minY(), 20);
    EXPECT_LE(ink.maxY(), 40);
}

TEST(TextLayoutTest, BoundingRectsWrapAtTheWidth)
{
    AttributedString text(kLong, attributes(14));
    Rect oneLine = text.boundingRect(Size{0, 0}, 0);
    Rect wrapped = text.boundingRect(Size{120, 0}, usesLineFragmentOrigin);
    EXPECT_LE(wrapped.width(), 120);
    EXPECT_GT(wrapped.height(), 3 * oneLine.height());
    // Without the line-fragment origin the rectangle hangs from the baseline.
    EXPECT_LT(oneLine.minY(), 0);
    EXPECT_EQ(text.boundingRect(Size{1e9, 40}, usesLineFragmentOrigin).height(), oneLine.height());

    TextLayout layout(text, Size{120, 0});
    EXPECT_GE(layout.lineCount(), 4);
    EXPECT_FALSE(layout.isTruncated());
    EXPECT_EQ(AttributedString().size(), Size::zero());
}

TEST(TextLayoutTest, TruncationModesCutOneLine)
{
    for (auto mode : {LineBreakMode::byTruncatingHead, LineBreakMode::byTruncatingMiddle,
                      LineBreakMode::byTruncatingTail, LineBreakMode::byClipping}) {
        AttributedString text(kLong, attributes(14, breaking(mode)));
        TextLayout layout(text, Size{100, 0});
        EXPECT_EQ(layout.lineCount(), 1) << static_cast<int>(mode);
        EXPECT_TRUE(layout.isTruncated()) << static_cast<int>(mode);
        if (mode != LineBreakMode::byClipping) {
            EXPECT_LE(layout.usedRect().width(), 100);
        }
        AttributedString shortText("Fox", attributes(14, breaking(mode)));
        EXPECT_FALSE(TextLayout(shortText, Size{100, 0}).isTruncated());
    }
    // Where the ellipsis goes: the tail keeps the start, the head keeps the end.
    AttributedString tail(kLong, attributes(14, breaking(LineBreakMode::byTruncatingTail)));
    TextLayout tailLayout(tail, Size{100, 0});
    EXPECT_TRUE(tailLayout.characterIndex({2, 8}).has_value());
    EXPECT_EQ(*tailLayout.characterIndex({2, 8}), 0u);
}

TEST(TextLayoutTest, MaximumLinesWrapAndCutTheLastLine)
{
    AttributedString text(kLong, attributes(14, breaking(LineBreakMode::byTruncatingTail)));
    TextLayout layout(text, Size{120, 0});
    layout.setMaximumNumberOfLines(2);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_TRUE(layout.isTruncated());

    AttributedString wrapping(kLong, attributes(14));
    TextLayout clipped(wrapping, Size{120, 0});
    clipped.setMaximumNumberOfLines(2);
    EXPECT_EQ(clipped.lineCount(), 2);
    EXPECT_TRUE(clipped.isTruncated());

    TextLayout roomy(wrapping, Size{2000, 0});
    roomy.setMaximumNumberOfLines(2);
    EXPECT_FALSE(roomy.isTruncated());
}

TEST(TextLayoutTest, CharacterHitsAndRangeRects)
{
    AttributedString text("ab cd", attributes(20));
    TextLayout layout(text, Size{0, 0});
    Rect b = layout.boundingRect({1, 1});
    Rect d = layout.boundingRect({4, 1});
    EXPECT_GT(b.width(), 0);
    EXPECT_GT(d.minX(), b.maxX());
    EXPECT_EQ(layout.characterIndex(b.mid()), 1u);
    EXPECT_EQ(layout.characterIndex(d.mid()), 4u);
    EXPECT_EQ(layout.characterIndex({d.maxX() + 30, d.midY()}), std::nullopt);
    EXPECT_EQ(layout.nearestCharacterIndex({d.maxX() + 30, d.midY()}), 5u);

    // A range over a wrapped line gives one rectangle per line.
    AttributedString wrapped("alpha beta gamma delta", attributes(20));
    TextLayout two(wrapped, Size{90, 0});
    ASSERT_GE(two.lineCount(), 2);
    auto rects = two.rects({0, wrapped.length()});
    EXPECT_EQ(static_cast<int>(rects.size()), two.lineCount());
    EXPECT_GT(rects[1].minY(), rects[0].minY());
}

TEST(TextLayoutTest, AttributesChangeTheLayout)
{
    AttributedString plain("spacing", attributes(14));
    TextAttributes kerned = attributes(14);
    kerned.kern = 1;
    AttributedString wide("spacing", kerned);
    // One point between each pair of the seven letters.
    EXPECT_NEAR(wide.size().width - plain.size().width, 6, 0.5);

    ParagraphStyle capped;
    capped.maximumLineHeight = 14;
    AttributedString lines("one\ntwo\nthree", attributes(13, capped));
    EXPECT_NEAR(lines.size().height, 42, 0.5);

    ParagraphStyle centred;
    centred.alignment = TextAlignment::center;
    AttributedString middle("x", attributes(14, centred));
    TextLayout centre(middle, Size{200, 0});
    EXPECT_NEAR(centre.usedRect().midX(), 100, 1);
}

TEST(TextLayoutTest, ColourEmojiAndThickUnderline)
{
    AttributedString emoji("😄", attributes(24));
    Canvas canvas(40, 40, Canvas::Origin::topLeft);
    emoji.draw(Point{4, 4});
    bool colourful = false;
    for (int y = 0; y < 40 && !colourful; ++y)
        for (int x = 0; x < 40 && !colourful; ++x) {
            Color c = canvas.pixel(x, y);
            colourful = c.alphaComponent() > 0.5 && std::abs(c.redComponent() - c.blueComponent()) > 0.3;
        }
    EXPECT_TRUE(colourful) << "the colour emoji font draws in colour";
    // At the size asked for: the bitmap glyphs are scaled to 24 points, not drawn at their own size.
    EXPECT_GT(emoji.size().width, 20);
    EXPECT_LT(emoji.size().width, 36);
    EXPECT_LT(canvas.inkBounds().height(), 32);

    TextAttributes underlined = attributes(20);
    underlined.underlineStyle = UnderlineStyle::thick;
    AttributedString thick("mmmm", underlined);
    Canvas plain(100, 40, Canvas::Origin::topLeft);
    AttributedString("mmmm", attributes(20)).draw(Point{0, 0});
    Rect without = plain.inkBounds();
    Canvas under(100, 40, Canvas::Origin::topLeft);
    thick.draw(Point{0, 0});
    Rect with = under.inkBounds();
    EXPECT_GT(with.maxY(), without.maxY() + 1); // the underline sits below the letters
}

TEST(TextLayoutTest, AttachmentsTakeRoomAndDrawTheirImage)
{
    auto picture = std::make_shared<Image>(Size{10, 10});
    picture->lockFocus();
    Color::red().setFill();
    rectFill({0, 0, 10, 10});
    picture->unlockFocus();

    TextAttributes withAttachment = attributes(14);
    withAttachment.attachment = std::make_shared<TextAttachment>(picture);
    MutableAttributedString text("a", attributes(14));
    text.append(AttributedString(TextAttachment::kCharacter, withAttachment));
    text.append("b", attributes(14));
    AttributedString ab("ab", attributes(14));
    EXPECT_NEAR(text.size().width - ab.size().width, 10, 0.5);

    Canvas canvas(60, 30, Canvas::Origin::topLeft);
    text.draw(Point{0, 0});
    Rect attachmentRect = TextLayout(text, Size{0, 0}).boundingRect({1, 1});
    Color middle = canvas.pixel(static_cast<int>(attachmentRect.midX()),
                                static_cast<int>(TextLayout(text, Size{0, 0}).firstBaselineOffset()) - 5);
    EXPECT_TRUE(kit::testing::near(middle, Color::red(), 0.05)) << middle.description();
}

// A line given the width it needs is whole, with letter spacing too; a point less cuts it.
TEST(TextLayoutTest, ALineInTheWidthItNeedsIsNotCut)
{
    for (CGFloat kern : {0.0, 0.8, 2.0}) {
        for (const char* title : {"DIRECT MESSAGES", "EVERYONE", "Waiting for the host"}) {
            ParagraphStyle style = breaking(LineBreakMode::byTruncatingTail);
            style.alignment = TextAlignment::center;
            TextAttributes a = attributes(10, style);
            a.font = Font::requiredNamed("ProximaNova-Semibold", 10);
            a.kern = kern;
            AttributedString text(title, a);
            const CGFloat needed = TextLayout(text, Size{0, 0}).neededSize().width;
            TextLayout fitting(text, Size{std::ceil(needed), 0});
            EXPECT_FALSE(fitting.isTruncated()) << title << " kern " << kern << " in " << std::ceil(needed);
            EXPECT_NEAR(fitting.usedRect().midX(), std::ceil(needed) / 2, 0.5) << title << " stays centred";
            EXPECT_TRUE(TextLayout(text, Size{std::ceil(needed) - 1, 0}).isTruncated()) << title;
        }
    }
}

TEST(TextLayoutTest, TighteningBeforeTruncationSqueezesALineThatAlmostFits)
{
    ParagraphStyle style = breaking(LineBreakMode::byTruncatingTail);
    AttributedString loose("Waiting for the host", attributes(14, style));
    CGFloat natural = loose.size().width;
    style.allowsDefaultTighteningForTruncation = true;
    AttributedString tight("Waiting for the host", attributes(14, style));
    Size container{natural - 4, 0};
    EXPECT_TRUE(TextLayout(loose, container).isTruncated()) << "without tightening the tail is cut";
    TextLayout tightened(tight, container);
    EXPECT_FALSE(tightened.isTruncated());
    EXPECT_LE(tightened.usedRect().width(), container.width);
    // Far too long: tightening gives up and the tail is cut as before.
    EXPECT_TRUE(TextLayout(tight, Size{natural / 2, 0}).isTruncated());
}

TEST(TextLayoutTest, LinesThatDoNotWrapAreAlignedInTheContainerAndNeedTheirOwnWidth)
{
    struct Case {
        TextAlignment alignment;
        LineBreakMode mode;
        CGFloat expectedLeft; // of the lines, as a share of the room the container leaves
    };
    const Case cases[] = {
        {TextAlignment::natural, LineBreakMode::byClipping, 0},
        {TextAlignment::center, LineBreakMode::byClipping, 0.5},
        {TextAlignment::right, LineBreakMode::byClipping, 1},
        {TextAlignment::center, LineBreakMode::byWordWrapping, 0.5},
        {TextAlignment::center, LineBreakMode::byTruncatingTail, 0.5},
    };
    for (const Case& c : cases) {
        for (auto mode : {TextLayout::Mode::singleLine, TextLayout::Mode::wrapping}) {
            ParagraphStyle style = breaking(c.mode);
            style.alignment = c.alignment;
            AttributedString text("Sign in", attributes(14, style));
            TextLayout layout(text, Size{300, 0}, mode);
            const Size needed = layout.neededSize();
            const Rect used = layout.usedRect();
            EXPECT_NEAR(needed.width, used.width(), 0.01) << "the shift is not needed room";
            EXPECT_NEAR(used.minX(), (300 - used.width()) * c.expectedLeft, 0.01)
                << int(c.alignment) << " " << int(c.mode) << " " << int(mode);

            // The ink follows the measurement, at both scales.
            for (int scale : {1, 2}) {
                Canvas canvas(300, 30, Canvas::Origin::topLeft, scale);
                layout.draw(Rect{0, 0, 300, 30});
                const Rect ink = canvas.inkBounds();
                EXPECT_NEAR(ink.midX() / scale, used.midX(), 1.5) << int(c.alignment) << " scale " << scale;
            }
        }
    }

    // A line longer than the container starts at its edge and is cut at the other end.
    ParagraphStyle centred = breaking(LineBreakMode::byClipping);
    centred.alignment = TextAlignment::center;
    TextLayout cut(AttributedString(kLong, attributes(14, centred)), Size{100, 0},
                   TextLayout::Mode::singleLine);
    EXPECT_DOUBLE_EQ(cut.usedRect().minX(), 0);
    EXPECT_TRUE(cut.isTruncated());
}

// A clear background or foreground draws nothing; an opaque background fills behind the text.
TEST(TextLayoutTest, ClearColoursDrawNothingAndABackgroundFillsBehindTheText)
{
    struct Case {
        std::optional<Color> background;
        Color foreground;
        bool inked;
    };
    for (const Case& c :
         {Case{Color::clear(), Color::clear(), false}, Case{Color::clear(), Color::black(), true},
          Case{Color::red(), Color::clear(), true}}) {
        TextAttributes a = attributes(20);
        a.backgroundColor = c.background;
        a.foregroundColor = c.foreground;
        Canvas canvas(100, 40, Canvas::Origin::topLeft);
        AttributedString("mmmm", a).draw(Point{0, 0});
        EXPECT_EQ(!canvas.inkBounds().isEmpty(), c.inked) << c.foreground.alphaComponent();
        // The background fills its whole line box, not only the strokes: the corner of the box shows it.
        EXPECT_EQ(canvas.pixel(1, 1).alphaComponent() > 0.5, c.background->alphaComponent() > 0);
    }
}

TEST(TextLayoutTest, TextUnderAnAnimatedScaleIsTheTextAtRestMovedAsAPicture)
{
    AttributedString text("Hg quick", attributes(12));
    const Point at{3.5, 2};
    // At rest, one pixel a point; then twice as large, with the doubling an animation's.
    Canvas rest(60, 20, Canvas::Origin::topLeft);
    text.draw(at);
    std::shared_ptr<BitmapImageRep> moved;
    {
        Canvas canvas(60, 20, Canvas::Origin::topLeft, 2);
        canvas.context().setAnimationMotion(AffineTransform::scale(2, 2));
        text.draw(at);
        moved = canvas.bitmap();
    }
    ASSERT_FALSE(rest.inkBounds().isEmpty());

    // What the picture at rest becomes when doubled: the moved text, pixel for pixel.
    auto expected = std::make_shared<BitmapImageRep>(120, 40);
    cairo_t* cr = cairo_create(expected->surface());
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, rest.bitmap()->surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    double worst = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            worst = std::max(worst, std::abs(moved->colorAt(x, y).alphaComponent() -
                                             expected->colorAt(x, y).alphaComponent()));
    EXPECT_LT(worst, 0.02) << "the glyphs were made at the animation's scale";
}
