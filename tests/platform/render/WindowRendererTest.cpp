#include "platform/render/WindowRenderer.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/KeyframeAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/layers/Transaction.h"
#include "platform/kit/views/VisualEffectView.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

using namespace kit;
using render::WindowRenderer;
using render::testing::FillView;
using render::testing::near;

namespace {

struct Scene {
    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 100, 80));
    std::shared_ptr<View> content = window->contentView();

    std::shared_ptr<FillView> add(const Rect& frame, Color color, View* parent = nullptr)
    {
        auto view = std::make_shared<FillView>(frame, color);
        (parent ? parent : content.get())->addSubview(view);
        return view;
    }
};

} // namespace

TEST(WindowRendererTest, PaintsViewsAtTheirPlaceAtEveryScale)
{
    for (double scale : {1.0, 2.0}) {
        Scene scene;
        scene.add({10, 10, 20, 20}, Color::red());
        WindowRenderer renderer(scene.window, scale);
        renderer.displayIfNeeded();
        const auto& bitmap = *renderer.bitmap();
        EXPECT_EQ(bitmap.pixelsWide(), 100 * scale);
        EXPECT_EQ(bitmap.pixelsHigh(), 80 * scale);
        auto at = [&](double x, double yUp) {
            return bitmap.colorAt(int(x * scale), int((80 - yUp) * scale));
        };
        EXPECT_TRUE(near(at(15, 15), Color::red())) << scale;
        EXPECT_TRUE(near(at(5, 5), Color::windowBackgroundColor())) << scale;
        EXPECT_TRUE(near(at(31, 15), Color::windowBackgroundColor())) << scale;
    }
}

// A window frame from a corrupt or hostile source never makes a bitmap beyond the screen's size: it is
// painted only as far as the screen goes.
TEST(WindowRendererTest, NeverMakesABitmapBeyondItsMaximumSize)
{
    struct Case {
        double width, height, scale;
        int maximumWide, maximumHigh;
        int expectedWide, expectedHigh;
    };
    const Case cases[] = {
        {40000, 40000, 1, 1024, 768, 1024, 768},
        {2e9, 600, 1, 1024, 768, 1024, 600},
        {800, 600, 2, 1024, 768, 1024, 768},
        {300, 200, 1, 1024, 768, 300, 200},
        {40000, 100, 1, std::numeric_limits<int>::max(), 100000, 32767, 100}, // Cairo's own limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " @" << c.scale);
        auto window = Window::make(Rect(0, 0, c.width, c.height));
        WindowRenderer renderer(window, c.scale);
        renderer.setMaximumPixelSize(c.maximumWide, c.maximumHigh);
        renderer.displayIfNeeded();
        ASSERT_TRUE(renderer.bitmap());
        EXPECT_EQ(renderer.bitmap()->pixelsWide(), c.expectedWide);
        EXPECT_EQ(renderer.bitmap()->pixelsHigh(), c.expectedHigh);
    }
}

TEST(WindowRendererTest, FlippedViewsPlaceChildrenFromTheTop)
{
    Scene scene;
    auto flipped = std::make_shared<FillView>(Rect{0, 0, 100, 80}, Color::white(), true);
    scene.content->addSubview(flipped);
    scene.add({0, 0, 10, 10}, Color::blue(), flipped.get());
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(5, 5), Color::blue()));
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(5, 75), Color::white()));
}

TEST(WindowRendererTest, ClippingHiddenViewsAndGroupOpacity)
{
    Scene scene;
    auto parent = scene.add({0, 0, 40, 40}, Color::white());
    scene.add({30, 0, 40, 10}, Color::black(), parent.get()); // reaches out of its clipping parent
    auto hidden = scene.add({50, 50, 10, 10}, Color::black());
    hidden->setHidden(true);
    // Two overlapping opaque children of a half-transparent view: one flat colour, no darker overlap.
    auto faded = scene.add({60, 0, 40, 20}, Color::clear());
    faded->setAlphaValue(0.5);
    scene.add({0, 0, 25, 20}, Color::black(), faded.get());
    scene.add({15, 0, 25, 20}, Color::black(), faded.get());

    WindowRenderer renderer(scene.window);
    renderer.setBackgroundColor(Color::white());
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    EXPECT_TRUE(near(bitmap.colorAt(35, 75), Color::black()));
    EXPECT_TRUE(near(bitmap.colorAt(45, 75), Color::white())) << "clipped by the parent";
    EXPECT_TRUE(near(bitmap.colorAt(55, 25), Color::white())) << "hidden";
    Color single = bitmap.colorAt(65, 70), overlap = bitmap.colorAt(80, 70);
    EXPECT_TRUE(near(single, Color::white(0.5), 0.03)) << single.description();
    EXPECT_TRUE(near(overlap, single, 0.01)) << overlap.description();
}

