#include "platform/display/Display.h"

#include "platform/display/NativeWindow.h"
#include "platform/display/Tray.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/Cursor.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace display {

extern "C" void corvana_canvas_theme_register_resource(void);

namespace {

// The kit draws every window on a plain canvas, so GTK styles nothing of them: its theme, built into
// this library, holds only the status item's menu, and start-up does not parse the desktop's theme for
// no pixel.
constexpr const char* kCanvasTheme = "CorvanaCanvas";

struct State {
    bool open = false;
    std::unordered_map<kit::Window*, std::unique_ptr<detail::NativeWindow>> windows;
    bool focusCheckScheduled = false;
    std::shared_ptr<kit::Image> shownIcon;
    GdkPixbuf* iconPixbuf = nullptr;
    std::string startupID; // the launcher's, taken out of the environment
};

State& state()
{
    static auto* shared = new State; // lives to the end of the process, as GTK does
    return *shared;
}

// The application's icon, as set at run time, on the launcher and every window; none: the installed one.
void syncApplicationIcon()
{
    auto& s = state();
    const auto& image = kit::Application::shared().applicationIconImage();
    if (image == s.shownIcon)
        return;
    s.shownIcon = image;
    if (s.iconPixbuf)
        g_object_unref(s.iconPixbuf);
    s.iconPixbuf = nullptr;
    if (image && image->isValid()) {
        // Straight from the bitmap's pixels: the icon is set before the main window's first frame,
        // and a round trip through PNG compressed it and started the image loaders to read it back.
        const auto bitmap = image->bitmap(1);
        if (bitmap && bitmap->pixelsWide() > 0 && bitmap->pixelsHigh() > 0)
            s.iconPixbuf = gdk_pixbuf_get_from_surface(bitmap->surface(), 0, 0, bitmap->pixelsWide(),
                                                       bitmap->pixelsHigh());
        if (!s.iconPixbuf)
            LOG_ERROR("The application's icon could not be made into a window icon");
    }
    // Windows made from now on take the default; those there already are given it.
    if (s.iconPixbuf)
        gtk_window_set_default_icon(s.iconPixbuf);
    else
        gtk_window_set_default_icon_name("corvana");
    for (auto& [key, native] : s.windows)
        gtk_window_set_icon(GTK_WINDOW(native->widget()), s.iconPixbuf);
}

// Every kit window gets its GTK window, in step with it; those of windows that went away go too.
void syncWindows()
{
    auto& windows = state().windows;
    auto live = kit::Application::shared().windows();
    for (auto it = windows.begin(); it != windows.end();) {
        auto kitWindow = it->second->kitWindow();
        bool stillListed = kitWindow && std::find(live.begin(), live.end(), kitWindow) != live.end();
        if (!stillListed || kitWindow.get() != it->first)
            it = windows.erase(it);
        else
            ++it;
    }
    for (const auto& window : live) {
        auto [entry, inserted] = windows.try_emplace(window.get());
        if (inserted)
            entry->second = std::make_unique<detail::NativeWindow>(window);
    }
    for (auto& [key, native] : windows) {
        // A sheet or a child window stays above its window through every raise of the window manager
        // (a click on the parent, its maximising and restoring).
        auto kitWindow = native->kitWindow();
        kit::Window* parent = kitWindow->sheetParent() ? kitWindow->sheetParent() : kitWindow->parentWindow();
        auto found = parent ? windows.find(parent) : windows.end();
        native->setTransientFor(found != windows.end() ? found->second.get() : nullptr);
        native->sync();
    }
    syncApplicationIcon();
    detail::Tray::shared().sync();
}

// kit::Screen from GDK's monitors, the primary first; y flipped against the primary's height.
void updateScreens(GdkDisplay* display)
{
    std::vector<GdkMonitor*> monitors;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    if (primary)
        monitors.push_back(primary);
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
        if (GdkMonitor* monitor = gdk_display_get_monitor(display, i); monitor != primary)
            monitors.push_back(monitor);
    if (monitors.empty())
        return;
    GdkRectangle primaryArea;
    gdk_monitor_get_geometry(monitors.front(), &primaryArea);
    auto flipped = [&](const GdkRectangle& r) {
        return kit::Rect{double(r.x), double(primaryArea.height - r.y - r.height), double(r.width),
                         double(r.height)};
    };
    std::vector<std::shared_ptr<kit::Screen>> screens;
    for (GdkMonitor* monitor : monitors) {
        GdkRectangle geometry, workArea;
        gdk_monitor_get_geometry(monitor, &geometry);
        gdk_monitor_get_workarea(monitor, &workArea);
        const char* model = gdk_monitor_get_model(monitor);
        screens.push_back(std::make_shared<kit::Screen>(
            flipped(geometry), flipped(workArea), gdk_monitor_get_scale_factor(monitor), model ? model : ""));
    }
    kit::Screen::setScreens(std::move(screens));
}

const char* cursorName(const std::string& name)
{
    static const std::pair<const char*, const char*> table[] = {
        {"arrow", "default"},
        {"iBeam", "text"},
        {"pointingHand", "pointer"},
        {"openHand", "grab"},
        {"closedHand", "grabbing"},
        {"crosshair", "crosshair"},
        {"resizeLeftRight", "ew-resize"},
        {"resizeUpDown", "ns-resize"},
        {"resizeLeft", "w-resize"},
        {"resizeRight", "e-resize"},
        {"resizeUp", "n-resize"},
        {"resizeDown", "s-resize"},
        {"operationNotAllowed", "not-allowed"},
    };
    for (const auto& [kitName, cssName] : table)
        if (name == kitName)
            return cssName;
    return "default"; // and the arrow when an image cursor cannot be made
}

// An image cursor at the densest monitor's scale, its hot spot in the image's points.
GdkCursor* imageCursor(GdkDisplay* display, const kit::Cursor& cursor)
{
    int scale = 1;
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
        scale = std::max(scale, gdk_monitor_get_scale_factor(gdk_display_get_monitor(display, i)));
    auto bitmap = cursor.image() ? cursor.image()->bitmap(scale) : nullptr;
    if (!bitmap)
        return nullptr;
    // A copy: the device scale belongs to this cursor, not to the image's bitmap.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap->pixelsWide(), bitmap->pixelsHigh());
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, bitmap->surface(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_set_device_scale(surface, scale, scale);
    GdkCursor* gdkCursor =
        gdk_cursor_new_from_surface(display, surface, cursor.hotSpot().x, cursor.hotSpot().y);
    cairo_surface_destroy(surface);
    return gdkCursor;
}

void showCursor(const std::shared_ptr<kit::Cursor>& cursor)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkCursor* gdkCursor = nullptr;
    if (!kit::Cursor::isHidden() && cursor && cursor->image())
        gdkCursor = imageCursor(display, *cursor);
    const char* name = kit::Cursor::isHidden() ? "none" : cursor ? cursorName(cursor->name()) : "default";
    if (!gdkCursor)
        gdkCursor = gdk_cursor_new_from_name(display, name);
    for (auto& [key, native] : state().windows)
        if (GdkWindow* window = gtk_widget_get_window(native->widget()))
            gdk_window_set_cursor(window, gdkCursor);
    if (gdkCursor)
        g_object_unref(gdkCursor);
}

// The general pasteboard's text on the desktop's clipboard, both ways.
class ClipboardBackend final : public foundation::PasteboardBackend {
public:
    void pasteboardContentsDidChange(
        const foundation::Pasteboard&,
        const std::vector<std::shared_ptr<foundation::PasteboardItem>>& items) override
    {
        GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        std::optional<std::string> text;
        for (const auto& item : items)
            if ((text = item->string()))
                break;
        _settingClipboard = true;
        if (text)
            gtk_clipboard_set_text(clipboard, text->c_str(), static_cast<gint>(text->size()));
        else
            gtk_clipboard_clear(clipboard);
        _settingClipboard = false;
    }

