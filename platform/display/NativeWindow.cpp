#include "platform/display/NativeWindow.h"

#include "platform/display/AccessibleCanvas.h"
#include "platform/display/Composition.h"
#include "platform/display/X11Desktop.h"
#include "platform/foundation/Log.h"
#include "platform/kit/LayoutStatistics.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/render/OpaqueRegion.h"
#include "platform/render/WindowRenderer.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace display::detail {

namespace {

// One wheel notch, or one unit of a smooth scroll, moves this many points.
constexpr double kScrollStepPoints = 10;
// How close to an edge of a resizable window a press resizes it, and how far along the edges a
// corner reaches, in pixels.
constexpr double kResizeBorder = 5;
constexpr double kResizeCorner = 16;
// How long configure reports that differ from a frame we asked for are taken as steps towards it.
constexpr unsigned kSettleMilliseconds = 300;
// How often a frame is asked for while the window system says nothing at all (a window manager busy
// elsewhere, or one that dropped the request), before what it shows holds.
constexpr int kRequestAttempts = 10;

// A surface of `width` x `height` pixels (no device scale) similar to the window that shows `area`,
// with colour and alpha: it lives in the X server. Null while the widget has no window.
cairo_surface_t* similarSurface(GtkWidget* area, int width, int height)
{
    GdkWindow* target = gtk_widget_get_window(area);
    if (!target)
        return nullptr;
    // GDK makes it in points, at the window's scale; the renderer counts pixels. A one-point probe
    // gives the kind, and a surface similar to it without its scale gives the size in pixels.
    cairo_surface_t* probe = gdk_window_create_similar_surface(target, CAIRO_CONTENT_COLOR_ALPHA, 1, 1);
    cairo_surface_set_device_scale(probe, 1, 1);
    cairo_surface_t* surface = cairo_surface_create_similar(probe, CAIRO_CONTENT_COLOR_ALPHA, width, height);
    cairo_surface_destroy(probe);
    return surface;
}

// The button press the pointer holds, while it does: a press on the bare title bar comes back through
// the kit's window-drag handler (once the kit has handled the queued press) and becomes a move by the
// window manager with the press's button, place and time.
struct HeldPress {
    NativeWindow* window = nullptr;
    guint button = 0;
    double xRoot = 0, yRoot = 0;
    guint32 time = 0;
};
std::optional<HeldPress> heldPress;

void beginWindowMove(kit::Window& window, const kit::Event&)
{
    if (!heldPress || heldPress->window->kitWindow().get() != &window)
        return;
    gtk_window_begin_move_drag(GTK_WINDOW(heldPress->window->widget()), int(heldPress->button),
                               int(heldPress->xRoot), int(heldPress->yRoot), heldPress->time);
}

// The cursor of a resize edge: the theme's named one, else the X cursor font's, which every server has.
GdkCursor* resizeCursor(GdkDisplay* display, GdkWindowEdge edge)
{
    struct Look {
        const char* name;
        GdkCursorType fallback;
    };
    static const Look looks[] = {
        {"nw-resize", GDK_TOP_LEFT_CORNER},  {"n-resize", GDK_TOP_SIDE},
        {"ne-resize", GDK_TOP_RIGHT_CORNER}, {"w-resize", GDK_LEFT_SIDE},
        {"e-resize", GDK_RIGHT_SIDE},        {"sw-resize", GDK_BOTTOM_LEFT_CORNER},
        {"s-resize", GDK_BOTTOM_SIDE},       {"se-resize", GDK_BOTTOM_RIGHT_CORNER},
    };
    const Look& look = looks[std::clamp(int(edge), 0, 7)];
    GdkCursor* cursor = gdk_cursor_new_from_name(display, look.name);
    return cursor ? cursor : gdk_cursor_new_for_display(display, look.fallback);
}

double primaryScreenHeight()
{
    auto screens = kit::Screen::screens();
    if (!screens.empty())
        return screens.front()->frame().size.height;
    GdkRectangle area{0, 0, 0, 0};
    if (GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default()))
        gdk_monitor_get_geometry(monitor, &area);
    return area.height;
}

// The characters a key without text types, in the platform's private-use function-key range, as the
// kit's text handling expects them.
std::string functionKeyCharacters(guint keyval)
{
    char32_t code = 0;
    switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        code = U'\r';
        break;
    case GDK_KEY_Tab:
        code = U'\t';
        break;
    case GDK_KEY_ISO_Left_Tab:
        code = 0x19;
        break;
    case GDK_KEY_BackSpace:
        code = 0x7f;
        break;
    case GDK_KEY_Escape:
        code = 0x1b;
        break;
    case GDK_KEY_Up:
        code = 0xF700;
        break;
    case GDK_KEY_Down:
        code = 0xF701;
        break;
    case GDK_KEY_Left:
        code = 0xF702;
        break;
    case GDK_KEY_Right:
        code = 0xF703;
        break;
    case GDK_KEY_Delete:
        code = 0xF728;
        break;
    case GDK_KEY_Home:
        code = 0xF729;
        break;
    case GDK_KEY_End:
        code = 0xF72B;
        break;
    case GDK_KEY_Page_Up:
        code = 0xF72C;
        break;
    case GDK_KEY_Page_Down:
        code = 0xF72D;
        break;
    default:
        if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F35)
            code = 0xF704 + (keyval - GDK_KEY_F1);
        else
            code = gdk_keyval_to_unicode(keyval);
    }
    if (code == 0)
        return {};
    char buffer[8] = {};
    int length = g_unichar_to_utf8(static_cast<gunichar>(code), buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self)
{
    static_cast<NativeWindow*>(self)->draw(cr);
    return TRUE;
}
void onAfterPaint(GdkFrameClock*, gpointer self)
{
    static_cast<NativeWindow*>(self)->framePresented();
}
void onRealize(GtkWidget*, gpointer self)
{
    static_cast<NativeWindow*>(self)->realized();
}
gboolean onConfigure(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->configured();
    return FALSE;
}
gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->deleteRequested();
    return TRUE; // the kit decides whether the window closes
}
gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self)
{
    static_cast<NativeWindow*>(self)->stateChanged(event->changed_mask, event->new_window_state);
    return FALSE;
}
gboolean onFocusIn(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->focusChanged(true);
    return FALSE;
}
gboolean onFocusOut(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->focusChanged(false);
    return FALSE;
}
gboolean onButton(GtkWidget*, GdkEventButton* event, gpointer self)
{
    static_cast<NativeWindow*>(self)->mouseButton(*event);
    return TRUE;
}
gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer self)
{
    static_cast<NativeWindow*>(self)->mouseMotion(*event);
    return TRUE;
}
gboolean onCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self)
{
    static_cast<NativeWindow*>(self)->crossing(*event);
    return TRUE;
}
gboolean onGrabBroken(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->grabBroken();
    return FALSE;
}
gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer self)
{
    static_cast<NativeWindow*>(self)->scroll(*event);
    return TRUE;
}
gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self)
{
    return static_cast<NativeWindow*>(self)->key(*event) ? TRUE : FALSE;
}
void onCommit(GtkIMContext*, const char* text, gpointer self)
{
    static_cast<NativeWindow*>(self)->commitText(text);
}
void onPreeditChanged(GtkIMContext*, gpointer self)
{
    static_cast<NativeWindow*>(self)->preeditChanged();
}
gboolean onVisibility(GtkWidget*, GdkEventVisibility* event, gpointer self)
{
    static_cast<NativeWindow*>(self)->visibilityChanged(event->state == GDK_VISIBILITY_FULLY_OBSCURED);
    return FALSE;
}
gboolean onMap(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->mappedChanged(true);
    return FALSE;
}
gboolean onUnmap(GtkWidget*, GdkEvent*, gpointer self)
{
    static_cast<NativeWindow*>(self)->mappedChanged(false);
    return FALSE;
}

} // namespace