TEST(WindowRendererTest, BackingLayersPaintBackgroundCornersBorderAndShadow)
{
    Scene scene;
    auto card = std::make_shared<View>(Rect{20, 20, 40, 40});
    card->setWantsLayer(true);
    card->layer()->setBackgroundColor(Color(0, 0, 1, 1));
    card->layer()->setCornerRadius(10);
    card->layer()->setBorderWidth(2);
    card->layer()->setBorderColor(Color(1, 0, 0, 1));
    card->layer()->setShadowOpacity(1);
    card->layer()->setShadowRadius(0);
    card->layer()->setShadowOffset({0, -6});
    scene.content->addSubview(card);
    WindowRenderer renderer(scene.window);
    renderer.setBackgroundColor(Color::white());
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    auto at = [&](int x, int yUp) { return bitmap.colorAt(x, 80 - yUp - 1); };
    EXPECT_TRUE(near(at(40, 40), Color::blue()));
    EXPECT_TRUE(near(at(40, 20), Color::red())) << "border along the bottom edge";
    EXPECT_TRUE(near(at(21, 58), Color::white())) << "the rounded corner leaves the background";
    EXPECT_TRUE(near(at(40, 16), Color::black())) << "the shadow falls below, outside the bounds";
    EXPECT_TRUE(near(at(40, 62), Color::white()));
}

TEST(WindowRendererTest, AViewsOwnShadowFollowsItsSubviewsAndTakesThePlaceOfItsLayers)
{
    Scene scene;
    // A view that draws nothing itself, with a white subview over its left half.
    auto holder = std::make_shared<View>(Rect{20, 20, 40, 40});
    holder->setShadow(Shadow(Color::black(), 0, {8, 0}));
    EXPECT_FALSE(holder->clipsToBounds()) << "a view with a shadow draws past its bounds";
    scene.add({0, 0, 20, 40}, Color::white(), holder.get());
    scene.content->addSubview(holder);
    WindowRenderer renderer(scene.window);
    renderer.setBackgroundColor(Color::white(0.5));
    renderer.displayIfNeeded();
    auto at = [&](int x, int yUp) { return renderer.bitmap()->colorAt(x, 80 - yUp - 1); };
    EXPECT_TRUE(near(at(30, 40), Color::white()));
    EXPECT_TRUE(near(at(44, 40), Color::black())) << "the subview casts the view's shadow";
    EXPECT_TRUE(near(at(52, 40), Color::white(0.5))) << "only where something is drawn";

    // A layer's shadow the other way round shows only once the view has none of its own.
    holder->setWantsLayer(true);
    holder->layer()->setShadowOpacity(1);
    holder->layer()->setShadowRadius(0);
    holder->layer()->setShadowOffset({-8, 0});
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(at(16, 40), Color::white(0.5)));
    EXPECT_TRUE(near(at(44, 40), Color::black()));
    holder->setShadow(std::nullopt);
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(at(16, 40), Color::black())) << "the layer's shadow";
    EXPECT_TRUE(near(at(44, 40), Color::white(0.5))) << "the view's is gone";
}

// A card that casts a shadow, with a picture on it that changes: repainting only the picture gives
// the picture that painting everything gives, on an opaque card (where its shadow cannot show through
// and is not worked out) and on a translucent one (where it is).
TEST(WindowRendererTest, ARepaintInsideACardWithAShadowMatchesAWholePaint)
{
    for (Color card : {Color::white(), Color(1, 1, 1, 0.5)}) {
        Scene scene;
        auto holder = scene.add({10, 10, 60, 50}, card);
        holder->setShadow(Shadow(Color::black(), 4, {0, -2}));
        auto picture = scene.add({20, 15, 20, 20}, Color::red(), holder.get());
        WindowRenderer renderer(scene.window);
        renderer.setBackgroundColor(Color::white(0.5));
        renderer.displayIfNeeded();
        picture->setColor(Color::blue());
        const auto rects = renderer.displayIfNeeded();
        ASSERT_FALSE(rects.empty());
        for (const auto& rect : rects)
            EXPECT_TRUE(Rect(30, 35, 20, 20).insetBy(-1, -1).contains(rect)) << "only the picture repaints";

        WindowRenderer whole(scene.window);
        whole.setBackgroundColor(Color::white(0.5));
        whole.displayIfNeeded();
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_TRUE(near(renderer.bitmap()->colorAt(x, y), whole.bitmap()->colorAt(x, y), 0.01))
                    << x << ", " << y << " on a card of alpha " << card.alphaComponent();
        EXPECT_TRUE(near(renderer.bitmap()->colorAt(40, 45), Color::blue()));
    }
}

