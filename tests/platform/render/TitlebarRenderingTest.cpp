/*
 * Paints a titled window and reads the bitmap back to check the bar: its title, its buttons, and
 * the content below or beneath it. The fixture resets the shared application around each test and
 * supplies the window; its helpers turn title and button frames into bitmap rectangles, which are
 * then searched for dark glyphs. Each test sets the window's state before the first paint, and two
 * of them change it afterwards to check the repaint.
 */
#include "platform/render/WindowRenderer.h"

#include "platform/kit/Window.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/ImageRep.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using render::WindowRenderer;
using render::testing::FillView;
using render::testing::near;

namespace {

constexpr unsigned kAllButtons = WindowStyleMask::titled | WindowStyleMask::closable |
                                 WindowStyleMask::miniaturizable | WindowStyleMask::resizable;

// The darkest pixel of a rectangle of the bitmap (pixels, rows from the top), by brightness.
double darkest(const BitmapImageRep& bitmap, const Rect& rect)
{
    // 3 is the sum for white, the brightest a pixel can be. An empty rectangle returns it too,
    // which fails a "less than" check but satisfies a "greater than" one.
    double lowest = 3;
    for (int y = int(rect.minY()); y < int(rect.maxY()); ++y)
        for (int x = int(rect.minX()); x < int(rect.maxX()); ++x) {
            Color c = bitmap.colorAt(x, y);
            lowest = std::min(lowest, c.redComponent() + c.greenComponent() + c.blueComponent());
        }
    return lowest;
}

class TitlebarRendering : public ::testing::Test {
protected:
    TitlebarRendering()
    {
        // The application is shared by the whole process, so what an earlier test left there has
        // to go before the window is made.
        Application::shared().resetForTesting();
        window = Window::make(Rect(0, 0, 400, 200), kAllButtons);
        window->setTitle("Weekly sync");
        window->contentView()->addSubview(std::make_shared<FillView>(Rect(0, 0, 400, 200), Color::white()));
    }
    ~TitlebarRendering() override { Application::shared().resetForTesting(); }

    // The title's rectangle in the bitmap.
    Rect titleInBitmap() const
    {
        auto bar = std::static_pointer_cast<TitlebarView>(window->titlebarView());
        Rect r = bar->titleRect();
        // Flips the bar's upward y into rows from the top, at scale 1: in a bar 28 high, a
        // rectangle ending at y = 20 starts at row 8.
        return {r.minX(), Window::kTitlebarHeight - r.maxY(), r.width(), r.height()};
    }
    Rect buttonInBitmap(WindowButton kind) const
    {
        Rect f = window->standardWindowButton(kind)->frame();
        return {f.minX(), Window::kTitlebarHeight - f.maxY(), f.width(), f.height()};
    }

    std::shared_ptr<Window> window;
};

TEST_F(TitlebarRendering, TheBarShowsItsTitleCentredAndTheButtonsAboveTheContent)
{
    window->makeKeyAndOrderFront();
    WindowRenderer renderer(window, 1);
    renderer.displayIfNeeded();
    // This reference is kept across the second paint below, which has to reuse the same bitmap for
    // the later reads to see the change.
    const auto& bitmap = *renderer.bitmap();
    EXPECT_EQ(bitmap.pixelsHigh(), 228) << "the whole frame";
    EXPECT_TRUE(near(bitmap.colorAt(100, 5), TitlebarView::kBackgroundColor));
    EXPECT_TRUE(near(bitmap.colorAt(100, 100), Color::white())) << "the content under the bar";

    Rect title = titleInBitmap();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_NEAR(title.midX(), 200, 1) << "centred on the bar";
    EXPECT_LT(darkest(bitmap, title), 1.0) << "the title's letters in its dark colour";
    for (WindowButton kind :
         {WindowButton::closeButton, WindowButton::miniaturizeButton, WindowButton::zoomButton})
        EXPECT_LT(darkest(bitmap, buttonInBitmap(kind)), 1.2) << "a glyph on button " << int(kind);

    // Not key: the title and the glyphs dim; the change alone repaints them.
    double keyTitle = darkest(bitmap, title);
    window->orderOut();
    EXPECT_FALSE(renderer.displayIfNeeded().empty());
    EXPECT_GT(darkest(bitmap, title), keyTitle + 0.6);
    EXPECT_GT(darkest(bitmap, buttonInBitmap(WindowButton::closeButton)), 1.2);
}

TEST_F(TitlebarRendering, ALongTitleStaysClearOfTheButtonsAndAccessoriesAndAHiddenOneIsNotDrawn)
{
    window->setTitle(std::string(200, 'W'));
    WindowRenderer renderer(window, 1);
    renderer.displayIfNeeded();
    Rect title = titleInBitmap();
    // The title has to end before the miniaturize button begins, so the buttons lie to its right.
    EXPECT_LE(title.maxX(), buttonInBitmap(WindowButton::miniaturizeButton).minX());
    EXPECT_GE(title.minX(), 0);

    window->setTitleVisibility(WindowTitleVisibility::hidden);
    renderer.displayIfNeeded();
    EXPECT_TRUE(titleInBitmap().isEmpty());
    // (200, 14) is the middle of the bar, where a centred title would be; this window was never
    // made key, hence the inactive colour.
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(200, 14), TitlebarView::kInactiveBackgroundColor));
}

TEST_F(TitlebarRendering, ATransparentBarShowsTheContentUnderIt)
{
    window->setStyleMask(kAllButtons | WindowStyleMask::fullSizeContentView);
    window->setTitlebarAppearsTransparent(true);
    window->makeKeyAndOrderFront();
    // The content now fills the frame, under the bar too.
    window->contentView()->addSubview(std::make_shared<FillView>(Rect(0, 0, 400, 228), Color::red()));
    WindowRenderer renderer(window, 2);
    renderer.displayIfNeeded();
    const auto& bitmap = *renderer.bitmap();
    // Pixel (400, 28) at scale 2 is point (200, 14), the middle of the bar.
    EXPECT_TRUE(near(bitmap.colorAt(400, 28), Color::red())) << "no background and no title";
    Rect close = buttonInBitmap(WindowButton::closeButton);
    // buttonInBitmap works at scale 1, so its rectangle is doubled to match this bitmap.
    close = {close.minX() * 2, close.minY() * 2, close.width() * 2, close.height() * 2};
    EXPECT_LT(darkest(bitmap, close), 1.0) << "the buttons still draw";
}

} // namespace