NativeWindow::NativeWindow(const std::shared_ptr<kit::Window>& window)
    : _kitWindow(window)
{
    static bool dragHandlerInstalled = (kit::Window::setWindowDragHandler(beginWindowMove), true);
    (void)dragHandlerInstalled;
    _window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(_window);
    _area = newAccessibleCanvas(window); // a drawing area whose accessible objects are the kit's views
    gtk_widget_set_can_focus(_area, TRUE);
    gtk_widget_add_events(_area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                     GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK |
                                     GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                     GDK_FOCUS_CHANGE_MASK);
    gtk_container_add(GTK_CONTAINER(_window), _area);
    gtk_widget_show(_area);
    gtk_widget_set_app_paintable(_window, TRUE);
    // Per-pixel transparency where a compositor can blend it; opaque otherwise.
    GdkScreen* screen = gtk_widget_get_screen(_window);
    if (!window->isOpaque() && gdk_screen_is_composited(screen))
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen))
            gtk_widget_set_visual(_window, visual);

    g_signal_connect(_area, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(_area, "realize", G_CALLBACK(onRealize), this);
    g_signal_connect(_area, "button-press-event", G_CALLBACK(onButton), this);
    g_signal_connect(_area, "button-release-event", G_CALLBACK(onButton), this);
    g_signal_connect(_area, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(_area, "enter-notify-event", G_CALLBACK(onCrossing), this);
    g_signal_connect(_area, "leave-notify-event", G_CALLBACK(onCrossing), this);
    g_signal_connect(_area, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(_area, "grab-broken-event", G_CALLBACK(onGrabBroken), this);
    g_signal_connect(_window, "key-press-event", G_CALLBACK(onKey), this);
    g_signal_connect(_window, "key-release-event", G_CALLBACK(onKey), this);
    g_signal_connect(_window, "configure-event", G_CALLBACK(onConfigure), this);
    g_signal_connect(_window, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(_window, "window-state-event", G_CALLBACK(onWindowState), this);
    g_signal_connect(_window, "focus-in-event", G_CALLBACK(onFocusIn), this);
    g_signal_connect(_window, "focus-out-event", G_CALLBACK(onFocusOut), this);

    // What the window system says of the window's visibility feeds the kit's occlusion state.
    gtk_widget_add_events(_window, GDK_VISIBILITY_NOTIFY_MASK | GDK_STRUCTURE_MASK);
    g_signal_connect(_window, "visibility-notify-event", G_CALLBACK(onVisibility), this);
    g_signal_connect(_window, "map-event", G_CALLBACK(onMap), this);
    g_signal_connect(_window, "unmap-event", G_CALLBACK(onUnmap), this);

    _im = gtk_im_multicontext_new();
    g_signal_connect(_im, "commit", G_CALLBACK(onCommit), this);
    g_signal_connect(_im, "preedit-changed", G_CALLBACK(onPreeditChanged), this);
    g_signal_connect(_im, "preedit-end", G_CALLBACK(onPreeditChanged), this);
}

NativeWindow::~NativeWindow()
{
    if (heldPress && heldPress->window == this)
        heldPress.reset();
    if (_requestTimeout)
        g_source_remove(_requestTimeout);
    if (_conformTimeout)
        g_source_remove(_conformTimeout);
    if (_partImageCheck)
        g_source_remove(_partImageCheck);
    if (_leftOutID)
        X11Desktop::setLeftOutOfPictures(_leftOutID, false);
    if (_desktopStill)
        g_object_unref(_desktopStill);
    if (_clock)
        g_signal_handlers_disconnect_by_data(_clock, this);
    g_signal_handlers_disconnect_by_data(_im, this);
    gtk_im_context_set_client_window(_im, nullptr);
    g_object_unref(_im);
    g_signal_handlers_disconnect_by_data(_area, this);
    g_signal_handlers_disconnect_by_data(_window, this);
    gtk_widget_destroy(_window);
    g_object_unref(_window);
}

std::optional<std::uint32_t> NativeWindow::systemID()
{
#ifdef GDK_WINDOWING_X11
    gtk_widget_realize(_window);
    GdkWindow* gdkWindow = gtk_widget_get_window(_window);
    if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow))
        return std::uint32_t(GDK_WINDOW_XID(gdkWindow));
#endif
    return std::nullopt;
}

void NativeWindow::realized()
{
    gtk_im_context_set_client_window(_im, gtk_widget_get_window(_area));
    if (!_clock) {
        _clock = gtk_widget_get_frame_clock(_area);
        if (_clock)
            g_signal_connect(_clock, "after-paint", G_CALLBACK(onAfterPaint), this);
    }
}

// Asks for the focus with the time of the event being handled (the user's click or key), else the
// X server's current time, so focus-stealing prevention lets the request through.
void NativeWindow::present()
{
    guint32 time = gtk_get_current_event_time();
#ifdef GDK_WINDOWING_X11
    if (time == GDK_CURRENT_TIME)
        if (GdkWindow* gdkWindow = gtk_widget_get_window(_window); gdkWindow && GDK_IS_X11_WINDOW(gdkWindow))
            time = gdk_x11_get_server_time(gdkWindow);
#endif
    gtk_window_present_with_time(GTK_WINDOW(_window), time);
}

// A window whose sharing type is none is left out of every screen picture the meeting takes.
void NativeWindow::applyLeftOut(kit::Window& window)
{
    int leftOut = window.sharingType() == kit::WindowSharingType::none;
    if (leftOut == _appliedLeftOut)
        return;
#ifdef GDK_WINDOWING_X11
    GdkWindow* gdkWindow = gtk_widget_get_window(_window);
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return;
    _appliedLeftOut = leftOut;
    if (_leftOutID)
        X11Desktop::setLeftOutOfPictures(_leftOutID, false);
    _leftOutID = leftOut ? std::uint32_t(GDK_WINDOW_XID(gdkWindow)) : 0;
    if (_leftOutID)
        X11Desktop::setLeftOutOfPictures(_leftOutID, true);
#else
    _appliedLeftOut = leftOut;
#endif
}

void NativeWindow::preeditChanged()
{
    auto window = _kitWindow.lock();
    if (!window)
        return;
    gchar* text = nullptr;
    gint cursor = 0;
    gtk_im_context_get_preedit_string(_im, &text, nullptr, &cursor);
    std::string preedit = text ? text : "";
    g_free(text);
    if (!preedit.empty() && compositionLost(*window)) {
        resetComposition();
        return;
    }
    _composing = !preedit.empty();
    kit::Responder* responder = window->firstResponder();
    if (showComposition(responder, preedit, cursor)) {
        // The input method's candidate list shows by the caret.
        auto* textView = static_cast<kit::TextView*>(responder);
        kit::Rect caret = textView->convertRectTo(textView->insertionPointRect(), nullptr);
        kit::Point topLeft = toWindow(caret.origin.x, caret.maxY());
        GdkRectangle area{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)),
                          std::max(1, int(caret.size.width)), std::max(1, int(caret.size.height))};
        gtk_im_context_set_cursor_location(_im, &area);
    }
}

