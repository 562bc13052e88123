/*
 * Checks that text which does not fit its label or window is reported, and that labels sized by
 * Auto Layout hold what they draw. The first two tests place labels by hand and read the list from
 * cutTexts, in points. The last lays labels out by constraints, then compares the frame, the size
 * the text layout needs and the ink found in the painted bitmap. Layout has to run before the
 * frame is read, and frames count rows from the bottom while the bitmap counts them from the top,
 * so they are converted before comparing.
 */
#include "platform/render/TextFit.h"

#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextLayout.h"
#include "platform/render/WindowRenderer.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace kit;

namespace {

const char* kNotice = "By continuing, I confirm that I have read and I understand the Terms of Service and "
                      "Privacy Policy";

Font noticeFont()
{
    return Font::requiredNamed("ProximaNova-Regular", 11);
}

std::shared_ptr<Window> windowWith(const std::shared_ptr<View>& view, Size size = {400, 200})
{
    auto window = Window::make({{0, 0}, size});
    window->contentView()->addSubview(view);
    return window;
}

// The smallest rectangle of `bitmap` (pixels, rows from the top) whose pixels differ from the
// background, within `area`.
Rect inkIn(const BitmapImageRep& bitmap, const Rect& area, const Color& background)
{
    // Both corners start past any real pixel, so the first one that differs sets all four; x1
    // still at -1 afterwards means that no ink was found.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x)
            if (!render::testing::near(bitmap.colorAt(x, y), background, 0.1))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0)
        return Rect::zero();
    // The corners are inclusive, hence the + 1: a single inked pixel at (5, 7) gives {5, 7, 1, 1}.
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

} // namespace

TEST(TextFitTest, ALabelShorterThanItsTextIsReportedWithItsLines)
{
    auto label = TextField::wrappingLabelWithString(kNotice);
    label->setFont(noticeFont());
    label->setFrame({20, 20, 200, 14}); // two lines' worth of text in the height of one
    auto window = windowWith(label);
    // The results are in points, so the same numbers have to hold at both scales.
    for (double scale : {1.0, 2.0}) {
        auto cut = render::cutTexts(window, scale);
        ASSERT_EQ(cut.size(), 1u) << scale;
        EXPECT_EQ(cut[0].text, kNotice);
        EXPECT_NE(cut[0].view.find("TextField"), std::string::npos) << cut[0].view;
        // In points, rows from the top of the window: the label's rectangle and the lines below it.
        EXPECT_DOUBLE_EQ(cut[0].visible.minY(), 200 - 34) << scale;
        EXPECT_DOUBLE_EQ(cut[0].visible.height(), 14) << scale;
        // A margin of 10 points is more than rounding could explain: a further line of the
        // 11-point font lies below the label.
        EXPECT_GT(cut[0].lines.maxY(), cut[0].visible.maxY() + 10) << scale;
        std::ostringstream text;
        text << cut[0];
        EXPECT_NE(text.str().find("beyond"), std::string::npos);
    }

    label->sizeToFit();
    EXPECT_TRUE(render::cutTexts(window).empty()) << "as high as its text at that width";
}

TEST(TextFitTest, AnEllipsisFitsButLinesCutWithoutOneOrOutsideTheWindowDoNot)
{
    auto truncated = TextField::labelWithString(kNotice);
    truncated->setLineBreakMode(LineBreakMode::byTruncatingTail);
    truncated->setFrame({10, 150, 120, truncated->intrinsicContentSize().height});
    auto clipped = TextField::labelWithString("Clipped at the end of its frame");
    // High enough for its line but only 60 wide, so the width alone cuts it.
    clipped->setFrame({10, 100, 60, clipped->intrinsicContentSize().height});
    auto outside = TextField::labelWithString("Half out of the window");
    // Its frame suits the text, but starting at x = 340 it runs past the window's right edge at
    // 400.
    outside->setFrame(
        {340, 40, outside->intrinsicContentSize().width, outside->intrinsicContentSize().height});
    auto window = windowWith(truncated);
    window->contentView()->addSubview(clipped);
    window->contentView()->addSubview(outside);

    auto cut = render::cutTexts(window);
    // Reports follow the order in which the labels were added; the truncated one, added first,
    // gives none.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].text, "Clipped at the end of its frame");
    EXPECT_EQ(cut[1].text, "Half out of the window");
    EXPECT_DOUBLE_EQ(cut[1].visible.maxX(), 400) << "the window's edge cuts it";
}

