#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/foundation/SimpleBackgroundView.h"

#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Coder.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/VisualEffectView.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace app;

namespace {

bool near(kit::Color a, kit::Color b, double tolerance = 0.03)
{
    return std::abs(a.redComponent() - b.redComponent()) < tolerance &&
           std::abs(a.greenComponent() - b.greenComponent()) < tolerance &&
           std::abs(a.blueComponent() - b.blueComponent()) < tolerance &&
           std::abs(a.alphaComponent() - b.alphaComponent()) < tolerance;
}

// A red backdrop with one view in front of it, rendered at one pixel per point.
struct Scene {
    std::shared_ptr<kit::View> backdrop = std::make_shared<kit::View>(kit::Rect{{0, 0}, {40, 40}});
    Scene(const std::shared_ptr<kit::View>& front)
    {
        backdrop->setWantsLayer(true);
        backdrop->layer()->setBackgroundColor(kit::Color(1, 0, 0, 1));
        backdrop->addSubview(front);
    }
    std::shared_ptr<kit::BitmapImageRep> render()
    {
        render::WindowRenderer renderer(backdrop, 1);
        renderer.display();
        return renderer.bitmap();
    }
};

class ClickCountingView final : public kit::View {
public:
    using View::View;
    void mouseDown(const kit::Event&) override { ++clicks; }
    int clicks = 0;
};

} // namespace

TEST(BackgroundFillView, TranslucentFillShowsWhatLiesBehind)
{
    auto dimming = std::make_shared<BackgroundFillView>(kit::Rect{{0, 0}, {40, 40}});
    dimming->setBackgroundColor(kit::Color(0, 0, 0, 0.5));
    EXPECT_TRUE(dimming->needsDisplay());
    Scene scene(dimming);
    const auto pixels = scene.render();
    EXPECT_TRUE(near(pixels->colorAt(20, 20), kit::Color(0.5, 0, 0, 1)));
    ASSERT_TRUE(dimming->layer()) << "drawing makes it layer-backed";
    EXPECT_DOUBLE_EQ(dimming->layer()->opacity(), 1);
}

TEST(RoundedBackgroundFillView, RoundsOnlyTheCornersAskedForAndClearsItsLayersLook)
{
    auto view = std::make_shared<RoundedBackgroundFillView>(kit::Rect{{0, 0}, {40, 40}});
    view->setBackgroundColor(kit::Color(0, 0, 1, 1));
    view->setCornerRadius(12);
    view->setRoundedBottomLeft(false);
    view->setRoundedBottomRight(false);
    view->setWantsLayer(true);
    view->layer()->setCornerRadius(5);
    view->layer()->setBackgroundColor(kit::Color(0, 1, 0, 1));
    Scene scene(view);
    auto pixels = scene.render();
    const kit::Color blue(0, 0, 1, 1);
    const kit::Color red(1, 0, 0, 1);
    EXPECT_TRUE(near(pixels->colorAt(0, 0), red)) << "top left rounded (flipped: the top is the minimum y)";
    EXPECT_TRUE(near(pixels->colorAt(39, 0), red));
    EXPECT_TRUE(near(pixels->colorAt(0, 39), blue)) << "bottom corners square";
    EXPECT_TRUE(near(pixels->colorAt(39, 39), blue));
    EXPECT_TRUE(near(pixels->colorAt(20, 20), blue));
    EXPECT_DOUBLE_EQ(view->layer()->cornerRadius(), 0);
    EXPECT_EQ(view->layer()->backgroundColor(), std::nullopt);

    view->setRoundedTopLeft(false);
    view->setRoundedTopRight(false);
    EXPECT_TRUE(view->needsDisplay());
    pixels = scene.render();
    EXPECT_TRUE(near(pixels->colorAt(0, 0), blue)) << "all flags off: a plain rectangle";
    EXPECT_TRUE(near(pixels->colorAt(39, 0), blue));
}