// Whether the text being edited dropped the running composition (its caret moved, its editing ended or
// went to another field): the composition has lost its place, and the input method should start afresh.
bool NativeWindow::compositionLost(kit::Window& window) const
{
    auto* textView = dynamic_cast<kit::TextView*>(window.firstResponder());
    return _composing && textView && !textView->hasMarkedText();
}

// Ends a running composition the input method's way (most drop it, some commit it), taking the marked
// text out of the text first responder.
void NativeWindow::resetComposition()
{
    if (!std::exchange(_composing, false))
        return;
    gtk_im_context_reset(_im);
    if (auto window = _kitWindow.lock())
        showComposition(window->firstResponder(), "", 0);
}

void NativeWindow::visibilityChanged(bool fullyObscured)
{
    _fullyObscured = fullyObscured;
    updateOcclusion();
}

void NativeWindow::mappedChanged(bool mapped)
{
    _mapped = mapped;
    if (mapped)
        _fullyObscured = false; // a visibility event follows when it is covered
    updateOcclusion();
}

// Covered entirely, or unmapped by the window manager (another workspace) while the kit shows it.
void NativeWindow::updateOcclusion()
{
    auto window = _kitWindow.lock();
    if (!window)
        return;
    window->setOccludedByWindowSystem(_shown && (_fullyObscured || !_mapped));
    kit::Application::shared().updateOcclusion();
}

void NativeWindow::presentForLaunch(const std::string& activationToken)
{
    GtkWindow* window = GTK_WINDOW(_window);
    if (!activationToken.empty()) {
        // Presents a mapped window with the token's time (X11) or the token itself (Wayland); an
        // unmapped one uses it when it maps.
        gtk_window_set_startup_id(window, activationToken.c_str());
        return;
    }
    guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
    if (GdkWindow* gdkWindow = gtk_widget_get_window(_window); gdkWindow && GDK_IS_X11_WINDOW(gdkWindow))
        time = gdk_x11_get_server_time(gdkWindow);
#endif
    gtk_window_present_with_time(window, time);
}

bool NativeWindow::hasFocus() const
{
    return gtk_window_is_active(GTK_WINDOW(_window));
}

// The GTK window is the kit's whole frame, title bar included (the kit draws it): window coordinates
// count up from its bottom edge.
kit::Point NativeWindow::toWindow(double x, double y) const
{
    auto window = _kitWindow.lock();
    return {x, (window ? window->frame().size.height : 0) - y};
}

std::optional<int> NativeWindow::resizeEdge(double x, double y) const
{
    auto window = _kitWindow.lock();
    unsigned style = window ? window->styleMask() : 0;
    if (!(style & kit::WindowStyleMask::resizable) || (style & kit::WindowStyleMask::fullScreen) ||
        window->isZoomed())
        return std::nullopt;
    double width = gtk_widget_get_allocated_width(_area), height = gtk_widget_get_allocated_height(_area);
    bool left = x < kResizeBorder, right = x >= width - kResizeBorder, top = y < kResizeBorder,
         bottom = y >= height - kResizeBorder;
    if (!left && !right && !top && !bottom)
        return std::nullopt;
    bool nearLeft = x < kResizeCorner, nearRight = x >= width - kResizeCorner, nearTop = y < kResizeCorner,
         nearBottom = y >= height - kResizeCorner;
    if ((top && nearLeft) || (left && nearTop))
        return GDK_WINDOW_EDGE_NORTH_WEST;
    if ((top && nearRight) || (right && nearTop))
        return GDK_WINDOW_EDGE_NORTH_EAST;
    if ((bottom && nearLeft) || (left && nearBottom))
        return GDK_WINDOW_EDGE_SOUTH_WEST;
    if ((bottom && nearRight) || (right && nearBottom))
        return GDK_WINDOW_EDGE_SOUTH_EAST;
    return top      ? GDK_WINDOW_EDGE_NORTH
           : bottom ? GDK_WINDOW_EDGE_SOUTH
           : left   ? GDK_WINDOW_EDGE_WEST
                    : GDK_WINDOW_EDGE_EAST;
}

// Over a resize edge the drawing area shows the edge's cursor; elsewhere it shows none of its own and
// the window's (the kit's) shows through.
void NativeWindow::updateResizeCursor(double x, double y)
{
    std::optional<int> edge = resizeEdge(x, y);
    int shown = edge ? *edge : -1;
    GdkWindow* areaWindow = gtk_widget_get_window(_area);
    if (shown == _resizeCursorEdge || !areaWindow)
        return;
    _resizeCursorEdge = shown;
    GdkCursor* cursor = edge ? resizeCursor(gtk_widget_get_display(_area), GdkWindowEdge(*edge)) : nullptr;
    gdk_window_set_cursor(areaWindow, cursor);
    if (cursor)
        g_object_unref(cursor);
}

