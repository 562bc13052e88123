/*
 * Measures WindowRenderer on three kinds of work: repainting a whole busy window at scales 1 and
 * 2, repainting after one small button changes colour, and repainting a blurred card while
 * something near it or on it changes. The first two kinds build the same Scene, and the card case
 * builds its own window. Each benchmark displays its window once before the timed loop, so the
 * first drawing is not counted. The loops then either call display() with nothing changed, or
 * change one layer and call displayIfNeeded().
 */
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Gradient.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/VisualEffectView.h"
#include "platform/render/WindowRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace kit;

namespace {

class GradientView final : public View {
public:
    using View::View;
    // Ignores the rectangle passed in and draws over the full bounds, so the gradient's colours do
    // not depend on which part is being repainted.
    void draw(const Rect&) override
    {
        Gradient(Color::fromBytes(45, 140, 255), Color::fromBytes(20, 80, 200)).draw(bounds(), 270);
    }
};

// A 1420 × 800 window with 300 views: 100 labels, 50 rounded buttons (a layer-backed view with a
// title label: 100 views), 60 images, 39 gradients, and one shadowed panel.
struct Scene {
    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 1420, 800));
    // The 50 join buttons, then the small changing one, which must stay last because
    // BM_SmallButtonRepaint takes back().
    std::vector<std::shared_ptr<View>> buttons;
    int views = 0;

    Scene()
    {
        auto content = window->contentView();
        auto panel = std::make_shared<View>(Rect{410, 100, 600, 560});
        panel->setWantsLayer(true);
        panel->layer()->setBackgroundColor(Color::white());
        panel->layer()->setCornerRadius(12);
        panel->layer()->setShadowOpacity(0.3);
        panel->layer()->setShadowRadius(10);
        content->addSubview(panel);
        ++views;
        Font font = Font::requiredNamed("ProximaNova-Regular", 13);
        for (int i = 0; i < 100; ++i) {
            auto label = TextField::labelWithString("Participant " + std::to_string(i + 1) + " joined");
            label->setFont(font);
            label->sizeToFit();
            // Five columns of 20 rows, the row coming from integer division: i = 99 is column 4,
            // row 19, at (1140, 742).
            label->setFrameOrigin({20.0 + (i % 5) * 280, 20.0 + (i / 5) * 38});
            content->addSubview(label);
            ++views;
        }
        for (int i = 0; i < 50; ++i) {
            // Ten columns of five rows: i = 49 is column 9, row 4, at (1254, 620).
            auto button = std::make_shared<View>(Rect{30.0 + (i % 10) * 136, 60.0 + (i / 10) * 140, 120, 40});
            button->setWantsLayer(true);
            button->layer()->setBackgroundColor(Color::fromBytes(45, 140, 255));
            button->layer()->setCornerRadius(6);
            auto title = TextField::labelWithString("Join");
            title->setFont(Font::requiredNamed("ProximaNova-Semibold", 14));
            title->setTextColor(Color::white());
            title->sizeToFit();
            title->setFrameOrigin({40, 10});
            button->addSubview(title);
            content->addSubview(button);
            buttons.push_back(button);
            views += 2;
        }
        const char* icons[] = {"textfield_checkmark", "close", "dropdown_arrow", "notification_exclamation"};
        for (int i = 0; i < 60; ++i) {
            // The four icons take turns, so each is used 15 times and the scene draws 60 images
            // from four names.
            auto image = ImageView::imageView(Image::named(icons[i % 4]));
            image->setFrame({1300.0 + (i % 6) * 18, 20.0 + (i / 6) * 70, 16, 16});
            content->addSubview(image);
            ++views;
        }
        for (int i = 0; i < 39; ++i) {
            // Thirteen columns of three rows: i = 38 lands at (1220, 760) and ends at y = 784,
            // inside the window's height of 800.
            auto gradient =
                std::make_shared<GradientView>(Rect{20.0 + (i % 13) * 100, 700.0 + (i / 13) * 30, 90, 24});
            content->addSubview(gradient);
            ++views;
        }
        // The 40 × 40 button that changes.
        auto small = std::make_shared<View>(Rect{1360, 740, 40, 40});
        small->setWantsLayer(true);
        small->layer()->setBackgroundColor(Color::systemRed());
        // Half of the 40-point side, which makes the button a circle.
        small->layer()->setCornerRadius(20);
        // This view is not added to the count, which stays at 300.
        content->addSubview(small);
        buttons.push_back(small);
    }
};