// A label's fitting size, the frame Auto Layout gives it and the text it draws agree, whether it wraps
// or not, plain or attributed, with or without a preferred width, at both scales; centred text sits in
// the middle of its frame.
TEST(TextFitTest, LabelsLaidOutByConstraintsHoldTheTextTheyDraw)
{
    struct Case {
        const char* name;
        bool wraps;
        bool attributed;
        CGFloat preferredWidth; // 0: none
        bool pinnedWidth;       // a required width of 240 (else only the centre is pinned)
    };
    const Case cases[] = {
        {"one line, plain", false, false, 0, false},
        {"one line, attributed, in a wider frame", false, true, 0, true},
        {"wrapping, plain, preferred width", true, false, 240, false},
        {"wrapping, attributed, preferred width and pinned", true, true, 240, true},
        {"wrapping, plain, pinned without preferred width", true, false, 0, true},
        {"wrapping, attributed, pinned without preferred width", true, true, 0, true},
    };
    const Color background = Color::white();
    for (const Case& c : cases) {
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(int(scale)));
            const std::string text = c.wraps ? kNotice : "Sign in for the best video experience";
            std::shared_ptr<TextField> label =
                c.wraps ? TextField::wrappingLabelWithString("") : TextField::labelWithString("");
            label->setFont(noticeFont());
            label->setAlignment(TextAlignment::center);
            if (c.attributed) {
                MutableAttributedString styled(text, TextAttributes{});
                TextAttributes underlined;
                underlined.underlineStyle = UnderlineStyle::single;
                underlined.font = Font::requiredNamed("ProximaNova-Semibold", 12);
                // The range is a start and a length: the last 14 characters, "Privacy Policy" in
                // the notice and "deo experience" in the short text. The start is unsigned, so a
                // text of fewer than 14 characters would make it wrap around.
                styled.addAttributes(underlined, {text.size() - 14, 14});
                label->setAttributedStringValue(styled);
            } else {
                label->setStringValue(text);
            }
            if (c.preferredWidth > 0)
                label->setPreferredMaxLayoutWidth(c.preferredWidth);
            // Leaves the placing to the constraints below, without ones derived from the label's
            // own frame.
            label->setTranslatesAutoresizingMaskIntoConstraints(false);
            auto window = windowWith(label);
            auto content = window->contentView();
            content->setWantsLayer(true);
            // A known flat colour behind the text lets inkIn tell letters from background.
            content->layer()->setBackgroundColor(background);
            std::vector<std::shared_ptr<LayoutConstraint>> constraints = {
                label->centerXAnchor().constraint(content->centerXAnchor()),
                label->topAnchor().constraint(content->topAnchor(), 40)};
            if (c.pinnedWidth)
                constraints.push_back(label->widthAnchor().constraint(240));
            LayoutConstraint::activate(constraints);
            window->layoutIfNeeded();

            const Rect frame = label->frame();
            const Size fitting = label->fittingSize();
            // A pinned width of 240 may exceed what the text needs, so only an unpinned frame has
            // to equal the fitting size in both directions.
            if (!c.pinnedWidth) {
                EXPECT_EQ(frame.size, fitting) << "Auto Layout gives the fitting size";
            }
            EXPECT_EQ(frame.height(), fitting.height);
            if (c.preferredWidth > 0) {
                EXPECT_LE(frame.width(), c.preferredWidth);
            }
            EXPECT_EQ(label->textLayout().lineCount() > 1, c.wraps);
            EXPECT_FALSE(label->textLayout().isTruncated());
            const Size needed = label->textLayout().neededSize();
            EXPECT_LE(std::ceil(needed.height), frame.height());
            // The needed width leaves out the padding, so it is added for both sides; 1e-9 absorbs
            // floating-point error.
            EXPECT_LE(std::ceil(needed.width) + 2 * TextField::kHorizontalPadding, frame.width() + 1e-9);
            for (const auto& cut : render::cutTexts(window, scale))
                ADD_FAILURE() << cut;

            render::WindowRenderer renderer(window, scale);
            renderer.display();
            // Turns points counted from the bottom into pixels counted from the top: the label's
            // top edge, 40 below the window's, is at y = 160, so at scale 2 it lands on row (200 -
            // 160) * 2 = 80.
            const Rect framePixels{frame.minX() * scale, (200 - frame.maxY()) * scale, frame.width() * scale,
                                   frame.height() * scale};
            // Searches 20 pixels beyond the frame on each side; otherwise ink that spilled out
            // would go unseen and the containment check below could not fail.
            const Rect ink = inkIn(*renderer.bitmap(), framePixels.insetBy(-20, -20), background);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_TRUE(framePixels.insetBy(-1, -1).contains(ink)) << "no ink outside the frame";
            EXPECT_NEAR(ink.midX(), framePixels.midX(), 1.5 * scale) << "centred in its frame";
            EXPECT_NEAR(framePixels.midX(), 200 * scale, 0.5 * scale)
                << "the frame where the centre is pinned";
        }
    }
}