void NativeWindow::applyStyle(kit::Window& window)
{
    unsigned style = window.styleMask();
    int level = window.level();
    if (style == _appliedStyle && level == _appliedLevel)
        return;
    GtkWindow* gtkWindow = GTK_WINDOW(_window);
    bool titled = (style & kit::WindowStyleMask::titled) != 0;
    // The kit draws the title bar of titled windows itself; the window manager adds no frame.
    gtk_window_set_decorated(gtkWindow, FALSE);
    // The type hint only takes before the window is mapped.
    if (!gtk_widget_get_mapped(_window)) {
        GdkWindowTypeHint hint = GDK_WINDOW_TYPE_HINT_NORMAL;
        if (!titled) {
            if (level >= kit::WindowLevel::popUpMenu)
                hint = GDK_WINDOW_TYPE_HINT_POPUP_MENU;
            else if (level >= kit::WindowLevel::status)
                hint = GDK_WINDOW_TYPE_HINT_NOTIFICATION;
            else if (level > kit::WindowLevel::normal)
                hint = GDK_WINDOW_TYPE_HINT_UTILITY;
        } else if (style & kit::WindowStyleMask::utilityWindow) {
            hint = GDK_WINDOW_TYPE_HINT_UTILITY;
        }
        gtk_window_set_type_hint(gtkWindow, hint);
        gtk_window_set_skip_taskbar_hint(gtkWindow, !titled);
        gtk_window_set_skip_pager_hint(gtkWindow, !titled);
        bool takesFocus = !window.isNonactivating() && window.canBecomeKeyWindow();
        gtk_window_set_accept_focus(gtkWindow, takesFocus);
        gtk_window_set_focus_on_map(gtkWindow, takesFocus);
    }
    if (style & kit::WindowStyleMask::fullScreen)
        gtk_window_fullscreen(gtkWindow);
    else if (_appliedStyle != ~0u && (_appliedStyle & kit::WindowStyleMask::fullScreen))
        gtk_window_unfullscreen(gtkWindow);
    _appliedStyle = style;
    _appliedLevel = level;
}

NativeWindow::Pixels NativeWindow::pixelsOf(const kit::Rect& frame)
{
    return {static_cast<int>(std::lround(frame.origin.x)),
            static_cast<int>(std::lround(primaryScreenHeight() - frame.maxY())),
            std::max(1, static_cast<int>(std::lround(frame.size.width))),
            std::max(1, static_cast<int>(std::lround(frame.size.height)))};
}

kit::Rect NativeWindow::frameOf(const Pixels& pixels)
{
    return {double(pixels.x), primaryScreenHeight() - pixels.y - pixels.height, double(pixels.width),
            double(pixels.height)};
}

NativeWindow::Pixels NativeWindow::reportedPixels() const
{
    Pixels pixels;
    gtk_window_get_position(GTK_WINDOW(_window), &pixels.x, &pixels.y);
    gtk_window_get_size(GTK_WINDOW(_window), &pixels.width, &pixels.height);
    return pixels;
}

void NativeWindow::applyFrame(kit::Window& window)
{
    kit::Rect frame = window.frame();
    if (frame == _appliedFrame)
        return;
    _appliedFrame = frame;
    _requestAttempts = 0;
    request(pixelsOf(frame));
}

void NativeWindow::request(const Pixels& pixels)
{
    gtk_window_move(GTK_WINDOW(_window), pixels.x, pixels.y);
    if (gtk_widget_get_realized(_window))
        gtk_window_resize(GTK_WINDOW(_window), pixels.width, pixels.height);
    else
        gtk_window_set_default_size(GTK_WINDOW(_window), pixels.width, pixels.height);
    // The window system answers a move and a resize with a configure each: the one for the move still
    // carries the old size and must not read as the user's resize back. Reports that differ from the
    // request are ignored for a moment; then what the window system settled on holds. The request is
    // compared in the whole pixels it was sent as: a kit frame between pixels is never reported back.
    _requestedPixels = pixels;
    _requestAnswered = false;
    ++_requestAttempts;
    if (_requestTimeout)
        g_source_remove(_requestTimeout);
    _requestTimeout = g_timeout_add(kSettleMilliseconds, onRequestSettled, this);
}

gboolean NativeWindow::onRequestSettled(gpointer self)
{
    auto* native = static_cast<NativeWindow*>(self);
    native->_requestTimeout = 0;
    // Not a word from the window system yet: it is asked again, and the kit keeps its frame meanwhile.
    if (native->_requestedPixels && !native->_requestAnswered &&
        native->_requestAttempts < kRequestAttempts) {
        native->request(*native->_requestedPixels);
        return G_SOURCE_REMOVE;
    }
    native->_requestedPixels.reset();
    native->configured();
    return G_SOURCE_REMOVE;
}

// The window system enforces the content's size limits (and, for a window without a title bar, its
// aspect ratio) while the user resizes. The GTK window holds the title bar too: the base size takes it
// out of the limits.
void NativeWindow::applyLimits(kit::Window& window)
{
    kit::Size minimum = window.contentMinSize(), maximum = window.contentMaxSize(),
              aspect = window.contentAspectRatio();
    kit::Rect frame = window.frame();
    int bar = int(std::lround(frame.size.height - window.contentRectForFrameRect(frame).size.height));
    if (minimum == _appliedMinSize && maximum == _appliedMaxSize && aspect == _appliedAspect &&
        bar == _appliedBar)
        return;
    _appliedMinSize = minimum, _appliedMaxSize = maximum, _appliedAspect = aspect, _appliedBar = bar;
    GdkGeometry geometry{};
    int mask = GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE | GDK_HINT_BASE_SIZE;
    geometry.base_width = 0;
    geometry.base_height = bar;
    geometry.min_width = std::max(1, int(std::ceil(minimum.width)));
    geometry.min_height = std::max(1, int(std::ceil(minimum.height))) + bar;
    geometry.max_width = int(std::min(maximum.width, 32767.0));
    geometry.max_height = int(std::min(maximum.height + bar, 32767.0));
    // GTK holds the whole window, title bar included, to the ratio (its base size counts only for
    // increments), which would cut the title bar's height off a titled window's content. The kit keeps
    // the content's ratio itself when the user resizes, so only a window without a title bar hands the
    // ratio on.
    if (aspect.width > 0 && aspect.height > 0 && bar == 0) {
        geometry.min_aspect = geometry.max_aspect = aspect.width / aspect.height;
        mask |= GDK_HINT_ASPECT;
    }
    gtk_window_set_geometry_hints(GTK_WINDOW(_window), nullptr, &geometry, GdkWindowHints(mask));
}

void NativeWindow::setTransientFor(NativeWindow* parent)
{
    // GTK drops the hint itself when the parent's window goes, so the current value is asked for.
    GtkWindow* wanted = parent ? GTK_WINDOW(parent->_window) : nullptr;
    if (gtk_window_get_transient_for(GTK_WINDOW(_window)) != wanted)
        gtk_window_set_transient_for(GTK_WINDOW(_window), wanted);
}

