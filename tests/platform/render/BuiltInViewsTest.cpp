/*
 * Paints small windows into bitmaps and compares their pixels. A test builds a window and its
 * views, hands the window to a WindowRenderer, calls display or displayIfNeeded, and reads the
 * result; an empty return from displayIfNeeded means that nothing was painted. Bitmap rows count
 * from the top while view and emitter points run upwards, so a height has to be mirrored between
 * the two. Tests with emitters or animation make a TestClock first and advance it by hand, which
 * fixes the particles and frames they see.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/VisualEffectView.h"
#include "platform/render/WindowRenderer.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace kit;
using render::WindowRenderer;
using render::testing::FillView;
using render::testing::near;

namespace {

std::shared_ptr<Image> solid(Color color, Size size = {10, 10})
{
    auto image = std::make_shared<Image>(size);
    // The fill goes to whatever holds the focus, so both the colour and the rectangle must be set
    // between locking and unlocking.
    image->lockFocus();
    color.setFill();
    rectFill({Point::zero(), size});
    image->unlockFocus();
    return image;
}

// A window whose layer-backed view holds an emitter of `cell`'s particles from `position`.
std::shared_ptr<EmitterLayer> emitterIn(const std::shared_ptr<Window>& window,
                                        const std::shared_ptr<EmitterCell>& cell, Point position)
{
    auto host = std::make_shared<View>(Rect{0, 0, 100, 100});
    // Asked for before the end of this function, where the emitter goes into the host's own layer.
    host->setWantsLayer(true);
    window->contentView()->addSubview(host);
    auto emitter = EmitterLayer::make();
    // The emitter fills the host and the host starts at the window's origin, so a position given
    // here is also a point of the window.
    emitter->setFrame({0, 0, 100, 100});
    emitter->setEmitterPosition(position);
    emitter->setEmitterCells({cell});
    // From here the layer tree keeps the emitter, so a caller may drop the returned pointer.
    host->layer()->addSublayer(emitter);
    return emitter;
}

} // namespace

TEST(BuiltInViewsTest, ImageViewsDrawTheirImageAndCrossFades)
{
    auto window = Window::make(Rect(0, 0, 40, 20));
    auto view = ImageView::imageView(solid(Color::red()));
    view->setFrame({0, 0, 20, 20});
    // The image is 10 points wide and the view 20. Stretched on both axes it fills the view, while
    // column 30 lies outside and keeps the background.
    view->setImageScaling(ImageScaling::scaleAxesIndependently);
    window->contentView()->addSubview(view);
    WindowRenderer renderer(window);
    renderer.setBackgroundColor(Color::white());
    renderer.displayIfNeeded();
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(10, 10), Color::red()));
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(30, 10), Color::white()));

    auto templateImage = solid(Color::black());
    // A template gives only its shape, not its colours. The label colour is black at 85 percent,
    // so over white the pixel should be a grey of about 0.15.
    templateImage->setTemplate(true);
    view->setImage(templateImage);
    renderer.display();
    Color shown = renderer.bitmap()->colorAt(10, 10);
    EXPECT_TRUE(near(shown, Color::white().blended(0.85, Color::black()), 0.03))
        << "template images show in the label colour: " << shown.description();
}

TEST(BuiltInViewsTest, VisualEffectViewsBlurWhatLiesBehind)
{
    auto window = Window::make(Rect(0, 0, 80, 40));
    window->contentView()->addSubview(std::make_shared<FillView>(Rect{0, 0, 40, 40}, Color::black()));
    window->contentView()->addSubview(std::make_shared<FillView>(Rect{40, 0, 40, 40}, Color::white()));
    // The view covers columns 20 to 60, with the border between black and white in its middle at
    // 40.
    auto effect = std::make_shared<VisualEffectView>(Rect{20, 0, 40, 40});
    effect->setMaterial(VisualEffectMaterial::dark);
    window->contentView()->addSubview(effect);
    WindowRenderer renderer(window);
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    // Both samples lie two points inside the view and 18 from the border, where little of the
    // other colour reaches. Without a blur the pixel at 40 would match one of the sides and fail
    // one of the two margins.
    double left = bitmap.colorAt(22, 20).redComponent(), right = bitmap.colorAt(58, 20).redComponent();
    double edge = bitmap.colorAt(40, 20).redComponent();
    EXPECT_GT(edge, left + 0.02) << "black and white mix across the edge";
    EXPECT_LT(edge, right - 0.02);
    EXPECT_TRUE(near(bitmap.colorAt(10, 20), Color::black())) << "outside the view nothing is blurred";
}

// Repainting only part of a window leaves the same pixels as painting it afresh: a change in front of
// a blurred backdrop keeps the blur it has (it reads nothing that was painted over it), a change behind
// it blurs anew what now lies there, and only as far as the change reaches.
TEST(BuiltInViewsTest, ABlurredBackdropFollowsWhatLiesBehindAndNotWhatIsInFront)
{
    auto window = Window::make(Rect(0, 0, 160, 80));
    // The backdrop changes from black to white at 80, well inside the effect view, which covers 24
    // to 136.
    window->contentView()->addSubview(std::make_shared<FillView>(Rect{0, 0, 80, 80}, Color::black()));
    auto behind = std::make_shared<FillView>(Rect{80, 0, 80, 80}, Color::white());
    window->contentView()->addSubview(behind);
    // A small view behind the effect's corner, and a live picture beside it within the blur's width.
    auto corner = std::make_shared<FillView>(Rect{30, 10, 8, 8}, Color::blue());
    window->contentView()->addSubview(corner);
    // It ends at 14, ten points short of the effect view: not covered by it, yet near enough for
    // the blur to read.
    auto beside = std::make_shared<FillView>(Rect{0, 30, 14, 20}, Color::green());
    window->contentView()->addSubview(beside);
    auto effect = std::make_shared<VisualEffectView>(Rect{24, 0, 112, 80});
    window->contentView()->addSubview(effect);
    auto front = std::make_shared<FillView>(Rect{50, 30, 10, 10}, Color::red());
    effect->addSubview(front);
    WindowRenderer renderer(window);
    renderer.displayIfNeeded();
    // The reference paints the same window from nothing. Comparing whole PNGs catches any pixel
    // that a partial repaint left stale.
    const auto afresh = [&] { return render::snapshot(window); };
    ASSERT_EQ(renderer.pngRepresentation(), afresh());
    // The reference pictures do not add to this renderer's count, so it stands at the one blur of
    // the first display.
    ASSERT_EQ(renderer.backdropBlurCount(), 1u);

    // The view starts out red, so red comes last; each step is then a real change of colour.
    for (Color color : {Color::blue(), Color::green(), Color::red()}) {
        front->setColor(color);
        // This call does the repainting as well as proving that there was something to repaint.
        ASSERT_FALSE(renderer.displayIfNeeded().empty());
        EXPECT_EQ(renderer.pngRepresentation(), afresh()) << "in front: " << color.description();
    }
    EXPECT_EQ(renderer.backdropBlurCount(), 1u) << "a change in front blurs nothing";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes build on one another: each starts from the window the one before it left. The
    // corner view must therefore be recoloured before it is taken out.
    const Case cases[] = {
        {"behind, in a corner", [&] { corner->setColor(Color::yellow()); }},
        {"beside, within the blur's width", [&] { beside->setColor(Color::orange()); }},
        {"beside, again", [&] { beside->setColor(Color::gray()); }},
        {"behind, all of it", [&] { behind->setColor(Color::white(0.3)); }},
        {"behind, moved",
         [&] {
             // Narrowing it uncovers columns 120 to 160, of which 120 to 136 lie behind the effect
             // view.
             behind->setFrame({80, 0, 40, 80});
         }},
        {"behind, gone", [&] { corner->removeFromSuperview(); }},
        {"the view moved",
         [&] {
             // The view now covers 16 to 128, still clear of the one that ends at 14. Its red
             // subview moves with it, from 74 to 66.
             effect->setFrame({16, 0, 112, 80});
         }},
    };
    for (const Case& c : cases) {
        // Read before the change, since the display that follows must add exactly one blur: none
        // would leave an old backdrop, two would be wasted work.
        const auto before = renderer.backdropBlurCount();
        c.change();
        ASSERT_FALSE(renderer.displayIfNeeded().empty()) << c.what;
        EXPECT_EQ(renderer.pngRepresentation(), afresh()) << c.what;
        EXPECT_EQ(renderer.backdropBlurCount(), before + 1) << c.what;
    }
    EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "nothing changed, nothing is painted";
}

// A view that is not opaque paints into a group of its own; its backdrop is still what lies behind
// it on the window, blurred.
TEST(BuiltInViewsTest, ATranslucentVisualEffectViewBlursWhatLiesBehind)
{
    auto window = Window::make(Rect(0, 0, 80, 40));
    window->contentView()->addSubview(std::make_shared<FillView>(Rect{0, 0, 40, 40}, Color::black()));
    window->contentView()->addSubview(std::make_shared<FillView>(Rect{40, 0, 40, 40}, Color::white()));
    auto effect = std::make_shared<VisualEffectView>(Rect{20, 0, 40, 40});
    effect->setMaterial(VisualEffectMaterial::dark);
    // Anything below 1 makes the view paint through its own group, which starts out empty and so
    // holds no backdrop by itself.
    effect->setAlphaValue(0.9);
    window->contentView()->addSubview(effect);
    WindowRenderer renderer(window);
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    double left = bitmap.colorAt(22, 20).redComponent(), right = bitmap.colorAt(58, 20).redComponent();
    double edge = bitmap.colorAt(40, 20).redComponent();
    EXPECT_GT(edge, left + 0.02) << "black and white mix across the edge";
    EXPECT_LT(edge, right - 0.02);
    // Both samples lie over the black half, 2 and 16 points from the border. A backdrop that was
    // not blurred would make them equal.
    EXPECT_GT(bitmap.colorAt(38, 20).redComponent(), bitmap.colorAt(24, 20).redComponent() + 0.02)
        << "the blur fades towards the white side";
}

TEST(BuiltInViewsTest, ShadowsFollowTheDrawnAlphaWithoutABackground)
{
    auto window = Window::make(Rect(0, 0, 60, 60));
    // A layer without a background that draws a small square in its middle: only that casts a shadow.
    auto view = std::make_shared<FillView>(Rect{20, 20, 20, 20}, Color::white());
    // The shadow falls outside the view's bounds, so it must not be clipped to them.
    view->setClipsToBounds(false);
    view->setWantsLayer(true);
    view->layer()->setShadowOpacity(1);
    // With no radius the shadow has a hard edge. Moved 8 to the right it covers 28 to 48, and
    // columns 40 to 48 show beside the square.
    view->layer()->setShadowRadius(0);
    view->layer()->setShadowOffset({8, 0});
    window->contentView()->addSubview(view);
    WindowRenderer renderer(window);
    // A middle grey, so that both the white square and the black shadow stand out from it.
    renderer.setBackgroundColor(Color::white(0.5));
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    EXPECT_TRUE(near(bitmap.colorAt(30, 30), Color::white()));
    EXPECT_TRUE(near(bitmap.colorAt(45, 30), Color::black())) << "the shadow shows to the right";
    EXPECT_TRUE(near(bitmap.colorAt(15, 30), Color::white(0.5)));
}

TEST(BuiltInViewsTest, EmitterParticlesArePaintedAndRepaintEveryFrame)
{
    // Made before the emitter, so that the emitter's time runs on this clock from the start.
    foundation::TestClock clock;
    auto window = Window::make(Rect(0, 0, 100, 100));
    auto cell = std::make_shared<EmitterCell>();
    cell->birthRate = 100;
    cell->lifetime = 10;
    cell->color = Color::red();
    cell->contents = solid(Color::white(), {6, 6});
    auto emitter = emitterIn(window, cell, {50, 50});
    // At 100 births a second, half a second gives some 50 particles, and a lifetime of 10 s means
    // that none has died yet.
    clock.advance(500);
    WindowRenderer renderer(window);
    renderer.setBackgroundColor(Color::black());
    renderer.displayIfNeeded();
    // Nothing was changed since the display above, so what is painted here comes from the emitter
    // being live.
    EXPECT_FALSE(renderer.displayIfNeeded().empty()) << "a live emitter repaints every display";
    EXPECT_EQ(emitter->particles().empty(), false);
    Color centre = renderer.bitmap()->colorAt(50, 50);
    EXPECT_TRUE(near(centre, Color::red(), 0.05)) << centre.description();
}

// A particle is its contents tinted by its colour (where the contents are opaque, at their opacity),
// centred on its position, turned and scaled; its picture is as dense as the screen needs it.
TEST(BuiltInViewsTest, ParticlesAreTheirContentsTintedTurnedAndScaled)
{
    // The cases vary what can go wrong apart: plain, then half-transparent blue contents enlarged
    // and turned, then shrunk and turned on a screen of double density. The blue contents show
    // that the tint replaces the colour and keeps only the opacity.
    struct Case {
        Color contents;
        double scale, spin, backingScale;
    } cases[] = {
        {Color::white(), 1, 0, 1}, {Color(0, 0, 1, 0.5), 1.7, 0.9, 1}, {Color::white(), 0.6, 2.3, 2}};
    for (const auto& c : cases) {
        foundation::TestClock clock;
        auto window = Window::make(Rect(0, 0, 100, 100));
        auto cell = std::make_shared<EmitterCell>();
        cell->birthRate = 1;
        cell->lifetime = 10;
        cell->scale = c.scale;
        cell->spin = c.spin;
        cell->color = Color::red();
        cell->contents = solid(c.contents, {6, 6});
        auto emitter = emitterIn(window, cell, {30, 60});
        // At one birth a second, a single particle exists at 700 ms, so the sums below measure one
        // square and no overlap.
        clock.advance(700);
        ASSERT_EQ(emitter->particles().size(), 1u);
        WindowRenderer renderer(window, c.backingScale);
        renderer.setBackgroundColor(Color::black());
        renderer.display();
        const auto& bitmap = *renderer.bitmap();
        // Red only, as much of it as the turned and scaled square covers, around the particle.
        double red = 0, other = 0, x = 0, y = 0;
        // Summing red counts partly covered edge pixels by their share, so turning the square does
        // not alter the total. The half added to each index takes the middle of the pixel.
        for (int row = 0; row < bitmap.pixelsHigh(); ++row) {
            for (int column = 0; column < bitmap.pixelsWide(); ++column) {
                Color pixel = bitmap.colorAt(column, row);
                red += pixel.redComponent();
                other += pixel.greenComponent() + pixel.blueComponent();
                x += pixel.redComponent() * (column + 0.5);
                y += pixel.redComponent() * (row + 0.5);
            }
        }
        const double opacity = c.contents.alphaComponent(), pixelsPerPoint = c.backingScale;
        // The square is 6 by 6 points. Scaled by 1.7 it covers 104.04 pixels, which half opacity
        // turns into a red sum of 52.02; scaled by 0.6 at double density it covers 51.84.
        const double area = 36 * c.scale * c.scale * pixelsPerPoint * pixelsPerPoint;
        EXPECT_NEAR(red, area * opacity, area * opacity * 0.03) << c.scale;
        EXPECT_NEAR(other, 0, 1e-6);
        // Dividing by the total red gives the weighted middle in pixels, and dividing by the
        // density brings it back to points.
        const Point centre{x / red / pixelsPerPoint, y / red / pixelsPerPoint};
        EXPECT_NEAR(centre.x, 30, 0.1) << c.scale;
        // A height of 60 from the bottom is row 40 from the top; either way of counting is
        // accepted.
        EXPECT_NEAR(std::min(std::abs(centre.y - 60), std::abs(centre.y - 40)), 0, 0.1) << c.scale;
        // Even the smallest square is 7.2 pixels wide, so the pixel at its middle is fully covered
        // and shows the opacity itself as red over black.
        const int px = int(30 * pixelsPerPoint), py = int(std::round(centre.y * pixelsPerPoint));
        EXPECT_TRUE(near(bitmap.colorAt(px, py), Color(opacity, 0, 0, 1), 0.02)) << c.scale;
    }
}

// A particle shows its contents upright, as an image view shows them: the top of the picture on top.
TEST(BuiltInViewsTest, ParticlesShowTheirContentsUpright)
{
    // A picture whose upper half alone is opaque (an image's own points run upwards).
    auto upperHalf = std::make_shared<Image>(Size{20, 20});
    upperHalf->lockFocus();
    Color::white().setFill();
    rectFill({0, 10, 20, 10});
    upperHalf->unlockFocus();
    // The screen row around which each picture's painted pixels lie.
    auto paintedRow = [](std::shared_ptr<Image> contents) {
        // A clock, window and emitter of its own for each picture, so both are measured at the
        // same age.
        foundation::TestClock clock;
        auto window = Window::make(Rect(0, 0, 100, 100));
        auto cell = std::make_shared<EmitterCell>();
        cell->birthRate = 1;
        cell->lifetime = 10;
        cell->color = Color::red();
        cell->contents = std::move(contents);
        emitterIn(window, cell, {50, 50});
        clock.advance(700);
        WindowRenderer renderer(window);
        renderer.setBackgroundColor(Color::black());
        renderer.display();
        double red = 0, rows = 0;
        for (int row = 0; row < 100; ++row) {
            for (int column = 0; column < 100; ++column) {
                double r = renderer.bitmap()->colorAt(column, row).redComponent();
                red += r;
                rows += r * (row + 0.5);
            }
        }
        // The mean row, weighted by red. If nothing was painted the result is -1, which also
        // avoids dividing by zero.
        return red > 0 ? rows / red : -1;
    };
    const double whole = paintedRow(solid(Color::white(), {20, 20})), upper = paintedRow(upperHalf);
    ASSERT_GT(whole, 0);
    // The full square is centred 10 rows below its top edge and its upper half 5 rows below, so
    // the mean row is smaller by 5. Drawn upside down it would be larger by 5.
    EXPECT_NEAR(upper, whole - 5, 0.2) << "the opaque half is the upper one on the screen";
}

TEST(BuiltInViewsTest, ParticlesShrunkToNothingLeaveWhatIsPaintedAfterThem)
{
    foundation::TestClock clock;
    auto window = Window::make(Rect(0, 0, 100, 100));
    auto host = std::make_shared<View>(Rect{0, 0, 100, 100});
    host->setWantsLayer(true);
    window->contentView()->addSubview(host);
    auto emitter = EmitterLayer::make();
    emitter->setFrame({0, 0, 100, 100});
    emitter->setEmitterPosition({50, 50});
    auto cell = std::make_shared<EmitterCell>();
    cell->birthRate = 100;
    cell->lifetime = 10;
    // A transform with scale 0 has no inverse. Painting such a particle must not spoil the drawing
    // state for what follows.
    cell->scale = 0;
    cell->color = Color::red();
    cell->contents = solid(Color::white(), {6, 6});
    emitter->setEmitterCells({cell});
    host->layer()->addSublayer(emitter);
    // Painted above the host and its layers.
    host->addSubview(std::make_shared<FillView>(Rect{0, 0, 20, 20}, Color::blue()));
    clock.advance(500);
    // The particles do exist, so the black pixel in the middle is due to their scale and not to
    // their absence.
    ASSERT_FALSE(emitter->particles().empty());
    WindowRenderer renderer(window);
    renderer.setBackgroundColor(Color::black());
    renderer.display();
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(50, 50), Color::black(), 0.05)) << "no particle shows";
    // The blue view fills the lowest 20 points, so its middle, 10 from the bottom, is row 90 from
    // the top.
    Color corner = renderer.bitmap()->colorAt(10, 90);
    EXPECT_TRUE(near(corner, Color::blue(), 0.05)) << corner.description();
}

TEST(BuiltInViewsTest, AnimatedImagesPlayOnTheMediaClock)
{
    foundation::TestClock clock;
    std::ifstream in(std::filesystem::path(*foundation::Bundle::main()->resourcePath()).parent_path() /
                         "tests/platform/kit/drawing/fixtures/frames.gif",
                     std::ios::binary);
    foundation::Data gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = Image::fromData(gif);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->frames().size(), 2u);
    auto window = Window::make(Rect(0, 0, 4, 4));
    auto view = ImageView::imageView(image);
    view->setFrame({0, 0, 4, 4});
    window->contentView()->addSubview(view);
    WindowRenderer renderer(window);
    // Red for 0.1 s, then blue for 0.2 s, over and over; a playing image repaints every display.
    std::vector<Color> seen;
    // Off the frames' boundaries by half a step, so that rounding cannot decide a frame.
    double phase0 = std::fmod(foundation::currentMediaTime(), 0.05);
    // Brings the time to 25 ms past a multiple of 50 ms: with a phase of 20 ms the clock advances
    // by 55. Aiming at 75 instead of 25 keeps the advance positive, as the phase is below 50.
    clock.advance(static_cast<int>(std::lround((0.075 - phase0) * 1000)));
    // Six steps of 50 ms cover the whole loop of 0.3 s, two of them in red and four in blue.
    for (int step = 0; step < 6; ++step) {
        // The expected frame follows from the media time alone, so the animation is not counted
        // from when the view was made or first shown.
        double phase = std::fmod(foundation::currentMediaTime(), 0.3);
        renderer.displayIfNeeded();
        seen.push_back(phase < 0.1 ? Color::red() : Color::blue());
        EXPECT_TRUE(near(renderer.bitmap()->colorAt(2, 2), seen.back())) << "step " << step;
        clock.advance(50);
    }
    view->setAnimates(false);
    // Paints whatever switching the animation off left to do, so the next call tests only whether
    // the image asks for more.
    renderer.display();
    EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "a still image does not repaint by itself";
}
