// The display layer inside this process, against the tests' virtual X server and session bus. Skipped
// where Xvfb or dbus-daemon is absent.

#include "platform/display/Display.h"
#include "platform/display/X11Desktop.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Panel.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/Cursor.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#undef None

namespace {

using display::testing::turnUntil;

std::shared_ptr<kit::Image> solidImage(double red, double green, double blue, int size = 16, double alpha = 1)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, red, green, blue, alpha);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto image = std::make_shared<kit::Image>(kit::Size{double(size), double(size)});
    image->addRepresentation(std::make_shared<kit::BitmapImageRep>(surface));
    return image;
}

class DisplayDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        _desktop = display::X11Desktop::open();
        ASSERT_NE(_desktop, nullptr);
    }

    void TearDown() override
    {
        for (const auto& window : _windows)
            window->orderOut();
        turnUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    // A titled window of one colour on the screen; its entry in the X window list.
    display::DesktopWindowInfo show(const std::string& title, kit::Color colour,
                                    kit::Rect frame = {100, 200, 200, 150})
    {
        auto window = std::make_shared<kit::Window>(frame, kit::WindowStyleMask::titled);
        window->setTitle(title);
        window->setBackgroundColor(colour);
        window->orderFront();
        _windows.push_back(window);
        display::DesktopWindowInfo found;
        EXPECT_TRUE(turnUntil([&] {
            for (const auto& info : _desktop->windows())
                if (info.title == title)
                    found = info;
            return found.windowID != 0 && centreColour(found).alphaComponent() > 0 &&
                   std::abs(centreColour(found).redComponent() - colour.redComponent()) < 0.05 &&
                   std::abs(centreColour(found).blueComponent() - colour.blueComponent()) < 0.05;
        })) << title
            << " was not painted";
        return found;
    }

    // The colour at a window's centre in a picture of the whole screen.
    kit::Color centreColour(const display::DesktopWindowInfo& info) const
    {
        auto screen = _desktop->screenPicture();
        if (!screen)
            return kit::Color(0, 0, 0, 0);
        int x = int(info.bounds.midX()), y = screen->pixelsHigh() - int(info.bounds.midY());
        return screen->colorAt(x, y);
    }

    std::unique_ptr<display::X11Desktop> _desktop;
    std::vector<std::shared_ptr<kit::Window>> _windows;
};

TEST_F(DisplayDesktop, screensComeFromTheMonitors)
{
    EXPECT_TRUE(display::Display::isOpen());
    auto screens = kit::Screen::screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->frame(), (kit::Rect{0, 0, 800, 600}));
    // No window manager reserves anything: the work area is the whole monitor.
    EXPECT_EQ(screens[0]->visibleFrame(), (kit::Rect{0, 0, 800, 600}));
    EXPECT_EQ(screens[0]->backingScaleFactor(), 1);
}

TEST_F(DisplayDesktop, generalPasteboardTextReachesTheClipboard)
{
    auto pasteboard = foundation::Pasteboard::general();
    pasteboard->clearContents();
    ASSERT_TRUE(pasteboard->setString("copied from the kit"));
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "copied from the kit");
    g_free(text);
    // The clipboard telling us of our own change does not count as a change from another program.
    auto count = pasteboard->changeCount();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(pasteboard->changeCount(), count);
    EXPECT_EQ(pasteboard->string(), "copied from the kit");
}

TEST_F(DisplayDesktop, windowsThatShareNothingAreLeftOutOfEveryPicture)
{
    auto info = show("Left out", kit::Color(1, 0, 0, 1));
    ASSERT_NE(info.windowID, 0u);
    auto& window = *_windows.back();

    window.setSharingType(kit::WindowSharingType::none);
    EXPECT_TRUE(turnUntil([&] { return centreColour(info) == kit::Color(0, 0, 0, 1); })) << "not masked";
    EXPECT_EQ(_desktop->windowPicture(info.windowID), nullptr);
    // Only the window: the screen around it still shows.
    auto screen = _desktop->screenPicture();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->colorAt(int(info.bounds.maxX()) + 20, screen->pixelsHigh() - int(info.bounds.midY())),
              _desktop->screenPicture()->colorAt(5, 5));

    window.setSharingType(kit::WindowSharingType::readOnly);
    EXPECT_TRUE(turnUntil([&] { return centreColour(info).redComponent() > 0.95; }));
    EXPECT_NE(_desktop->windowPicture(info.windowID), nullptr);
}