bool NativeWindow::sync()
{
    auto window = _kitWindow.lock();
    if (!window)
        return false;
    applyStyle(*window);
    if (window->title() != _appliedTitle) {
        _appliedTitle = window->title();
        gtk_window_set_title(GTK_WINDOW(_window), _appliedTitle.c_str());
    }
    if (window->isMiniaturized()) {
        if (_shown && !_iconified)
            gtk_window_iconify(GTK_WINDOW(_window));
        _iconified = true;
        return true;
    }
    if (_iconified && window->isVisible()) {
        gtk_window_deiconify(GTK_WINDOW(_window));
        _iconified = false;
    }
    bool wantShown = window->isVisible();
    if (!wantShown) {
        if (_shown) {
            gtk_widget_hide(_window);
            _shown = false;
            _drawPending = false;
            g_clear_object(&_desktopStill);
        }
        return true;
    }
    applyLimits(*window);
    // A window the kit zoomed to the work area is maximised for the window manager as well: an undecorated
    // window that merely fills the screen counts as full screen there, and stands above every other
    // window while it has the focus, the ones that float above all others included. Restored, it is
    // unmaximised before it takes its earlier frame.
    if (int maximized = (window->styleMask() & kit::WindowStyleMask::titled) &&
                        !(window->styleMask() & kit::WindowStyleMask::fullScreen) && window->isZoomed();
        maximized != _appliedMaximized) {
        if (maximized)
            gtk_window_maximize(GTK_WINDOW(_window));
        else if (_appliedMaximized == 1)
            gtk_window_unmaximize(GTK_WINDOW(_window));
        _appliedMaximized = maximized;
    }
    applyFrame(*window);
    // Windows on every workspace stay put when the user changes workspace.
    if (int sticky = (window->collectionBehavior() & kit::WindowCollectionBehavior::canJoinAllSpaces) != 0;
        sticky != _appliedSticky) {
        _appliedSticky = sticky;
        sticky ? gtk_window_stick(GTK_WINDOW(_window)) : gtk_window_unstick(GTK_WINDOW(_window));
    }
    // Above other windows, full-screen ones too, for the kit's higher levels and full-screen helpers.
    if (int above = window->level() > kit::WindowLevel::normal ||
                    (window->collectionBehavior() & kit::WindowCollectionBehavior::fullScreenAuxiliary) != 0;
        above != _appliedAbove) {
        _appliedAbove = above;
        gtk_window_set_keep_above(GTK_WINDOW(_window), above);
    }
    if (!_shown) {
        takeDesktopStill(*window);
        gtk_widget_show(_window);
        _shown = true;
    }
    applyLeftOut(*window);
    // A window that ignores the mouse lets clicks through: an empty input shape.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(_window);
        gdkWindow && int(window->ignoresMouseEvents()) != _appliedIgnoresMouse) {
        _appliedIgnoresMouse = window->ignoresMouseEvents();
        cairo_region_t* empty = cairo_region_create();
        gdk_window_input_shape_combine_region(gdkWindow, _appliedIgnoresMouse ? empty : nullptr, 0, 0);
        cairo_region_destroy(empty);
    }
    // The kit made this window key: ask the window system for the focus to match.
    bool key = window->isKeyWindow();
    if (key && !_wasKey && !hasFocus())
        present();
    _wasKey = key;
    paint(*window);
    return true;
}

void NativeWindow::paint(kit::Window& window)
{
    // One paint per presented frame: the next waits until the frame clock has shown this one, which
    // keeps a running animation at the monitor's rate and an unchanged window at no cost.
    if (_drawPending || !gtk_widget_get_mapped(_area))
        return;
    int scale = gtk_widget_get_scale_factor(_area);
    if (!_renderer || _renderer->scale() != scale) {
        _renderer = std::make_unique<render::WindowRenderer>(window.shared_from_this(), scale);
        _opaqueShape.reset();
        // The pixels live in the X server, in a surface similar to the window (a pixmap with alpha, or
        // the window's own visual where that has alpha): painting draws there, showing a frame is a copy
        // inside the server, and this process keeps no copy of the window's pixels.
        _renderer->setSurfaceMaker([area = _area](int width, int height) -> cairo_surface_t* {
            return similarSurface(area, width, height);
        });
        // Never a surface larger than the screens together, whatever frame the window was given.
        kit::Rect desktop;
        for (const auto& screen : kit::Screen::screens())
            desktop = desktop.isEmpty() ? screen->frame() : desktop.unionWith(screen->frame());
        if (!desktop.isEmpty())
            _renderer->setMaximumPixelSize(kit::pixelDimension(desktop.size.width * scale),
                                           kit::pixelDimension(desktop.size.height * scale));
    }
    _renderer->setBackgroundColor(window.backgroundColor());
    std::vector<kit::Rect> rects = _renderer->displayIfNeeded();
    if (!rects.empty()) {
        accessibleCanvasPainted(_area);
        applyOpaqueShape(window, rects);
        watchPartImage();
    }
    int width = gtk_widget_get_allocated_width(_area);
    int height = gtk_widget_get_allocated_height(_area);
    // A new size shows whole: the content moved against the window's top left, and parts of the
    // window may lie outside the kit's frame (see draw).
    if (width != _paintedWidth || height != _paintedHeight) {
        _paintedWidth = width;
        _paintedHeight = height;
        gtk_widget_queue_draw(_area);
        _drawPending = true;
        return;
    }
    for (const kit::Rect& rect : rects) {
        double x0 = std::max(0.0, std::floor(rect.origin.x / scale));
        double y0 = std::max(0.0, std::floor(rect.origin.y / scale));
        double x1 = std::min<double>(width, std::ceil(rect.maxX() / scale));
        double y1 = std::min<double>(height, std::ceil(rect.maxY() / scale));
        if (x1 <= x0 || y1 <= y0)
            continue;
        gtk_widget_queue_draw_area(_area, int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        _drawPending = true;
    }
}

// Without a compositor the window system shows a translucent pixel as if it were solid (a dim over
// the display turns it black): a window that is not opaque and asks for it is then cut to the pixels
// it paints opaque enough, so what lies below shows around them. Where a compositor blends, the window
// keeps its whole shape.
void NativeWindow::applyOpaqueShape(kit::Window& window, const std::vector<kit::Rect>& repainted)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(_window);
    if (!gdkWindow || !_renderer->surface())
        return;
    const auto leastAlpha = window.shapeAlphaWithoutCompositor();
    bool cut = leastAlpha && !window.isOpaque() && !gdk_screen_is_composited(gtk_widget_get_screen(_window));
    if (!cut) {
        // Not kept while unused: it is read whole when the window is cut again.
        _opaqueShape.reset();
        if (std::exchange(_shapedToOpaque, false))
            gdk_window_shape_combine_region(gdkWindow, nullptr, 0, 0);
        return;
    }
    _opaqueShape.update(*_renderer, repainted, *leastAlpha);
    cairo_region_t* region = cairo_region_create();
    for (const kit::Rect& rect : _opaqueShape.rects()) {
        int x0 = int(std::floor(rect.minX())), y0 = int(std::floor(rect.minY()));
        cairo_rectangle_int_t box{x0, y0, int(std::ceil(rect.maxX())) - x0, int(std::ceil(rect.maxY())) - y0};
        cairo_region_union_rectangle(region, &box);
    }
    gdk_window_shape_combine_region(gdkWindow, region, 0, 0);
    cairo_region_destroy(region);
    _shapedToOpaque = true;
}