void BM_FullRepaint(benchmark::State& state)
{
    Scene scene;
    render::WindowRenderer renderer(scene.window, 1);
    renderer.displayIfNeeded();
    for (auto _ : state)
        renderer.display();
    state.counters["views"] = scene.views;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// Only one button's layer is touched per frame, so the time shows what a small change costs in a
// full scene. The wanted button is the last one the scene stored.
void BM_SmallButtonRepaint(benchmark::State& state)
{
    Scene scene;
    render::WindowRenderer renderer(scene.window, 1);
    renderer.displayIfNeeded();
    auto& button = scene.buttons.back();
    bool red = false;
    for (auto _ : state) {
        red = !red;
        button->layer()->setBackgroundColor(red ? Color::systemRed() : Color::systemGreen());
        auto rects = renderer.displayIfNeeded();
        benchmark::DoNotOptimize(rects);
    }
}
BENCHMARK(BM_SmallButtonRepaint)->Unit(benchmark::kMicrosecond);

// Twice the scale means four times the pixels: 2840 × 1600 instead of 1420 × 800. Comparing with
// BM_FullRepaint shows how much of the cost grows with pixels and how much with views.
void BM_FullRepaintAtScale2(benchmark::State& state)
{
    Scene scene;
    render::WindowRenderer renderer(scene.window, 2);
    renderer.displayIfNeeded();
    for (auto _ : state)
        renderer.display();
}
BENCHMARK(BM_FullRepaintAtScale2)->Unit(benchmark::kMillisecond);

} // namespace

// A 960 × 540 dashboard: a gradient, a 320 × 220 join card (a translucent visual-effect view with two
// labels on it) and a 240 × 135 picture that changes at every frame, as a self view's camera does. The
// picture stands where the case puts it: beside the card within the blur's width (0), under one of its
// corners (1), far from it (2); or it stays still and a small hint on the card pulses (3). Reported per
// frame: the time to repaint and the backdrop blurs run.
void BM_JoinCardBesideLiveVideo(benchmark::State& state)
{
    auto window = Window::make(Rect(0, 0, 960, 540));
    auto content = window->contentView();
    content->addSubview(std::make_shared<GradientView>(Rect{0, 0, 960, 540}));
    // The card spans x 360 to 680 and y 160 to 380. Picture 0 ends at x = 348, 12 points short of
    // it; picture 1 overlaps it from (360, 300) to (480, 380); picture 2 ends at (260, 155), well
    // away. Case 3 reuses that last place, since there the picture stays still.
    const Rect pictures[] = {
        {108, 202, 240, 135}, {240, 300, 240, 135}, {20, 20, 240, 135}, {20, 20, 240, 135}};
    auto picture = std::make_shared<View>(pictures[state.range(0)]);
    picture->setWantsLayer(true);
    picture->layer()->setBackgroundColor(Color::darkGray());
    content->addSubview(picture);
    auto card = std::make_shared<View>(Rect{360, 160, 320, 220});
    content->addSubview(card);
    // The blur is a subview of the card, so it takes the card's bounds, in the card's own
    // coordinates, and not its frame in the window.
    auto blur = std::make_shared<VisualEffectView>(card->bounds());
    blur->setAlphaValue(0.9);
    card->addSubview(blur);
    for (const char* text : {"JOIN BY MEETING ID", "Meeting ID"}) {
        auto label = TextField::labelWithString(text);
        label->setFont(Font::requiredNamed("ProximaNova-Semibold", 12));
        label->sizeToFit();
        label->setFrameOrigin({20, text[0] == 'J' ? 180.0 : 140.0});
        card->addSubview(label);
    }
    // Lies within the card and is added after the blur, so its pulse is a change on top of the
    // blur and not behind it.
    auto hint = std::make_shared<View>(Rect{280, 20, 20, 20});
    hint->setWantsLayer(true);
    hint->layer()->setBackgroundColor(Color::systemBlue());
    card->addSubview(hint);
    const bool pulsing = state.range(0) == 3;
    render::WindowRenderer renderer(window, 1);
    renderer.displayIfNeeded();
    // Read after the first display, so the blurs of that first drawing are left out of the result.
    const auto blursBefore = renderer.backdropBlurCount();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Eight shades in turn, from 0.2 to 0.725 in steps of 0.075, so two successive frames
        // never get the same one.
        const Color shade = Color::white(0.2 + 0.6 * (frame % 8) / 8.0);
        if (pulsing)
            hint->layer()->setOpacity(0.5 + 0.5 * (frame % 2));
        else
            picture->layer()->setBackgroundColor(shade);
        auto rects = renderer.displayIfNeeded();
        benchmark::DoNotOptimize(rects);
    }
    // Already divided by the iterations, so it is given as a plain value: 1 means one blur per
    // frame on average, 0 that the frames needed none.
    state.counters["blurs_per_frame"] =
        benchmark::Counter(double(renderer.backdropBlurCount() - blursBefore) / double(state.iterations()));
}
// Both ends are included, so the cases are 0, 1, 2 and 3, one per entry of the pictures array. A
// further case needs a further entry there.
BENCHMARK(BM_JoinCardBesideLiveVideo)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