    static void ownerChanged(GtkClipboard* clipboard, GdkEvent*, gpointer self)
    {
        if (static_cast<ClipboardBackend*>(self)->_settingClipboard)
            return;
        gtk_clipboard_request_text(
            clipboard,
            [](GtkClipboard*, const gchar* text, gpointer) {
                auto general = foundation::Pasteboard::general();
                // Our own change coming back from the window system, or no change: nothing to take.
                if (general->string().value_or("") == (text ? text : ""))
                    return;
                std::vector<std::shared_ptr<foundation::PasteboardItem>> items;
                if (text) {
                    auto item = foundation::PasteboardItem::create();
                    item->setString(text);
                    items.push_back(item);
                }
                general->replaceContentsFromSystem(std::move(items));
            },
            nullptr);
    }

private:
    bool _settingClipboard = false;
};

void scheduleFocusCheck()
{
    if (state().focusCheckScheduled)
        return;
    state().focusCheckScheduled = true;
    // Focus moving between two of our windows leaves one before entering the other: look once GTK has
    // delivered both.
    g_idle_add(
        [](gpointer) -> gboolean {
            state().focusCheckScheduled = false;
            bool anyFocused = false;
            for (auto& [key, native] : state().windows)
                anyFocused = anyFocused || native->hasFocus();
            if (!anyFocused)
                kit::Application::shared().deactivate();
            return G_SOURCE_REMOVE;
        },
        nullptr);
}

// The window system's id of a kit window; its GTK window is made and realised if it has none yet.
std::optional<std::uint32_t> systemWindowID(kit::Window& window)
{
    // A window made this turn has no GTK window yet.
    syncWindows();
    auto& windows = state().windows;
    if (auto it = windows.find(&window); it != windows.end())
        return it->second->systemID();
    return std::nullopt;
}

} // namespace