TEST_F(DisplayDesktop, aKitWindowIsNamedByItsIDOnTheDesktopSoThatItCanBeCaptured)
{
    auto info = show("Own window", kit::Color(0, 1, 0, 1));
    ASSERT_NE(info.windowID, 0u);
    EXPECT_EQ(_windows.back()->systemWindowID(), std::optional<std::uint32_t>(info.windowID));
    EXPECT_NE(_desktop->windowPicture(info.windowID), nullptr);
    // A window made this turn is given its GTK window at once.
    auto fresh = std::make_shared<kit::Window>(kit::Rect{0, 0, 50, 50}, kit::WindowStyleMask::titled);
    EXPECT_TRUE(fresh->systemWindowID());
}

TEST_F(DisplayDesktop, theLaunchersStartupIDIsTakenOutOfTheEnvironmentAndKept)
{
    setenv("DESKTOP_STARTUP_ID", "launcher-42_TIME1234", 1);
    display::Display::prepareProcess();
    EXPECT_EQ(getenv("DESKTOP_STARTUP_ID"), nullptr);
    EXPECT_EQ(display::Display::launchStartupID(), "launcher-42_TIME1234");
}

// GTK styles nothing of a kit window, so it is given a theme of its own rather than the desktop's: a GTK
// button has none of the padding or height a full theme gives it, while a menu (the status item's, where
// GTK draws it) has an opaque background. The name stays in this process's environment, where GTK reads
// it as it makes its settings, and the programs started from here get the desktop's theme.
TEST_F(DisplayDesktop, gtkStylesWithTheCanvasThemeWhichProgramsStartedFromHereDoNotGet)
{
    show("First frame", kit::Color(0, 0, 1, 1));
    ASSERT_NE(getenv("GTK_THEME"), nullptr);
    EXPECT_STREQ(getenv("GTK_THEME"), "CorvanaCanvas");

    GtkWidget* button = gtk_button_new_with_label("Styled");
    g_object_ref_sink(button);
    GtkStyleContext* style = gtk_widget_get_style_context(button);
    GtkBorder padding{};
    gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
    int minimumHeight = -1;
    gtk_style_context_get(style, gtk_style_context_get_state(style), "min-height", &minimumHeight, nullptr);
    EXPECT_EQ(padding.left + padding.right + padding.top + padding.bottom, 0);
    EXPECT_EQ(minimumHeight, 0);
    g_object_unref(button);

    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    GdkRGBA* background = nullptr;
    GtkStyleContext* menuStyle = gtk_widget_get_style_context(menu);
    gtk_style_context_get(menuStyle, gtk_style_context_get_state(menuStyle), "background-color", &background,
                          nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->alpha, 1.0);
    gdk_rgba_free(background);
    gtk_widget_destroy(menu);
    g_object_unref(menu);

    foundation::Process child;
    child.setExecutablePath("/bin/sh");
    child.setArguments({"-c", "echo \"${GTK_THEME-none}\""});
    child.setStandardOutput(foundation::Process::Stream::capture);
    ASSERT_FALSE(child.run());
    child.waitUntilExit();
    ASSERT_TRUE(child.termination());
    EXPECT_EQ(child.termination()->standardOutput, "none\n");
}

TEST_F(DisplayDesktop, aClearWindowShowsAStillOfTheDesktopItCoversWhereNothingBlends)
{
    auto below = show("Below the sheet", kit::Color(1, 0, 0, 1));
    auto sheet =
        std::make_shared<kit::Window>(kit::Rect{50, 150, 300, 250}, kit::WindowStyleMask::borderless);
    sheet->setTitle("Sheet");
    sheet->setOpaque(false);
    sheet->setBackgroundColor(kit::Color::clear());
    sheet->setShowsDesktopStillWithoutCompositor(true);
    sheet->orderFront();
    _windows.push_back(sheet);
    ASSERT_TRUE(turnUntil([&] {
        for (const auto& info : _desktop->windows())
            if (info.title == "Sheet")
                return true;
        return false;
    }));
    turnUntil([] { return false; }, std::chrono::milliseconds(200));
    // Without the still, the window system would show the clear sheet black.
    EXPECT_GT(centreColour(below).redComponent(), 0.95);
}

