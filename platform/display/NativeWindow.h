#pragma once

// Internal to the display layer: one kit window's GTK window.

#include "platform/kit/Geometry.h"
#include "platform/render/OpaqueRegion.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <set>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkIMContext GtkIMContext;
struct _GdkEventButton;
struct _GdkEventMotion;
struct _GdkEventCrossing;
struct _GdkEventScroll;
struct _GdkEventKey;
struct _cairo;
struct _GdkFrameClock;
struct _GdkPixbuf;

namespace kit {
class Event;
class Window;
} // namespace kit
namespace render {
class WindowRenderer;
}

namespace display::detail {

class NativeWindow final {
public:
    explicit NativeWindow(const std::shared_ptr<kit::Window>& window);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // Brings the GTK window in line with the kit window (shown, title, frame, level) and paints what
    // changed. Cheap when nothing did. False once the kit window is gone.
    bool sync();
    // Keeps the window above `parent` (a sheet over its window, a child over its parent) however the
    // window manager restacks them; null for none.
    void setTransientFor(NativeWindow* parent);
    bool hasFocus() const;
    // Brings the window forward for another launch, with its token (see Display::activateForLaunch).
    void presentForLaunch(const std::string& activationToken);
    GtkWidget* widget() const { return _window; }
    // What its renderer holds in this process to paint repaints of a part on, in bytes.
    std::size_t partImageBytes() const;
    // The X window's id, realising the GTK window first; none off X11.
    std::optional<std::uint32_t> systemID();
    void realized();
    std::shared_ptr<kit::Window> kitWindow() const { return _kitWindow.lock(); }

    // GTK's side, called from the signal handlers.
    void draw(struct _cairo* cr);
    void framePresented();
    void configured();
    void deleteRequested();
    void stateChanged(unsigned changed, unsigned now);
    void focusChanged(bool in);
    void mouseButton(const struct _GdkEventButton& event);
    void mouseMotion(const struct _GdkEventMotion& event);
    void crossing(const struct _GdkEventCrossing& event);
    void scroll(const struct _GdkEventScroll& event);
    void grabBroken();
    bool key(const struct _GdkEventKey& event);
    void commitText(const char* text);
    void preeditChanged();
    void typeText(const std::string& text);
    bool compositionLost(kit::Window& window) const;
    void resetComposition();
    void visibilityChanged(bool fullyObscured);
    void mappedChanged(bool mapped);

private:
    void post(const kit::Event& event);
    void applyStyle(kit::Window& window);
    void applyFrame(kit::Window& window);
    void applyLimits(kit::Window& window);
    void paint(kit::Window& window);
    void applyOpaqueShape(kit::Window& window, const std::vector<kit::Rect>& repainted);
    kit::Point toWindow(double x, double y) const;
    void updateOcclusion();
    void applyLeftOut(kit::Window& window);
    void takeDesktopStill(kit::Window& window);
    void present();
    // The edge (a GdkWindowEdge) a press at a point of the window resizes from, in a resizable window.
    std::optional<int> resizeEdge(double x, double y) const;
    void updateResizeCursor(double x, double y);
    // A frame in the window system's terms: whole pixels, from the top left of the primary screen.
    struct Pixels {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Pixels&) const = default;
    };
    // The pixels a kit frame is shown in, and the kit frame of pixels the window system reported.
    static Pixels pixelsOf(const kit::Rect& frame);
    static kit::Rect frameOf(const Pixels& pixels);
    // Where the window system has the window now.
    Pixels reportedPixels() const;
    // Asks the window system for the window at `pixels`, and waits for its answer.
    void request(const Pixels& pixels);
    static int onRequestSettled(void* self);
    // The window system gave the window a size the kit does not take (its content's ratio or limits):
    // once the resize is over, the window is given the kit's frame.
    void scheduleConform(kit::Size reported);
    static int onConform(void* self);
    // The renderer keeps an image the window's size for repaints of a part (a live picture, an
    // animation); a window at rest lets it go after a while.
    void watchPartImage();
    static int onPartImageCheck(void* self);
    // Whether a mouse button is held now, by anyone (a resize by the window manager still runs).
    bool pointerButtonHeld() const;

    std::weak_ptr<kit::Window> _kitWindow;
    GtkWidget* _window = nullptr;
    GtkWidget* _area = nullptr;
    GtkIMContext* _im = nullptr;
    std::unique_ptr<render::WindowRenderer> _renderer;
    kit::Rect _appliedFrame;                     // the kit's frame the GTK window was last given or took
    std::optional<Pixels> _requestedPixels;      // asked of the window system, not yet reported back
    bool _requestAnswered = false;               // the window system reported something since the request
    int _requestAttempts = 0;                    // how often the request was sent
    unsigned _requestTimeout = 0;                // the GLib source that ends the wait for it
    unsigned _conformTimeout = 0;                // the GLib source that gives the window the kit's frame
    unsigned _partImageCheck = 0;                // the GLib source that lets the part image go at rest
    std::uint64_t _partRepaintsSeen = 0;         // the renderer's count of part repaints at its last look
    std::optional<kit::Size> _conformedFrom;     // the refused size the window was last given the kit's for
    int _paintedWidth = -1, _paintedHeight = -1; // the drawing area's size at the last paint
    std::string _appliedTitle;
    unsigned _appliedStyle = ~0u;
    int _appliedLevel = -1000000;
    bool _shown = false;
    bool _iconified = false;
    int _appliedIgnoresMouse = -1;
    bool _shapedToOpaque = false;
    render::OpaqueShape _opaqueShape;    // kept while the window is cut to it
    _GdkPixbuf* _desktopStill = nullptr; // what the window covered as it came on screen
    int _appliedSticky = -1;
    int _appliedAbove = -1;
    int _appliedMaximized = -1;
    int _appliedLeftOut = -1;
    std::uint32_t _leftOutID = 0; // the X window left out of pictures, 0 for none
    bool _fullyObscured = false;
    bool _mapped = false;
    kit::Size _appliedMinSize{-1, -1}, _appliedMaxSize{-1, -1}, _appliedAspect{-1, -1};
    int _appliedBar = -1;       // the title bar's height the size limits were given with
    int _resizeCursorEdge = -1; // the edge whose cursor the drawing area shows, -1 for none
    bool _drawPending = false;
    bool _reportedFailedBitmap = false; // logged that a bitmap in error was not shown
    bool _reportedFailedDraw = false;   // logged that showing a frame failed on GTK's context
    bool _drewContent = false;          // since the last presented frame
    bool _inKey = false;
    std::set<unsigned> _keysDown; // hardware codes held, to tell auto-repeat
    struct _GdkFrameClock* _clock = nullptr;
    bool _wasKey = false;
    std::string _committed;  // text the input method committed during the key press being handled
    bool _composing = false; // the input method shows a pre-edit
    // Click counting: presses close in time and place count up.
    unsigned _lastPressTime = 0;
    int _lastPressButton = -1;
    double _lastPressX = 0, _lastPressY = 0;
    int _clickCount = 0;
};

// Called when one of our windows lost the focus: the application turns inactive unless another of its
// windows has it.
void focusLeftWindow();

} // namespace display::detail