// Taken before the window maps, so that it shows the desktop without the window.
void NativeWindow::takeDesktopStill(kit::Window& window)
{
    g_clear_object(&_desktopStill);
    if (!window.showsDesktopStillWithoutCompositor() || window.isOpaque() ||
        gdk_screen_is_composited(gtk_widget_get_screen(_window)))
        return;
    const kit::Rect frame = window.frame();
    _desktopStill = gdk_pixbuf_get_from_window(
        gdk_get_default_root_window(), int(std::lround(frame.origin.x)),
        int(std::lround(primaryScreenHeight() - frame.maxY())), std::max(1, int(std::lround(frame.width()))),
        std::max(1, int(std::lround(frame.height()))));
    if (!_desktopStill)
        LOG_WARNING(
            "Cannot take a picture of the desktop under a window; it shows black where it paints nothing");
}

void NativeWindow::draw(cairo_t* cr)
{
    _drawPending = false;
    auto window = _kitWindow.lock();
    if (!window || !_renderer || !_renderer->surface()) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        return;
    }
    // A bitmap in Cairo's error state would put GTK's context into it too ("drawing failure" at every
    // frame, and a black window): the window shows its background, and a new renderer paints it whole.
    // (The renderer makes a failed bitmap anew itself; this is the last guard.)
    if (const cairo_status_t status = cairo_surface_status(_renderer->surface());
        status != CAIRO_STATUS_SUCCESS) {
        if (!std::exchange(_reportedFailedBitmap, true))
            LOG_ERROR("Window: its bitmap is in Cairo's error state ({}); it is not shown, and the window is "
                      "painted anew on a new one",
                      cairo_status_to_string(status));
        const kit::Color background = window->backgroundColor();
        cairo_set_source_rgba(cr, background.redComponent(), background.greenComponent(),
                              background.blueComponent(), background.alphaComponent());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        _renderer.reset();
        _paintedWidth = _paintedHeight = -1;
        return;
    }
    _drewContent = true;
    double scale = _renderer->scale();
    if (_desktopStill) {
        gdk_cairo_set_source_pixbuf(cr, _desktopStill, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    // Where the window system's window reaches past the kit's frame (while a resize settles, or in a
    // size the kit does not take), the window's background shows, never an earlier picture.
    const int areaWidth = gtk_widget_get_allocated_width(_area),
              areaHeight = gtk_widget_get_allocated_height(_area);
    const double shownWidth = _renderer->pixelsWide() / scale, shownHeight = _renderer->pixelsHigh() / scale;
    if (!_desktopStill && (areaWidth > shownWidth || areaHeight > shownHeight)) {
        const kit::Color background = window->backgroundColor();
        cairo_save(cr);
        cairo_set_source_rgba(cr, background.redComponent(), background.greenComponent(),
                              background.blueComponent(), background.alphaComponent());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cr, shownWidth, 0, std::max(0.0, areaWidth - shownWidth), areaHeight);
        cairo_rectangle(cr, 0, shownHeight, std::min<double>(areaWidth, shownWidth),
                        std::max(0.0, areaHeight - shownHeight));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, shownWidth, shownHeight);
    cairo_clip(cr);
    cairo_scale(cr, 1.0 / scale, 1.0 / scale);
    cairo_set_source_surface(cr, _renderer->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, _desktopStill ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    if (const cairo_status_t status = cairo_status(cr);
        status != CAIRO_STATUS_SUCCESS && !std::exchange(_reportedFailedDraw, true))
        LOG_ERROR("Window: showing its frame failed on GTK's context ({})", cairo_status_to_string(status));
}

// For the start-up benchmark: when CORVANA_FIRST_FRAME_FD names a descriptor, the first frame of a
// titled window's content that reaches the screen writes "first-frame <width>x<height>" to it.
static void reportFirstFrame(int width, int height)
{
    static bool reported = false;
    if (std::exchange(reported, true))
        return;
    const char* descriptor = g_getenv("CORVANA_FIRST_FRAME_FD");
    int fd = descriptor ? std::atoi(descriptor) : -1;
    if (fd <= STDERR_FILENO)
        return;
    std::string line = "first-frame " + std::to_string(width) + "x" + std::to_string(height) + "\n";
    if (write(fd, line.data(), line.size()) < 0)
        LOG_WARNING("Cannot report the first frame on descriptor {}", fd);
    close(fd);
}

// For the benchmarks: when CORVANA_FRAMES_FD names a descriptor, every frame of a window's content that
// reaches the screen writes one byte to it, "f" for a titled window and "u" for another (a menu, a
// popover), each after one "l" for every layout pass since the last frame (never blocking: a reader
// that falls behind loses counts, not frames).
static void countPresentedFrame(bool titled)
{
    static const int fd = [] {
        const char* descriptor = g_getenv("CORVANA_FRAMES_FD");
        int number = descriptor ? std::atoi(descriptor) : -1;
        if (number > STDERR_FILENO)
            fcntl(number, F_SETFL, fcntl(number, F_GETFL) | O_NONBLOCK);
        return number;
    }();
    if (fd <= STDERR_FILENO)
        return;
    static std::uint64_t reportedPasses = 0;
    const std::uint64_t passes = kit::layoutPassCount();
    std::string counts(std::min<std::uint64_t>(passes - reportedPasses, 4096), 'l');
    reportedPasses = passes;
    counts.push_back(titled ? 'f' : 'u');
    if (write(fd, counts.data(), counts.size()) < 0 && errno != EAGAIN)
        LOG_WARNING("Cannot count a presented frame on descriptor {}", fd);
}

void NativeWindow::framePresented()
{
    _drawPending = false;
    if (!std::exchange(_drewContent, false))
        return;
    auto window = _kitWindow.lock();
    if (!window)
        return;
    const bool titled = window->styleMask() & kit::WindowStyleMask::titled;
    if (titled) {
        reportFirstFrame(gtk_widget_get_allocated_width(_area), gtk_widget_get_allocated_height(_area));
        if (auto& application = kit::Application::shared(); !application.hasPresentedFirstFrame())
            application.firstFramePresented();
    }
    countPresentedFrame(titled);
}

void NativeWindow::configured()
{
    auto window = _kitWindow.lock();
    if (!window || !_shown)
        return;
    const Pixels reported = reportedPixels();
    if (_requestedPixels) {
        _requestAnswered = true;
        if (reported != *_requestedPixels)
            return; // an answer to an earlier step of the request
        _requestedPixels.reset();
        if (_requestTimeout) {
            g_source_remove(_requestTimeout);
            _requestTimeout = 0;
        }
    }
    // The kit gave the window another frame since it was last asked for one: the report answers an
    // earlier request, and the kit's newer frame is asked for at the next sync instead of being lost.
    if (window->frame() != _appliedFrame)
        return;
    const Pixels shown = pixelsOf(_appliedFrame);
    if (reported == shown)
        return; // the kit's frame, in the pixels it is shown in
    // The window system (the user through the window manager, or the window manager itself) put the
    // window elsewhere: the kit takes what changed, and keeps the rest of its frame as it was.
    const kit::Rect frame = frameOf(reported);
    if (reported.width != shown.width || reported.height != shown.height)
        window->resizeByUser(window->contentRectForFrameRect(frame).size);
    if (reported.x != shown.x || reported.y != shown.y)
        window->setFrameTopLeftPoint({frame.origin.x, frame.maxY()});
    // What the kit made of the report (its limits, its rounding) is not pushed back at the window system
    // while it is still moving or resizing the window: the size hints hold the same limits there.
    _appliedFrame = window->frame();
    const Pixels taken = pixelsOf(_appliedFrame);
    if (taken.width != reported.width || taken.height != reported.height)
        scheduleConform(frame.size);
    else
        _conformedFrom.reset();
}

void NativeWindow::scheduleConform(kit::Size reported)
{
    // A window system that holds to the size it chose (a maximised or tiled window) keeps it: the kit's
    // frame is offered once for each size it refused, and what lies beyond it is painted as background.
    if (_conformedFrom == reported)
        return;
    if (GdkWindow* gdkWindow = gtk_widget_get_window(_window))
        if (gdk_window_get_state(gdkWindow) &
            (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED))
            return;
    if (_conformTimeout)
        g_source_remove(_conformTimeout);
    _conformTimeout = g_timeout_add(kSettleMilliseconds, onConform, this);
}

// Checked every few seconds while the renderer holds its image for repaints of a part: one painted on
// since the last check keeps it (a live picture, a running animation), a window at rest lets it go.
// A window repainted in part once a minute (a countdown) holds it for seconds of that minute.
constexpr unsigned kPartImageRestSeconds = 2;

void NativeWindow::watchPartImage()
{
    if (_partImageCheck || !_renderer || !_renderer->holdsPartImage())
        return;
    _partRepaintsSeen = _renderer->partRepaints();
    _partImageCheck = g_timeout_add_seconds(kPartImageRestSeconds, onPartImageCheck, this);
}

gboolean NativeWindow::onPartImageCheck(gpointer self)
{
    auto* native = static_cast<NativeWindow*>(self);
    render::WindowRenderer* renderer = native->_renderer.get();
    if (renderer && renderer->holdsPartImage() &&
        std::exchange(native->_partRepaintsSeen, renderer->partRepaints()) != renderer->partRepaints())
        return G_SOURCE_CONTINUE;
    if (renderer)
        renderer->dropPartImage();
    native->_partImageCheck = 0;
    return G_SOURCE_REMOVE;
}

std::size_t NativeWindow::partImageBytes() const
{
    return _renderer ? _renderer->partImageBytes() : 0;
}

gboolean NativeWindow::onConform(gpointer self)
{
    auto* native = static_cast<NativeWindow*>(self);
    if (native->pointerButtonHeld())
        return G_SOURCE_CONTINUE; // the user still drags the edge: the resize is not over
    native->_conformTimeout = 0;
    auto window = native->_kitWindow.lock();
    if (!window || !native->_shown)
        return G_SOURCE_REMOVE;
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(native->_window), &width, &height);
    const kit::Size reported{double(width), double(height)};
    if (const Pixels wanted = pixelsOf(window->frame()); wanted.width == width && wanted.height == height)
        return G_SOURCE_REMOVE;
    native->_conformedFrom = reported;
    native->_appliedFrame = {}; // differs from every frame: the kit's is asked for
    native->applyFrame(*window);
    return G_SOURCE_REMOVE;
}