TEST_F(DisplayDesktop, aWindowCoveredEntirelyIsNotVisible)
{
    auto info = show("Covered", kit::Color(0, 0, 1, 1));
    auto window = _windows.back();
    ASSERT_TRUE(turnUntil([&] { return (window->occlusionState() & kit::OcclusionState::visible) != 0; }));

    // Another program's window over the whole screen.
    GtkWidget* cover = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(cover), 0, 0);
    gtk_window_set_default_size(GTK_WINDOW(cover), 800, 600);
    gtk_widget_show(cover);
    EXPECT_TRUE(turnUntil([&] { return (window->occlusionState() & kit::OcclusionState::visible) == 0; }));
    EXPECT_EQ(kit::Application::shared().occlusionState() & kit::OcclusionState::visible, 0u);

    gtk_widget_destroy(cover);
    EXPECT_TRUE(turnUntil([&] { return (window->occlusionState() & kit::OcclusionState::visible) != 0; }));
    EXPECT_NE(kit::Application::shared().occlusionState() & kit::OcclusionState::visible, 0u);
}

TEST_F(DisplayDesktop, theApplicationsIconSetAtRunTimeIsEveryWindowsIcon)
{
    auto info = show("Iconic", kit::Color(0, 1, 0, 1));

    kit::Application::shared().setApplicationIconImage(solidImage(1, 0, 0, 24));
    std::shared_ptr<kit::BitmapImageRep> icon;
    EXPECT_TRUE(turnUntil([&] { return (icon = _desktop->windowIcon(info.windowID)) != nullptr; }));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixelsWide(), 24);
    EXPECT_EQ(icon->colorAt(12, 12), kit::Color(1, 0, 0, 1));

    kit::Application::shared().setApplicationIconImage(solidImage(0, 0, 1, 24));
    EXPECT_TRUE(turnUntil([&] {
        icon = _desktop->windowIcon(info.windowID);
        return icon && icon->colorAt(12, 12) == kit::Color(0, 0, 1, 1);
    }));

    // A translucent icon keeps its colour: the window icon's pixels are not premultiplied.
    kit::Application::shared().setApplicationIconImage(solidImage(0, 1, 0, 24, 0.5));
    EXPECT_TRUE(turnUntil([&] {
        icon = _desktop->windowIcon(info.windowID);
        return icon && icon->colorAt(12, 12).alphaComponent() < 0.9;
    }));
    ASSERT_NE(icon, nullptr);
    const kit::Color translucent = icon->colorAt(12, 12);
    EXPECT_NEAR(translucent.greenComponent(), 1, 2.0 / 255);
    EXPECT_NEAR(translucent.alphaComponent(), 0.5, 1.0 / 255);
    EXPECT_NEAR(translucent.redComponent() + translucent.blueComponent(), 0, 2.0 / 255);
    kit::Application::shared().setApplicationIconImage(nullptr);
    turnUntil([] { return false; }, std::chrono::milliseconds(20));
}

TEST_F(DisplayDesktop, imageCursorsShowTheirImage)
{
    show("Pointer", kit::Color(1, 1, 0, 1));
    GdkWindow* gdkWindow = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
        if (g_strcmp0(gtk_window_get_title(GTK_WINDOW(item->data)), "Pointer") == 0)
            gdkWindow = gtk_widget_get_window(GTK_WIDGET(item->data));
    g_list_free(toplevels);
    ASSERT_NE(gdkWindow, nullptr);

    // What the X server shows with the pointer over the window: the image itself, with its hot spot.
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    int left = 0, top = 0;
    gdk_window_get_origin(gdkWindow, &left, &top);
    XWarpPointer(x, 0, DefaultRootWindow(x), 0, 0, 0, 0, left + 20, top + 20);
    XSync(x, False);
    auto shown = [&] {
        gdk_display_flush(gdk_display_get_default());
        XSync(x, False);
        XFixesCursorImage* image = XFixesGetCursorImage(x);
        std::string text = image ? std::to_string(image->width) + "x" + std::to_string(image->height) + "@" +
                                       std::to_string(image->xhot) + "," + std::to_string(image->yhot)
                                 : "none";
        if (image)
            XFree(image);
        return text;
    };
    kit::Cursor::make(solidImage(0, 0, 0), {3, 4})->set();
    EXPECT_TRUE(turnUntil([&] { return shown() == "16x16@3,4"; }, std::chrono::seconds(3))) << shown();
    kit::Cursor::arrow()->set();
    EXPECT_TRUE(turnUntil([&] { return shown() != "16x16@3,4"; }, std::chrono::seconds(3)));
    XCloseDisplay(x);
}

} // namespace