namespace detail {
void focusLeftWindow()
{
    scheduleFocusCheck();
}
} // namespace detail

void Display::prepareProcess()
{
    g_setenv("GDK_GL", "disable", false); // not over the user's own setting
    // Before any thread runs, as the environment changes. GTK reads the name whenever it makes its
    // settings (as the first window is made), so it stays in this process's environment for good; the
    // programs started from here (a browser) are started without it and have the desktop's theme. A
    // theme of the user's own choosing stands, and reaches them too.
    corvana_canvas_theme_register_resource();
    const char* theme = g_getenv("GTK_THEME");
    if (!theme || std::string_view(theme) == kCanvasTheme) {
        g_setenv("GTK_THEME", kCanvasTheme, true);
        foundation::Process::removeVariableForStartedPrograms("GTK_THEME");
    }
    if (const char* id = g_getenv("DESKTOP_STARTUP_ID")) {
        state().startupID = id;
        g_unsetenv("DESKTOP_STARTUP_ID");
    }
}

const std::string& Display::launchStartupID()
{
    return state().startupID;
}

bool Display::open()
{
    foundation::precondition(foundation::isMainThread(), "the display is opened on the main thread");
    auto& s = state();
    if (s.open)
        return true;
    if (!gtk_init_check(nullptr, nullptr)) {
        LOG_WARNING("Cannot open the display (DISPLAY={}); windows stay off screen",
                    g_getenv("DISPLAY") ? g_getenv("DISPLAY") : "");
        return false;
    }
    s.open = true;
    // What the start-up leaves for after the first frame waits for a window to show from now on.
    kit::Application::shared().setShowsFrames(true);
    GdkDisplay* display = gdk_display_get_default();
#ifdef GDK_WINDOWING_X11
    // The launcher's feedback ends when the first window maps, as if GDK had read the id itself.
    if (!state().startupID.empty() && GDK_IS_X11_DISPLAY(display))
        gdk_x11_display_set_startup_notification_id(display, state().startupID.c_str());
#endif
    updateScreens(display);
    auto refresh = +[](GdkDisplay* d, GdkMonitor*, gpointer) { updateScreens(d); };
    g_signal_connect(display, "monitor-added", G_CALLBACK(refresh), nullptr);
    g_signal_connect(display, "monitor-removed", G_CALLBACK(refresh), nullptr);
    g_signal_connect(gdk_display_get_default_screen(display), "size-changed",
                     G_CALLBACK(+[](GdkScreen*, gpointer) { updateScreens(gdk_display_get_default()); }),
                     nullptr);

    kit::Cursor::setChangeHandler(showCursor);
    kit::Window::setSystemWindowIDProvider(systemWindowID);
    kit::setBeepHandler([] { gdk_display_beep(gdk_display_get_default()); });
    // No application owns a menu bar on this desktop: each main window shows the menu in its title bar.
    kit::Application::shared().setShowsMainMenuInWindows(true);

    static auto* clipboard = new std::shared_ptr<ClipboardBackend>(std::make_shared<ClipboardBackend>());
    foundation::Pasteboard::general()->setBackend(*clipboard);
    g_signal_connect(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "owner-change",
                     G_CALLBACK(ClipboardBackend::ownerChanged), clipboard->get());

    detail::Tray::shared().start();
    // Before the loop waits, the windows catch up with what the turn changed.
    foundation::RunLoop::main().addObserver(syncWindows);
    foundation::RunLoop::main().perform([] {});
    LOG_INFO("Display opened: {}", gdk_display_get_name(display));
    return true;
}

bool Display::isOpen()
{
    return state().open;
}

std::size_t Display::partImageBytes()
{
    std::size_t bytes = 0;
    for (const auto& [window, native] : state().windows)
        bytes += native->partImageBytes();
    return bytes;
}

void Display::activateForLaunch(const std::string& activationToken)
{
    auto& application = kit::Application::shared();
    if (application.isHidden())
        application.unhide();
    if (!state().open)
        return;
    std::shared_ptr<kit::Window> window = application.keyWindow();
    if (!window)
        window = application.mainWindow();
    if (!window) {
        auto ordered = application.orderedWindows();
        if (!ordered.empty())
            window = ordered.front();
    }
    if (!window || !window->isVisible())
        return;
    // The GTK window may not exist yet when the window was shown this turn.
    syncWindows();
    if (auto it = state().windows.find(window.get()); it != state().windows.end())
        it->second->presentForLaunch(activationToken);
}

} // namespace display