TEST(WindowRendererTest, LayerTransformsTurnAboutTheAnchorAndMasksClip)
{
    Scene scene;
    auto box = std::make_shared<FillView>(Rect{40, 30, 20, 20}, Color::black());
    box->setWantsLayer(true);
    box->layer()->setAnchorPoint({0.5, 0.5});
    box->layer()->setTransform(AffineTransform::scale(1.5, 1.5));
    scene.content->addSubview(box);

    auto rounded = std::make_shared<View>(Rect{0, 0, 20, 20});
    rounded->setWantsLayer(true);
    rounded->layer()->setCornerRadius(10);
    rounded->layer()->setMasksToBounds(true);
    scene.content->addSubview(rounded);
    scene.add({0, 0, 20, 20}, Color::red(), rounded.get());

    WindowRenderer renderer(scene.window);
    renderer.setBackgroundColor(Color::white());
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    auto at = [&](int x, int yUp) { return bitmap.colorAt(x, 80 - yUp - 1); };
    EXPECT_TRUE(near(at(36, 40), Color::black())) << "scaled 1.5× about the centre: 35 to 65";
    EXPECT_TRUE(near(at(33, 40), Color::white()));
    EXPECT_TRUE(near(at(10, 10), Color::red()));
    EXPECT_TRUE(near(at(0, 0), Color::white())) << "the child is clipped to the round corner";
}

TEST(WindowRendererTest, SublayersShapesAndGradients)
{
    Scene scene;
    auto host = std::make_shared<View>(Rect{0, 0, 100, 80});
    host->setWantsLayer(true);
    scene.content->addSubview(host);
    auto gradient = GradientLayer::make();
    gradient->setFrame({0, 0, 20, 80});
    gradient->setColors({Color(1, 1, 1, 1), Color(1, 1, 1, 0)});
    gradient->setLocations({0.2, 1});
    host->layer()->addSublayer(gradient);
    auto shape = ShapeLayer::make();
    shape->setFrame({40, 20, 40, 40});
    Path line;
    line.moveTo({0, 20});
    line.lineTo({40, 20});
    shape->setPath(line);
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(Color(0, 0, 1, 1));
    shape->setLineWidth(4);
    shape->setStrokeEnd(0.5);
    host->layer()->addSublayer(shape);

    WindowRenderer renderer(scene.window);
    renderer.setBackgroundColor(Color::black());
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    auto at = [&](int x, int yUp) { return bitmap.colorAt(x, 80 - yUp - 1); };
    EXPECT_TRUE(near(at(10, 5), Color::white())) << "opaque at the bottom of an unflipped layer";
    EXPECT_LT(at(10, 75).redComponent(), 0.2) << "transparent at the top";
    EXPECT_TRUE(near(at(45, 40), Color::blue())) << "the first half of the stroke";
    EXPECT_TRUE(near(at(75, 40), Color::black())) << "stroke end 0.5 leaves the rest";
}

TEST(WindowRendererTest, RepaintsOnlyWhatChanged)
{
    Scene scene;
    auto background = scene.add({0, 0, 100, 80}, Color::white());
    auto a = scene.add({10, 10, 10, 10}, Color::red());
    auto b = scene.add({60, 10, 10, 10}, Color::green());
    WindowRenderer renderer(scene.window);
    EXPECT_EQ(renderer.displayIfNeeded().size(), 1u);
    EXPECT_EQ(a->draws, 1);
    EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "nothing changed";

    a->setColor(Color::blue());
    auto rects = renderer.displayIfNeeded();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (Rect{10, 60, 10, 10}));
    EXPECT_EQ(a->draws, 2);
    EXPECT_EQ(b->draws, 1) << "b lies outside the damage";
    EXPECT_EQ(background->lastDirtyRect, (Rect{10, 10, 10, 10})) << "the background redraws only the damage";
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(15, 65), Color::blue()));

    // Moving damages the old and the new place; removing damages the place left.
    b->setFrameOrigin({80, 10});
    rects = renderer.displayIfNeeded();
    EXPECT_EQ(rects.size(), 2u);
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(65, 65), Color::white()));
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(85, 65), Color::green()));
    b->removeFromSuperview();
    rects = renderer.displayIfNeeded();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(85, 65), Color::white()));

    // A change of a backing layer's look repaints the view.
    a->setWantsLayer(true);
    renderer.displayIfNeeded();
    a->layer()->setBorderWidth(1);
    EXPECT_FALSE(renderer.displayIfNeeded().empty());
}

TEST(WindowRendererTest, ResizingTheWindowRepaintsEverything)
{
    Scene scene;
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    scene.window->setContentSize({50, 40});
    auto rects = renderer.displayIfNeeded();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (Rect{0, 0, 50, 40}));
    EXPECT_EQ(renderer.bitmap()->pixelsWide(), 50);
}