namespace {

// Counts the presses that reach it, wherever in it they land.
class PressCountingPanel final : public kit::Panel {
public:
    PressCountingPanel(const kit::Rect& frame, unsigned style, bool canBeKey)
        : kit::Panel(frame, style)
        , _canBeKey(canBeKey)
    {
    }
    bool canBecomeKeyWindow() const override { return _canBeKey; }
    void mouseDown(const kit::Event&) override { ++presses; }
    int presses = 0;

private:
    bool _canBeKey;
};

} // namespace

TEST_F(DisplayDesktop, anOverlayThatIgnoresTheMouseLetsClicksThroughAndABarNeverTakesTheFocus)
{
    if (!_desktop->hasInputInjection())
        GTEST_SKIP() << "no XTest on this X server";
    const kit::Rect frame{100, 200, 300, 200};
    auto below = std::make_shared<PressCountingPanel>(frame, kit::WindowStyleMask::titled, true);
    below->setTitle("Below");
    below->setBackgroundColor(kit::Color(0, 0, 1, 1));
    below->makeKeyAndOrderFront();
    const unsigned barStyle = kit::WindowStyleMask::borderless | kit::WindowStyleMask::nonactivatingPanel |
                              kit::WindowStyleMask::utilityWindow;
    auto over = std::make_shared<PressCountingPanel>(frame, barStyle, false);
    over->setTitle("Over");
    over->setLevel(kit::WindowLevel::status);
    over->setBackgroundColor(kit::Color(1, 0, 0, 1));
    over->setIgnoresMouseEvents(true);
    over->orderFront();
    _windows = {below, over};
    auto overShown = [&] {
        for (const auto& info : _desktop->windows())
            if (info.title == "Over")
                return centreColour(info).redComponent() > 0.95;
        return false;
    };
    ASSERT_TRUE(turnUntil(overShown)) << "the overlay was not painted";
    ASSERT_TRUE(turnUntil([&] { return below->isKeyWindow(); }));

    auto click = [&] {
        _desktop->moveMouse({frame.midX(), frame.midY()});
        _desktop->mouseButton(0, true);
        _desktop->mouseButton(0, false);
    };
    click();
    EXPECT_TRUE(turnUntil([&] { return below->presses == 1; })) << "the click reached the window beneath";
    EXPECT_EQ(over->presses, 0);
    // Where it paints nothing, what lies beneath shows, with a compositor or without.
    over->setOpaque(false);
    over->setShapeAlphaWithoutCompositor(0.25);
    over->setBackgroundColor(kit::Color::clear());
    over->contentView()->setNeedsDisplay(true);
    auto screenCentre = [&] {
        auto screen = _desktop->screenPicture();
        return screen ? screen->colorAt(int(frame.midX()), screen->pixelsHigh() - int(frame.midY()))
                      : kit::Color(0, 0, 0, 0);
    };
    EXPECT_TRUE(turnUntil([&] { return screenCentre().blueComponent() > 0.95; })) << "the overlay hides";
    over->setOpaque(true);
    over->setBackgroundColor(kit::Color(1, 0, 0, 1));

    // Taking the mouse again, the bar gets the click but neither the keyboard nor the X focus.
    over->setIgnoresMouseEvents(false);
    turnUntil([] { return false; }, std::chrono::milliseconds(100));
    click();
    EXPECT_TRUE(turnUntil([&] { return over->presses == 1; }));
    turnUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(below->presses, 1);
    EXPECT_FALSE(over->isKeyWindow());
    EXPECT_TRUE(below->isKeyWindow());
}
