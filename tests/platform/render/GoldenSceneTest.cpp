#include "platform/kit/Window.h"
#include "platform/kit/controls/ProgressIndicator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Gradient.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"

#include "tests/platform/render/GoldenImage.h"
#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using render::testing::matchesGolden;

namespace {

class GradientView final : public View {
public:
    using View::View;
    void draw(const Rect&) override
    {
        Gradient(Color::fromBytes(45, 140, 255), Color::fromBytes(120, 200, 255)).draw(bounds(), 270);
    }
};

// A card of the app's kind: a shadowed rounded panel with a gradient header, an icon, a title, a
// wrapping body text cut after two lines, a progress bar and a round button.
std::shared_ptr<Window> cardScene()
{
    auto window = Window::make(Rect(0, 0, 240, 160));
    auto content = window->contentView();
    auto card = std::make_shared<View>(Rect{16, 16, 208, 128});
    card->setWantsLayer(true);
    card->layer()->setBackgroundColor(Color::white());
    card->layer()->setCornerRadius(10);
    card->layer()->setMasksToBounds(true);
    card->layer()->setShadowOpacity(0.35);
    card->layer()->setShadowRadius(6);
    content->addSubview(card);

    card->addSubview(std::make_shared<GradientView>(Rect{0, 96, 208, 32}));
    auto icon = ImageView::imageView(Image::named("textfield_checkmark"));
    icon->setFrame({10, 104, 16, 16});
    card->addSubview(icon);
    auto title = TextField::labelWithString("Meeting ready");
    title->setFont(Font::requiredNamed("ProximaNova-Semibold", 14));
    title->setTextColor(Color::white());
    title->sizeToFit();
    title->setFrameOrigin({32, 103});
    card->addSubview(title);

    auto body = TextField::wrappingLabelWithString(
        "Everyone you invited can join from the link; the host lets them in from the waiting room.");
    body->setFont(Font::requiredNamed("ProximaNova-Regular", 12));
    body->setTextColor(Color::darkGray());
    body->setMaximumNumberOfLines(2);
    body->setLineBreakMode(LineBreakMode::byTruncatingTail);
    body->setPreferredMaxLayoutWidth(188);
    body->setFrame({10, 50, 188, body->intrinsicContentSize().height});
    card->addSubview(body);

    auto progress = std::make_shared<ProgressIndicator>(Rect{10, 30, 130, 10});
    progress->setIndeterminate(false);
    progress->setDoubleValue(60);
    card->addSubview(progress);

    auto button = std::make_shared<View>(Rect{160, 10, 36, 36});
    button->setWantsLayer(true);
    button->layer()->setBackgroundColor(Color::systemRed());
    button->layer()->setCornerRadius(18);
    button->layer()->setBorderWidth(2);
    button->layer()->setBorderColor(Color::white(1, 0.8));
    auto close = ImageView::imageView(Image::named("close"));
    close->setFrame({12, 12, 12, 12});
    button->addSubview(close);
    card->addSubview(button);
    return window;
}

} // namespace

TEST(GoldenSceneTest, CardAtScaleOneAndTwo)
{
    for (double scale : {1.0, 2.0}) {
        auto window = cardScene();
        render::WindowRenderer renderer(window, scale);
        renderer.displayIfNeeded();
        ASSERT_NE(renderer.bitmap(), nullptr);
        EXPECT_TRUE(matchesGolden(scale == 1 ? "card@1x" : "card@2x", *renderer.bitmap()));
    }
}

TEST(GoldenSceneTest, DirtyRepaintEqualsAFullRepaint)
{
    // Changing one view and repainting only the damage gives the pixels of painting afresh (up to the
    // rounding of anti-aliased edges, which Cairo composites differently under another clip).
    auto window = cardScene();
    render::WindowRenderer incremental(window, 1);
    incremental.displayIfNeeded();
    auto button = window->contentView()->subviews().front()->subviews().back();
    button->layer()->setBackgroundColor(Color::systemGreen());
    button->setFrameOrigin({150, 12});
    EXPECT_FALSE(incremental.displayIfNeeded().empty());
    render::WindowRenderer fresh(window, 1);
    fresh.displayIfNeeded();
    int differing = 0;
    for (int y = 0; y < fresh.bitmap()->pixelsHigh(); ++y)
        for (int x = 0; x < fresh.bitmap()->pixelsWide(); ++x)
            if (!render::testing::near(fresh.bitmap()->colorAt(x, y), incremental.bitmap()->colorAt(x, y),
                                       0.02)) {
                if (differing++ < 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": "
                                  << incremental.bitmap()->colorAt(x, y).description() << " instead of "
                                  << fresh.bitmap()->colorAt(x, y).description();
            }
    EXPECT_EQ(differing, 0);
}

namespace {

// Styled text of the kinds the app shows: weights, colours, a thick underline, a link, kerning, a
// struck price, an inline image and colour emoji.
class StyledTextView final : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    void draw(const Rect&) override
    {
        auto attributes = [](const char* face, CGFloat size, Color color) {
            TextAttributes a;
            a.font = Font::requiredNamed(face, size);
            a.foregroundColor = color;
            return a;
        };
        MutableAttributedString text("Welcome, ", attributes("ProximaNova-Light", 16, Color::darkGray()));
        text.append("Ana", attributes("ProximaNova-Bold", 16, Color::fromBytes(45, 140, 255)));
        text.append(" 😄🎉", attributes("ProximaNova-Regular", 16, Color::black()));
        text.draw(Point{8, 6});

        TextAttributes underlined = attributes("ProximaNova-Semibold", 13, Color::black());
        underlined.underlineStyle = UnderlineStyle::thick;
        TextAttributes link = attributes("ProximaNova-Regular", 13, Color::linkColor());
        link.link = "https://example.com";
        link.underlineStyle = UnderlineStyle::single;
        TextAttributes spaced = attributes("ProximaNova-RegularIt", 13, Color::systemGray());
        spaced.kern = 1;
        MutableAttributedString line("Important", underlined);
        line.append("  ", attributes("ProximaNova-Regular", 13, Color::black()));
        line.append("terms", link);
        line.append("  spaced", spaced);
        line.draw(Point{8, 34});

        TextAttributes struck = attributes("ProximaNova-Regular", 13, Color::systemRed());
        struck.strikethroughStyle = UnderlineStyle::single;
        TextAttributes attachment = attributes("ProximaNova-Regular", 13, Color::black());
        auto check = std::make_shared<TextAttachment>(Image::named("textfield_checkmark"));
        check->setBounds({0, -3, 14, 14});
        attachment.attachment = check;
        MutableAttributedString last("€10", struck);
        last.append(" ", attributes("ProximaNova-Regular", 13, Color::black()));
        last.append(TextAttachment::kCharacter, attachment);
        last.append(" verified", attributes("ProximaNova-Regular", 13, Color::black()));
        last.draw(Point{8, 58});
    }
};

} // namespace

TEST(GoldenSceneTest, StyledText)
{
    auto view = std::make_shared<StyledTextView>(Rect{0, 0, 240, 84});
    render::WindowRenderer renderer(std::static_pointer_cast<View>(view), 2);
    renderer.setBackgroundColor(Color::white());
    renderer.displayIfNeeded();
    EXPECT_TRUE(matchesGolden("styled-text@2x", *renderer.bitmap()));
}