// The display hands the renderer surfaces the window system reads directly; one that does not fit
// (wrong size or format, or none at all) leaves the renderer on a plain bitmap of its own.
TEST(WindowRendererTest, PaintsIntoTheSurfacesItIsGivenAndFallsBackWhenOneDoesNotFit)
{
    Scene scene;
    scene.add(Rect(10, 10, 20, 20), Color::red());
    enum class Offer { fitting, wrongSize, wrongFormat, none };
    for (Offer offer : {Offer::fitting, Offer::wrongSize, Offer::wrongFormat, Offer::none}) {
        WindowRenderer renderer(scene.window, 2);
        cairo_surface_t* made = nullptr;
        renderer.setSurfaceMaker([&](int width, int height) -> cairo_surface_t* {
            switch (offer) {
            case Offer::fitting:
                made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
                break;
            case Offer::wrongSize:
                made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width / 2, height);
                break;
            case Offer::wrongFormat:
                made = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
                break;
            case Offer::none:
                break;
            }
            return made;
        });
        renderer.displayIfNeeded();
        const auto& bitmap = *renderer.bitmap();
        EXPECT_EQ(offer == Offer::fitting, bitmap.surface() == made) << int(offer);
        EXPECT_EQ(bitmap.pixelsWide(), 200) << int(offer);
        EXPECT_EQ(bitmap.size(), (Size{100, 80})) << int(offer);
        EXPECT_TRUE(near(bitmap.colorAt(30, 110), Color::red())) << int(offer);
    }
}

// Pixels kept on a surface that is not an image of this process (as a window's are, in the window system)
// paint as they do on an image, whatever reads them back while painting: a blurred backdrop, the groups
// of views and layers that cast shadows on translucent cards, and repaints of a part. Such a renderer
// has no image bitmap: its pixels are read where they are asked for, cut to the surface.
namespace {

// A window of what reads pixels back while painting: a blurred backdrop over black and white, a view
// casting its shadow from a translucent card with a picture on it, and a layer casting the shadow of
// what it holds.
struct ReadingScene : Scene {
    std::shared_ptr<FillView> behindLeft = add({0, 0, 50, 40}, Color::black());
    std::shared_ptr<FillView> card = add({10, 45, 40, 30}, Color(1, 1, 1, 0.5));
    std::shared_ptr<FillView> picture = add({5, 5, 15, 15}, Color::red(), card.get());

    ReadingScene()
    {
        add({50, 0, 50, 40}, Color::white());
        auto effect = std::make_shared<VisualEffectView>(Rect{30, 5, 40, 30});
        effect->setMaterial(VisualEffectMaterial::dark);
        content->addSubview(effect);
        card->setShadow(Shadow(Color::black(), 4, {3, -2}));
        auto layered = std::make_shared<View>(Rect{60, 45, 30, 30});
        layered->setWantsLayer(true);
        layered->layer()->setShadowOpacity(0.8);
        layered->layer()->setShadowRadius(3);
        layered->layer()->setShadowOffset({-2, -3});
        add({5, 5, 20, 20}, Color::blue(), layered.get());
        content->addSubview(layered);
    }
    void change()
    {
        picture->setColor(Color::green());
        behindLeft->setColor(Color::orange());
    }
};

} // namespace

// Pixels kept on a surface that is not an image of this process (as a window's are, in the window system)
// paint as they do on an image, whatever reads them back while painting, whole and in a repaint of a
// part. Such a renderer has no image bitmap: its pixels are read where they are asked for, cut to the
// surface.
TEST(WindowRendererTest, PixelsKeptOnASurfaceOfAnotherKindPaintAsOnAnImage)
{
    for (double scale : {1.0, 2.0}) {
        ReadingScene imageScene, keptScene;
        WindowRenderer onImage(imageScene.window, scale);
        WindowRenderer kept(keptScene.window, scale);
        cairo_surface_t* made = nullptr;
        kept.setSurfaceMaker([&](int width, int height) -> cairo_surface_t* {
            cairo_rectangle_t extents{0, 0, double(width), double(height)};
            return made = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        });
        auto samePixels = [&](const char* when) {
            const auto read = kept.readPixels({0, 0, 100 * scale, 80 * scale});
            ASSERT_NE(read, nullptr) << when;
            ASSERT_EQ(read->pixelsWide(), onImage.bitmap()->pixelsWide()) << when;
            for (int y = 0; y < read->pixelsHigh(); ++y)
                for (int x = 0; x < read->pixelsWide(); ++x)
                    ASSERT_TRUE(near(read->colorAt(x, y), onImage.bitmap()->colorAt(x, y), 0.01))
                        << x << ", " << y << " at scale " << scale << " " << when << ": "
                        << read->colorAt(x, y).description() << " instead of "
                        << onImage.bitmap()->colorAt(x, y).description();
        };
        onImage.displayIfNeeded();
        kept.displayIfNeeded();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(kept.surface(), made);
        EXPECT_EQ(kept.bitmap(), nullptr) << "no image of the pixels is kept";
        EXPECT_EQ(kept.pixelsWide(), 100 * scale);
        samePixels("painted whole");

        imageScene.change();
        keptScene.change();
        const auto imageRects = onImage.displayIfNeeded();
        ASSERT_FALSE(imageRects.empty());
        EXPECT_EQ(kept.displayIfNeeded(), imageRects) << "the same damage";
        samePixels("after a change on the card and behind the blur");

        // A read reaching past the surface is cut to it.
        const auto corner = kept.readPixels({-10 * scale, -10 * scale, 30 * scale, 30 * scale});
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->pixelsWide(), 20 * scale);
        EXPECT_TRUE(near(corner->colorAt(2, 2), onImage.bitmap()->colorAt(2, 2), 0.01));
        EXPECT_EQ(kept.readPixels({200 * scale, 0, 10, 10}), nullptr) << "nothing lies there";
        const auto png = BitmapImageRep::fromData(kept.pngRepresentation());
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->pixelsHigh(), 80 * scale);
        EXPECT_TRUE(near(png->colorAt(int(20 * scale), int(50 * scale)),
                         onImage.bitmap()->colorAt(int(20 * scale), int(50 * scale)), 0.01));
    }
}