bool NativeWindow::pointerButtonHeld() const
{
    GdkWindow* gdkWindow = gtk_widget_get_window(_window);
    GdkDisplay* display = gtk_widget_get_display(_window);
    if (!gdkWindow || !display)
        return false;
    GdkModifierType mask = GdkModifierType(0);
    gdk_window_get_device_position(gdkWindow, gdk_seat_get_pointer(gdk_display_get_default_seat(display)),
                                   nullptr, nullptr, &mask);
    return (mask & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0;
}

void NativeWindow::deleteRequested()
{
    if (auto window = _kitWindow.lock())
        window->performClose();
}

void NativeWindow::stateChanged(unsigned changed, unsigned now)
{
    auto window = _kitWindow.lock();
    if (!window || !(changed & GDK_WINDOW_STATE_ICONIFIED))
        return;
    // The user minimised or restored the window from the window system's side.
    _iconified = (now & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (_iconified && !window->isMiniaturized())
        window->miniaturize();
    else if (!_iconified && window->isMiniaturized())
        window->deminiaturize();
}

void NativeWindow::focusChanged(bool in)
{
    auto window = _kitWindow.lock();
    if (!window)
        return;
    if (in) {
        gtk_im_context_focus_in(_im);
        kit::Application::shared().activate();
        if (window->canBecomeKeyWindow() && !window->isKeyWindow())
            window->makeKeyWindow();
        _wasKey = window->isKeyWindow();
    } else {
        gtk_im_context_focus_out(_im);
        focusLeftWindow();
    }
}

void NativeWindow::mouseButton(const GdkEventButton& event)
{
    auto window = _kitWindow.lock();
    if (!window || (event.type != GDK_BUTTON_PRESS && event.type != GDK_BUTTON_RELEASE))
        return; // GDK's own double and triple presses: we count clicks ourselves
    int button = event.button == 1   ? 0
                 : event.button == 3 ? 1
                 : event.button == 2 ? 2
                                     : int(event.button) - 1;
    bool down = event.type == GDK_BUTTON_PRESS;
    if (down) {
        int interval = 400, distance = 5;
        g_object_get(gtk_widget_get_settings(_area), "gtk-double-click-time", &interval,
                     "gtk-double-click-distance", &distance, nullptr);
        bool continues = button == _lastPressButton && event.time - _lastPressTime <= unsigned(interval) &&
                         std::abs(event.x - _lastPressX) <= distance &&
                         std::abs(event.y - _lastPressY) <= distance;
        _clickCount = continues ? _clickCount + 1 : 1;
        _lastPressTime = event.time;
        _lastPressButton = button;
        _lastPressX = event.x;
        _lastPressY = event.y;
        // A click ends a composition before it moves the caret or the focus, as it would take the
        // composition's place away.
        resetComposition();
        if (!gtk_widget_has_focus(_area))
            gtk_widget_grab_focus(_area);
        // Near an edge of a resizable window the window manager resizes it from that edge.
        if (event.button == 1)
            if (auto edge = resizeEdge(event.x, event.y)) {
                gtk_window_begin_resize_drag(GTK_WINDOW(_window), GdkWindowEdge(*edge), int(event.button),
                                             int(event.x_root), int(event.y_root), event.time);
                return;
            }
    }
    kit::EventType type = button == 0 ? (down ? kit::EventType::leftMouseDown : kit::EventType::leftMouseUp)
                          : button == 1
                              ? (down ? kit::EventType::rightMouseDown : kit::EventType::rightMouseUp)
                              : (down ? kit::EventType::otherMouseDown : kit::EventType::otherMouseUp);
    auto kitEvent =
        kit::Event::mouseEvent(type, toWindow(event.x, event.y), kit::modifierFlagsForX11State(event.state),
                               window, button == _lastPressButton ? _clickCount : 1)
            .withButtonNumber(button);
    if (down)
        heldPress = HeldPress{this, event.button, event.x_root, event.y_root, event.time};
    else if (heldPress && heldPress->button == event.button)
        heldPress.reset();
    post(kitEvent);
}

void NativeWindow::grabBroken()
{
    // The window system took the pointer away (a move or resize by the window manager, another grab):
    // the release a tracking loop waits for will not come here.
    if (heldPress && heldPress->window == this)
        heldPress.reset();
    kit::Application::shared().cancelEventWaits();
}

void NativeWindow::post(const kit::Event& event)
{
    // Events are queued and handed to the kit from the run loop, outside GDK's dispatch, so the loops
    // the kit runs while it handles one (tracking a press, a menu, a modal alert) receive the next.
    kit::Application::shared().postEvent(event);
}

void NativeWindow::mouseMotion(const GdkEventMotion& event)
{
    auto window = _kitWindow.lock();
    if (!window)
        return;
    kit::EventType type = kit::EventType::mouseMoved;
    int button = 0;
    if (event.state & GDK_BUTTON1_MASK)
        type = kit::EventType::leftMouseDragged;
    else if (event.state & GDK_BUTTON3_MASK)
        type = kit::EventType::rightMouseDragged, button = 1;
    else if (event.state & GDK_BUTTON2_MASK)
        type = kit::EventType::otherMouseDragged, button = 2;
    if (type == kit::EventType::mouseMoved)
        updateResizeCursor(event.x, event.y);
    auto kitEvent = kit::Event::mouseEvent(type, toWindow(event.x, event.y),
                                           kit::modifierFlagsForX11State(event.state), window, 0)
                        .withButtonNumber(button);
    post(kitEvent);
}

void NativeWindow::crossing(const GdkEventCrossing& event)
{
    auto window = _kitWindow.lock();
    if (!window)
        return;
    bool buttonDown = (event.state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0;
    window->updatePointer(toWindow(event.x, event.y), event.type == GDK_ENTER_NOTIFY, buttonDown);
}

void NativeWindow::scroll(const GdkEventScroll& event)
{
    auto window = _kitWindow.lock();
    if (!window)
        return;
    double dx = 0, dy = 0;
    switch (event.direction) {
    case GDK_SCROLL_UP:
        dy = 1;
        break;
    case GDK_SCROLL_DOWN:
        dy = -1;
        break;
    case GDK_SCROLL_LEFT:
        dx = 1;
        break;
    case GDK_SCROLL_RIGHT:
        dx = -1;
        break;
    case GDK_SCROLL_SMOOTH:
        // GDK's deltas grow downwards and rightwards; the kit's are the content's movement.
        dx = -event.delta_x;
        dy = -event.delta_y;
        break;
    }
    if (dx == 0 && dy == 0)
        return;
    auto kitEvent = kit::Event::scrollEvent(toWindow(event.x, event.y), dx * kScrollStepPoints,
                                            dy * kScrollStepPoints, window);
    post(kitEvent);
}

bool NativeWindow::key(const GdkEventKey& event)
{
    auto window = _kitWindow.lock();
    if (!window)
        return false;
    bool press = event.type == GDK_KEY_PRESS;
    unsigned hardware = event.hardware_keycode;
    std::uint16_t code = 0xffff;
    if (hardware >= 8)
        if (auto mapped = kit::keyCodeForEvdevCode(hardware - 8))
            code = *mapped;
    std::uint64_t flags = kit::modifierFlagsForX11State(event.state);

    if (compositionLost(*window))
        resetComposition(); // the key starts afresh where the text now is
    // The input method sees every key first, modifier keys too: releasing the modifiers held through a
    // composition can end it. What it commits meanwhile is the text the key typed.
    bool wasComposing = _composing;
    _committed.clear();
    _inKey = true;
    bool filtered = gtk_im_context_filter_keypress(_im, const_cast<GdkEventKey*>(&event));
    _inKey = false;
    std::string committed = std::exchange(_committed, {});

    if (code != 0xffff)
        if (std::uint64_t bit = kit::modifierFlagForKeyCode(code)) {
            flags = press ? (flags | bit) : (flags & ~bit);
            post(kit::Event::keyEvent(kit::EventType::flagsChanged, code, {}, flags, window));
            if (!committed.empty())
                typeText(committed);
            return true;
        }
    bool repeat = false;
    if (press) {
        repeat = !_keysDown.insert(hardware).second;
    } else {
        _keysDown.erase(hardware);
    }

    std::string characters;
    if (filtered) {
        if (committed.empty())
            return true; // composing: nothing typed yet
        // A key that ended a composition (Return, space) typed the composition's result and nothing of
        // its own: as a key it would act (Return ends a field's editing) and lose the text.
        if (wasComposing || !press) {
            typeText(committed);
            return true;
        }
        characters = committed;
    } else {
        characters = functionKeyCharacters(event.keyval);
    }
    std::string ignoringModifiers = characters;
    guint plain = 0;
    if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()), hardware,
                                            GdkModifierType(0), event.group, &plain, nullptr, nullptr,
                                            nullptr))
        ignoringModifiers = functionKeyCharacters(plain);
    auto kitEvent =
        kit::Event::keyEvent(press ? kit::EventType::keyDown : kit::EventType::keyUp,
                             code == 0xffff ? 0 : code, characters, flags, window, repeat, ignoringModifiers);
    post(kitEvent);
    return true;
}

void NativeWindow::commitText(const char* text)
{
    if (_inKey) {
        _committed += text;
        return;
    }
    // Text the input method committed on its own (a finished composition).
    if (text)
        typeText(text);
}

// Text that no key of its own typed, as a key press without modifiers: it reaches the key window's
// first responder as typing.
void NativeWindow::typeText(const std::string& text)
{
    auto window = _kitWindow.lock();
    if (!window || text.empty())
        return;
    post(kit::Event::keyEvent(kit::EventType::keyDown, 0, text, 0, window));
}

} // namespace display::detail