TEST(SimpleBackgroundView, OnlyAssignmentsReachTheLayer)
{
    SimpleBackgroundView view{kit::Coder{}};
    ASSERT_TRUE(view.layer());
    EXPECT_EQ(view.layer()->backgroundColor(), std::nullopt) << "the initial white is not applied";
    EXPECT_DOUBLE_EQ(view.layer()->cornerRadius(), 0);
    view.setBackgroundColor(Colors::ghost());
    view.setCornerRadius(6);
    EXPECT_EQ(view.layer()->backgroundColor(), Colors::ghost());
    EXPECT_DOUBLE_EQ(view.layer()->cornerRadius(), 6);
}

TEST(QVXGradientView, RunsFromTheStartColourAtTheTopAndSwallowsClicks)
{
    auto gradient = std::make_shared<QVXGradientView>(kit::Rect{{0, 0}, {40, 40}});
    Scene scene(gradient);
    const auto pixels = scene.render();
    EXPECT_TRUE(near(pixels->colorAt(20, 0), Colors::gradientStart(), 0.05));
    EXPECT_TRUE(near(pixels->colorAt(20, 39), Colors::gradientEnd(), 0.05));

    auto parent = std::make_shared<ClickCountingView>(kit::Rect{{0, 0}, {40, 40}});
    auto inner = std::make_shared<QVXGradientView>(kit::Rect{{0, 0}, {40, 40}});
    parent->addSubview(inner);
    inner->mouseDown(kit::Event::mouseEvent(kit::EventType::leftMouseDown, {10, 10}));
    EXPECT_EQ(parent->clicks, 0);
}

TEST(QVXBlurredGradientView, BlurAndGradientFillTheView)
{
    auto host = std::make_shared<kit::View>(kit::Rect{{0, 0}, {60, 30}});
    auto view = std::make_shared<QVXBlurredGradientView>(kit::Rect{{0, 0}, {60, 30}});
    host->addSubview(view);
    host->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->blur()->frame(), (kit::Rect{{0, 0}, {60, 30}}));
    EXPECT_EQ(view->gradient()->frame(), (kit::Rect{{0, 0}, {60, 30}}));
    EXPECT_EQ(view->subviews().back(), view->gradient()) << "the gradient lies above the blur";
    EXPECT_DOUBLE_EQ(view->gradient()->alphaValue(), 0.7);
    EXPECT_EQ(view->blur()->blendingMode(), kit::VisualEffectBlendingMode::withinWindow);
    EXPECT_EQ(view->blur()->state(), kit::VisualEffectState::active);
    EXPECT_EQ(view->blur()->appearanceName(), "NSAppearanceNameVibrantDark");
}

TEST(BottomUpFadeGradientView, RedrawsWhenAConnectedColourChanges)
{
    auto fade = std::make_shared<BottomUpFadeGradientView>(kit::Rect{{0, 0}, {40, 40}});
    auto source = std::make_shared<talvo::StoredProperty<kit::Color>>(kit::Color(0, 0, 1, 1));
    fade->endingColor->connect(source);
    Scene scene(fade);
    auto pixels = scene.render();
    EXPECT_FALSE(fade->needsDisplay());
    EXPECT_TRUE(near(pixels->colorAt(20, 39), kit::Color(0, 0, 1, 1), 0.05));
    EXPECT_TRUE(near(pixels->colorAt(20, 0), kit::Color(0.99, 0, 0, 1), 0.03)) << "nearly clear at the top";

    source->setValue(kit::Color(0, 1, 0, 1));
    EXPECT_TRUE(fade->needsDisplay());
    pixels = scene.render();
    EXPECT_TRUE(near(pixels->colorAt(20, 39), kit::Color(0, 1, 0, 1), 0.05));

    // The view goes first; the property another object holds lives on without reaching back.
    auto ending = fade->endingColor;
    scene.backdrop->setSubviews({});
    fade.reset();
    source->setValue(kit::Color(1, 1, 1, 1));
    EXPECT_EQ(ending->value(), kit::Color(1, 1, 1, 1));
}