TEST(WindowRendererTest, SnapshotsAreDecodablePNGs)
{
    Scene scene;
    scene.add({0, 0, 10, 10}, Color::red());
    auto png = render::snapshot(scene.window, 2);
    auto decoded = BitmapImageRep::fromData(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixelsWide(), 200);
    EXPECT_TRUE(near(decoded->colorAt(5, 155), Color::red()));

    // A lone view fills its picture, on a clear background.
    auto lone = std::make_shared<FillView>(Rect{30, 30, 8, 4}, Color::blue());
    auto viewPicture = BitmapImageRep::fromData(render::snapshot(std::static_pointer_cast<View>(lone)));
    ASSERT_NE(viewPicture, nullptr);
    EXPECT_EQ(viewPicture->pixelsWide(), 8);
    EXPECT_EQ(viewPicture->pixelsHigh(), 4);
    EXPECT_TRUE(near(viewPicture->colorAt(0, 0), Color::blue()));
}

TEST(WindowRendererTest, ChangesInsideABackingLayerTreeRepaint)
{
    Scene scene;
    auto host = std::make_shared<View>(Rect{0, 0, 40, 40});
    host->setWantsLayer(true);
    scene.content->addSubview(host);
    auto shape = ShapeLayer::make();
    shape->setFrame({0, 0, 40, 40});
    shape->setPath(Path::rect({0, 0, 40, 40}));
    shape->setFillColor(Color::red());
    host->layer()->addSublayer(shape);
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    EXPECT_TRUE(renderer.displayIfNeeded().empty());
    {
        Transaction::begin();
        Transaction::setDisableActions(true);
        shape->setFillColor(Color::blue());
        Transaction::commit();
    }
    EXPECT_FALSE(renderer.displayIfNeeded().empty()) << "a sublayer's change repaints its view";
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(20, 60), Color::blue()));
    EXPECT_TRUE(renderer.displayIfNeeded().empty());
}

namespace {

class LayerDrawnView final : public View {
public:
    using View::View;
    bool wantsUpdateLayer() const override { return true; }
    void updateLayer() override
    {
        ++updates;
        layer()->setBackgroundColor(color);
    }
    Color color = Color::green();
    int updates = 0;
};

} // namespace

TEST(WindowRendererTest, UpdateLayerRunsWhenTheViewShowsAndWhenAsked)
{
    Scene scene;
    auto view = std::make_shared<LayerDrawnView>(Rect{0, 0, 20, 20});
    view->setWantsLayer(true);
    scene.content->addSubview(view);
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    EXPECT_EQ(view->updates, 1);
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(10, 70), Color::green()));
    renderer.displayIfNeeded();
    EXPECT_EQ(view->updates, 1) << "no display asked for, no update";
    view->color = Color::red();
    view->setNeedsDisplay(true);
    renderer.displayIfNeeded();
    EXPECT_EQ(view->updates, 2);
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(10, 70), Color::red()));
}

TEST(WindowRendererTest, AnAnimationAddedWithoutAKeyIsPainted)
{
    foundation::TestClock clock;
    clock.advance(1000);
    Scene scene;
    auto card = std::make_shared<View>(Rect{20, 20, 40, 40});
    card->setWantsLayer(true);
    card->layer()->setBackgroundColor(Color(0, 0, 1, 1));
    scene.content->addSubview(card);
    // Image sequences play a keyframe animation added with no key; here it swaps the colour.
    auto frames = KeyframeAnimation::make("backgroundColor");
    frames->values = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    frames->calculationMode = KeyframeAnimation::CalculationMode::discrete;
    frames->duration = 1;
    frames->repeatCount = Animation::kRepeatForever;
    card->layer()->add(frames);
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    auto at = [&](int x, int yUp) { return renderer.bitmap()->colorAt(x, 80 - yUp - 1); };
    EXPECT_TRUE(near(at(40, 40), Color::red()));
    clock.advance(600);
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(at(40, 40), Color::green()));
}

