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
