#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Gradient.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/ImageView.h"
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
    void draw(const Rect&) override
    {
        Gradient(Color::fromBytes(45, 140, 255), Color::fromBytes(20, 80, 200)).draw(bounds(), 270);
    }
};

// A 1420 × 800 window with 300 views: 100 labels, 50 rounded buttons (a layer-backed view with a
// title label: 100 views), 60 images, 39 gradients, and one shadowed panel.
struct Scene {
    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 1420, 800));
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
            label->setFrameOrigin({20.0 + (i % 5) * 280, 20.0 + (i / 5) * 38});
            content->addSubview(label);
            ++views;
        }
        for (int i = 0; i < 50; ++i) {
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
            auto image = ImageView::imageView(Image::named(icons[i % 4]));
            image->setFrame({1300.0 + (i % 6) * 18, 20.0 + (i / 6) * 70, 16, 16});
            content->addSubview(image);
            ++views;
        }
        for (int i = 0; i < 39; ++i) {
            auto gradient =
                std::make_shared<GradientView>(Rect{20.0 + (i % 13) * 100, 700.0 + (i / 13) * 30, 90, 24});
            content->addSubview(gradient);
            ++views;
        }
        // The 40 × 40 button that changes.
        auto small = std::make_shared<View>(Rect{1360, 740, 40, 40});
        small->setWantsLayer(true);
        small->layer()->setBackgroundColor(Color::systemRed());
        small->layer()->setCornerRadius(20);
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