TEST(WindowRendererTest, ContentsAnimatedBetweenImagesCrossFade)
{
    foundation::TestClock clock;
    clock.advance(1000);
    auto solid = [](Color color) {
        auto image = std::make_shared<Image>(Size{40, 40});
        image->lockFocus();
        color.setFill();
        rectFill({0, 0, 40, 40});
        image->unlockFocus();
        return image;
    };
    Scene scene;
    auto card = std::make_shared<View>(Rect{20, 20, 40, 40});
    card->setWantsLayer(true);
    card->layer()->setContents(solid(Color(1, 0, 0, 1)));
    scene.content->addSubview(card);
    auto fade = BasicAnimation::make("contents");
    fade->toValue = LayerContents(solid(Color(0, 0, 1, 1)));
    fade->duration = 1;
    card->layer()->add(fade, "contents");
    WindowRenderer renderer(scene.window);
    renderer.setBackgroundColor(Color::white());
    clock.advance(500);
    renderer.displayIfNeeded();
    Color mid = renderer.bitmap()->colorAt(40, 39);
    EXPECT_GT(mid.blueComponent(), 0.3);
    EXPECT_GT(mid.redComponent(), 0.2);
    clock.advance(600);
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(40, 39), Color::red())) << "the model's contents again";
}

TEST(WindowRendererTest, AnimationsRepaintWhileTheyRunAndEndOnTheModelValue)
{
    foundation::TestClock clock;
    Scene scene;
    auto host = std::make_shared<View>(Rect{0, 0, 40, 40});
    host->setWantsLayer(true);
    scene.content->addSubview(host);
    auto square = Layer::make();
    square->setFrame({0, 0, 40, 40});
    square->setBackgroundColor(Color::red());
    host->layer()->addSublayer(square);
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    clock.advance(10);
    square->setBackgroundColor(Color::blue()); // implicitly animated, as a stand-alone layer is
    clock.advance(100);
    EXPECT_FALSE(renderer.displayIfNeeded().empty());
    Color midway = renderer.bitmap()->colorAt(20, 60);
    EXPECT_GT(midway.redComponent(), 0.05) << midway.description();
    EXPECT_GT(midway.blueComponent(), 0.05) << midway.description();
    clock.advance(1000);
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(20, 60), Color::blue()));
    EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "nothing moves once the animation is over";
}

TEST(WindowRendererTest, AFullyTransparentSubtreeKeepsNoFramesComing)
{
    foundation::TestClock clock;
    Scene scene;
    scene.add({0, 0, 100, 80}, Color::white());
    auto faded = scene.add({10, 10, 40, 40}, Color::red());
    auto inner = scene.add({5, 5, 10, 10}, Color::green(), faded.get());
    inner->setWantsLayer(true);
    auto spin = BasicAnimation::make("opacity");
    spin->fromValue = 0.0;
    spin->toValue = 1.0;
    spin->duration = 1;
    spin->repeatCount = std::numeric_limits<float>::max();
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();

    // Faded out, with drawing pending and an endless animation below: the fade repaints once, then
    // nothing does.
    faded->setAlphaValue(0);
    faded->setColor(Color::blue());
    inner->layer()->add(spin, "spin");
    EXPECT_FALSE(renderer.displayIfNeeded().empty()) << "the fade itself shows";
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(30, 50), Color::white()));
    for (int frame = 0; frame < 3; ++frame) {
        clock.advance(0.1);
        EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "frame " << frame;
    }

    // Shown again, the pending drawing appears.
    faded->setAlphaValue(1);
    EXPECT_FALSE(renderer.displayIfNeeded().empty());
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(30, 50), Color::blue()));
}

namespace {

void expectSamePixels(const BitmapImageRep& painted, const BitmapImageRep& reference)
{
    ASSERT_EQ(painted.pixelsWide(), reference.pixelsWide());
    ASSERT_EQ(painted.pixelsHigh(), reference.pixelsHigh());
    for (int y = 0; y < painted.pixelsHigh(); ++y)
        ASSERT_EQ(std::memcmp(painted.bitmapData() + y * painted.bytesPerRow(),
                              reference.bitmapData() + y * reference.bytesPerRow(),
                              std::size_t(painted.pixelsWide()) * 4),
                  0)
            << "row " << y << " differs from a whole paint";
}

// A picture known to be opaque, as a video frame is, of one colour.
std::shared_ptr<Image> opaquePicture(Size size, Color color, cairo_format_t format = CAIRO_FORMAT_RGB24)
{
    cairo_surface_t* surface = cairo_image_surface_create(format, int(size.width), int(size.height));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, color.redComponent(), color.greenComponent(), color.blueComponent());
    cairo_paint(cr);
    cairo_destroy(cr);
    auto image = std::make_shared<Image>(size);
    image->addRepresentation(std::make_shared<BitmapImageRep>(surface));
    return image;
}

} // namespace

// A picture on an opaque layer (a video frame) that changes repaints the views under it only where
// they show: a view it covers wholly is not drawn, a view or layer above it is, and whatever keeps
// the picture from covering for certain (translucency, a picture not known to be opaque, rounded
// corners, a clipping superview) has the views under it drawn. Every repaint leaves the pixels a
// whole paint of the same window makes.
TEST(WindowRendererTest, WhatAnOpaquePictureCoversIsNotPaintedUnderIt)
{
    struct Parts {
        std::shared_ptr<View> holder; // the picture's view, or the view whose layer holds the picture
        std::shared_ptr<Layer> picture;
        std::shared_ptr<View> clip;
    };
    struct Case {
        const char* name;
        bool hidesUnder;
        std::function<void(Parts&)> setUp;
        cairo_format_t format = CAIRO_FORMAT_RGB24;
        bool observesTexts = false;
    };
    const Case cases[] = {
        {"a view's backing layer", true, [](Parts&) {}},
        {"a mirrored sublayer, as a camera preview", true,
         [](Parts& parts) {
             auto sublayer = Layer::make();
             sublayer->setFrame(parts.holder->bounds());
             sublayer->setTransform(sublayer->transform().scaledBy(-1, 1));
             parts.holder->layer()->setContents(nullptr);
             parts.holder->layer()->addSublayer(sublayer);
             parts.picture = sublayer;
         }},
        {"half transparent", false, [](Parts& parts) { parts.picture->setOpacity(0.5); }},
        {"in a half transparent view", false, [](Parts& parts) { parts.holder->setAlphaValue(0.5); }},
        {"not known to be opaque", false, [](Parts&) {}, CAIRO_FORMAT_ARGB32},
        {"with rounded corners", false,
         [](Parts& parts) {
             parts.picture->setCornerRadius(8);
             parts.picture->setMasksToBounds(true);
         }},
        {"partly outside a clipping superview", false,
         [](Parts& parts) {
             parts.holder->removeFromSuperview();
             parts.clip->addSubview(parts.holder);
             parts.holder->setFrame({-10, 0, 60, 40});
         }},
        {"while the texts drawn are observed", false, [](Parts&) {}, CAIRO_FORMAT_RGB24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto under = scene.add({0, 0, 100, 80}, Color::white());
        auto clip = std::make_shared<View>(Rect{20, 20, 60, 40});
        clip->setClipsToBounds(true);
        scene.content->addSubview(clip);
        auto holder = std::make_shared<View>(Rect{0, 0, 60, 40});
        holder->setWantsLayer(true);
        clip->addSubview(holder);
        holder->layer()->setContents(opaquePicture({60, 40}, Color::green(), c.format));
        auto above = scene.add({30, 30, 10, 10}, Color::red());
        Parts parts{holder, holder->layer(), clip};
        c.setUp(parts);
        parts.picture->setContents(opaquePicture({60, 40}, Color::green(), c.format));

        WindowRenderer renderer(scene.window);
        if (c.observesTexts)
            renderer.setTextObserver([](const View&, const DrawnText&) {});
        renderer.displayIfNeeded();
        const int underDraws = under->draws, aboveDraws = above->draws;
        // The next frame.
        parts.picture->setContents(opaquePicture({60, 40}, Color::blue(), c.format));
        ASSERT_FALSE(renderer.displayIfNeeded().empty());
        EXPECT_EQ(under->draws - underDraws, c.hidesUnder ? 0 : 1);
        EXPECT_EQ(above->draws - aboveDraws, 1);
        EXPECT_TRUE(near(renderer.bitmap()->colorAt(35, 45), Color::red())) << "what lies above shows";
        EXPECT_TRUE(near(renderer.bitmap()->colorAt(10, 10), Color::white()));
        if (c.hidesUnder) {
            EXPECT_TRUE(near(renderer.bitmap()->colorAt(60, 40), Color::blue()));
        }

        WindowRenderer whole(scene.window);
        whole.display();
        expectSamePixels(*renderer.bitmap(), *whole.bitmap());

        // Gone, it leaves what lay under it.
        holder->setHidden(true);
        renderer.displayIfNeeded();
        EXPECT_TRUE(near(renderer.bitmap()->colorAt(60, 40), Color::white()));
    }
}

// A blurred backdrop reads what lies behind it as it was painted: a view under a picture, inside what
// a visual-effect view beside it blurs, is painted even where the picture covers it.
TEST(WindowRendererTest, WhatABlurReadsIsPaintedUnderAPicture)
{
    Scene scene;
    scene.add({0, 0, 100, 80}, Color::white());
    auto under = scene.add({66, 30, 10, 10}, Color::red());
    scene.content->addSubview(std::make_shared<VisualEffectView>(Rect{82, 20, 18, 40}));
    auto picture = std::make_shared<View>(Rect{20, 20, 60, 40});
    picture->setWantsLayer(true);
    picture->layer()->setContents(opaquePicture({60, 40}, Color::green()));
    scene.content->addSubview(picture);
    WindowRenderer renderer(scene.window);
    renderer.displayIfNeeded();
    const int draws = under->draws;
    under->setColor(Color::yellow());
    renderer.displayIfNeeded();
    EXPECT_EQ(under->draws, draws + 1);
    WindowRenderer whole(scene.window);
    whole.display();
    expectSamePixels(*renderer.bitmap(), *whole.bitmap());
}

TEST(WindowRendererTest, ViewsUnderARunningScaleDrawWithTheMotionFromTheirPlaceAtRest)
{
    // A view drawing inside a card that an animation doubles about its centre.
    struct MotionView : View {
        using View::View;
        void draw(const Rect&) override { motions.push_back(GraphicsContext::current()->animationMotion()); }
        std::vector<AffineTransform> motions;
    };
    foundation::TestClock clock;
    clock.advance(1000);
    Scene scene;
    auto card = std::make_shared<View>(Rect{20, 20, 40, 40});
    card->setWantsLayer(true);
    card->layer()->setAnchorPoint({0.5, 0.5});
    scene.content->addSubview(card);
    auto inside = std::make_shared<MotionView>(Rect{5, 5, 20, 10});
    card->addSubview(inside);
    auto grow = BasicAnimation::make("transform.scale");
    grow->fromValue = 2.0;
    grow->toValue = 2.0;
    grow->duration = 1;
    card->layer()->add(grow, "grow");

    WindowRenderer renderer(scene.window, 2);
    renderer.displayIfNeeded();
    ASSERT_EQ(inside->motions.size(), 1u);
    const AffineTransform motion = inside->motions.back();
    EXPECT_NEAR(motion.m11, 2, 1e-9);
    EXPECT_NEAR(motion.m22, 2, 1e-9);
    EXPECT_NEAR(motion.m12, 0, 1e-9);
    EXPECT_NEAR(motion.m21, 0, 1e-9);
    // The card's centre, at (40, 40) in the window and so at pixel (80, 80) from the top, stays put.
    const Point centre = motion.transform(Point{80, 80});
    EXPECT_NEAR(centre.x, 80, 1e-9);
    EXPECT_NEAR(centre.y, 80, 1e-9);

    clock.advance(2000);
    inside->setNeedsDisplay(true);
    renderer.displayIfNeeded();
    ASSERT_EQ(inside->motions.size(), 2u);
    EXPECT_TRUE(inside->motions.back().isIdentity()) << "at rest nothing moves the drawing";
}

// A motion animator writes the model layer's transform step by step: while it scales the card, what is
// drawn inside moves from the card's place without that scale, so that its text is not laid out anew
// at each step's scale. A scale the card rests at, or a motion animation that only fades it, is no
// motion: text is drawn at that scale.
TEST(WindowRendererTest, ViewsUnderAMotionAnimatorsScaleDrawWithTheMotionFromTheirUnscaledPlace)
{
    struct MotionView : View {
        using View::View;
        void draw(const Rect&) override { motions.push_back(GraphicsContext::current()->animationMotion()); }
        std::vector<AffineTransform> motions;
    };
    foundation::TestClock clock;
    clock.advance(1000);
    Scene scene;
    auto card = std::make_shared<View>(Rect{20, 20, 40, 40});
    card->setWantsLayer(true);
    card->layer()->setAnchorPoint({0.5, 0.5});
    card->layer()->setTransform(AffineTransform::scale(1.5, 1.5));
    scene.content->addSubview(card);
    auto inside = std::make_shared<MotionView>(Rect{5, 5, 20, 10});
    card->addSubview(inside);
    WindowRenderer renderer(scene.window, 2);
    auto drawAgain = [&] {
        inside->setNeedsDisplay(true);
        renderer.displayIfNeeded();
        EXPECT_FALSE(inside->motions.empty());
        return inside->motions.empty() ? AffineTransform::identity() : inside->motions.back();
    };

    EXPECT_TRUE(drawAgain().isIdentity()) << "a scale at rest";
    auto fade = MotionBasicAnimation::make(MotionProperty::layerOpacity());
    fade->setFromValue(1.0);
    fade->setToValue(0.5);
    fade->duration = 1;
    MotionAnimator::shared().add(card->layer(), fade, "fade");
    clock.advance(500);
    EXPECT_TRUE(drawAgain().isIdentity()) << "a fade of a scaled card";
    clock.advance(1000);

    auto shrink = MotionBasicAnimation::make(MotionProperty::layerScaleXY());
    shrink->setFromValue(Size{1.5, 1.5});
    shrink->setToValue(Size{1, 1});
    shrink->duration = 1;
    shrink->timingFunction = TimingFunction::linear();
    MotionAnimator::shared().add(card->layer(), shrink, "shrink");
    clock.advance(500);
    const AffineTransform motion = drawAgain();
    EXPECT_NEAR(motion.m11, 1.25, 0.02);
    EXPECT_NEAR(motion.m22, 1.25, 0.02);
    EXPECT_NEAR(motion.m12, 0, 1e-9);
    EXPECT_NEAR(motion.m21, 0, 1e-9);
    // The card's centre, at pixel (80, 80) from the top, stays put.
    const Point centre = motion.transform(Point{80, 80});
    EXPECT_NEAR(centre.x, 80, 1e-9);
    EXPECT_NEAR(centre.y, 80, 1e-9);

    clock.advance(1000);
    EXPECT_TRUE(drawAgain().isIdentity()) << "the animation over, the card rests at its scale 1";
}
