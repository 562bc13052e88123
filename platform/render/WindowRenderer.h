#pragma once

#include "platform/foundation/Data.h"
#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct _cairo_surface;

namespace kit {
struct DrawnText;
class BitmapImageRep;
class Layer;
class View;
class Window;
} // namespace kit

namespace render {

namespace detail {
struct BackdropCaches;
class OpaqueCovers;
struct ViewPlacement;
} // namespace detail

// Paints a window's view tree (its content and, above it, its title bar), with the views' backing layers and
// the layers inside them, into a bitmap at a chosen scale (pixels per point), and keeps that bitmap up to
// date by repainting only what changed.
//
// Painting follows the platform: subviews in order above their superview, each view clipped to its
// bounds when it clips, its backing layer's shadow, background, contents and corner mask under its
// own `draw` (or `updateLayer`), the layer's own sublayers and its border above, and alpha below 1 as
// one group so that overlapping children do not show through each other.
//
// What an opaque layer (an opaque background, or an opaque bitmap such as a video frame, at full
// opacity) covers wholly is not painted under it: neither the window's background nor a view's own
// drawing there. What a blurred backdrop reads is painted whole, and so is all of a display told of its
// texts.
//
// Changes are found by comparing what was painted with the tree as it is: a view that moved,
// resized, appeared or went away, changed its alpha or its layer's look, or asked for display
// (`setNeedsDisplay`) repaints its old and new area; animating layers repaint every time.
//
// Main thread only.
class WindowRenderer {
public:
    // The renderer holds the window weakly (the window, or whoever shows it, owns the renderer); once
    // the window is gone it paints nothing more.
    WindowRenderer(std::shared_ptr<kit::Window> window, double scale = 1);
    // A view on its own: its bounds fill the bitmap.
    WindowRenderer(std::shared_ptr<kit::View> view, double scale = 1);
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Lays the tree out and repaints what changed since the last display (everything the first time
    // and after a resize). Returns the repainted rectangles in pixels (rows from the top); empty when
    // nothing changed.
    std::vector<kit::Rect> displayIfNeeded();
    // Repaints everything.
    void display();

    // What the painted pixels are kept on: the bitmap, or the surface the surface maker gave (which may
    // live in the window system); replaced when the window's size changes, null before the first display
    // and while a failed one is made anew.
    _cairo_surface* surface() const { return _surface; }
    // Its size in pixels (0 without one).
    int pixelsWide() const { return _pixelsWide; }
    int pixelsHigh() const { return _pixelsHigh; }
    // The painted pixels where they are an image of this process (a renderer without a surface maker,
    // or whose maker gave an image); null where they live in the window system (see `readPixels`).
    const std::shared_ptr<kit::BitmapImageRep>& bitmap() const { return _bitmap; }
    // A copy of `area` of the painted pixels (in pixels, rows from the top, cut to the surface), read
    // from wherever they are kept; null when there is nothing there.
    std::shared_ptr<kit::BitmapImageRep> readPixels(const kit::Rect& area) const;

    // Makes the surface the pixels are painted on from now on, of the size given in pixels, with no
    // device scale: an ARGB32 Cairo image surface, or a surface of colour and alpha content similar to
    // the window that shows it, which keeps the pixels in the window system (a copy there shows a frame,
    // and this process holds none of them); null, or a surface of another kind, falls back to a plain
    // image.
    using SurfaceMaker = std::function<_cairo_surface*(int pixelsWide, int pixelsHigh)>;
    void setSurfaceMaker(SurfaceMaker maker) { _surfaceMaker = std::move(maker); }
    // The largest bitmap it makes, in pixels (the display gives the screen's size): a window larger
    // than that is painted only as far as it fits, with a logged error, instead of allocating its
    // whole area. Without one, the most a Cairo image surface may be (32767 a side).
    void setMaximumPixelSize(int pixelsWide, int pixelsHigh);
    double scale() const { return _scale; }
    // What shows where no view draws; the window background by default, clear for a lone view.
    kit::Color backgroundColor() const { return _background; }
    void setBackgroundColor(kit::Color color);

    // Told of every text a view draws while painting (where its lines went and what of them could
    // show); null: nobody.
    using TextObserver = std::function<void(const kit::View&, const kit::DrawnText&)>;
    void setTextObserver(TextObserver observer) { _textObserver = std::move(observer); }

    // How many paints failed since the renderer was made: a call put the bitmap or the context into
    // Cairo's error state. Each kind of failure is logged once; a bitmap in error is dropped and made
    // anew, and the frame after any failure is painted whole (at once when a bitmap failed), so that a
    // failed bitmap never reaches the screen.
    std::uint64_t failureCount() const { return _failures; }

    // How many times a visual-effect view's backdrop was blurred, whole or in part, since the renderer
    // was made. A blurred backdrop is kept until what lies behind the view changes.
    std::uint64_t backdropBlurCount() const;

    // The bitmap as PNG.
    foundation::Data pngRepresentation() const;

    // A repaint of a part of pixels kept in the window system is painted first on an image of this
    // process as large as the window, made at the first such repaint and kept for the next. Whoever
    // shows the window lets it go once the window has been at rest for a while (the next repaint of a
    // part makes it again); `partRepaints` counts the repaints painted on it, to tell.
    bool holdsPartImage() const { return _part != nullptr; }
    std::size_t partImageBytes() const;
    std::uint64_t partRepaints() const { return _partRepaints; }
    void dropPartImage();

private:
    // What was painted of a view, to tell what changed.
    struct Record {
        kit::Rect area;         // in pixels, shadows included
        std::uint64_t look = 0; // a digest of alpha, visibility and the backing layer's values
        std::uint64_t generation = 0;
    };
    kit::View* root() const;
    // The window's title bar, painted above its content; null for a lone view.
    kit::View* titlebar() const;
    bool prepare();
    // Makes the surface for a new size (through the maker where there is one).
    void makeSurface(int width, int height, kit::Size points);
    void dropSurface();
    kit::Rect surfaceBounds() const { return {0, 0, double(_pixelsWide), double(_pixelsHigh)}; }
    // `coverClip`: where opaque layers of the view's subtree may cover what lies under them (whole
    // pixels); empty where none does (under a translucent view, or for a lone view).
    void collect(kit::View& view, const kit::AffineTransform& parentToDevice, bool isRoot,
                 std::vector<kit::Rect>& damage, const kit::Rect& coverClip);
    // Adds the opaque layers of the view (its own and its sublayers) to this display's covers; returns
    // the clip for its subviews' covers.
    kit::Rect addCovers(const kit::View& view, const kit::Layer* shown,
                        const detail::ViewPlacement& placement, const kit::Rect& coverClip);
    std::vector<kit::Rect> displayOnce();
    // `whole`: the display paints everything anew (its first, a new size, after a failure).
    void paint(const std::vector<kit::Rect>& rects, bool whole);
    // Logs a failure of the drawing once for each kind (what failed, in which call, with which status).
    void noteFailure(const char* what, int status);
    void markChangedBackdrops(std::vector<kit::Rect>& damage, std::size_t beforeGone);

    std::weak_ptr<kit::Window> _window;
    std::shared_ptr<kit::View> _view;
    double _scale;
    kit::Color _background;
    // The image the pixels are painted on, or null when they are kept on `_kept`.
    std::shared_ptr<kit::BitmapImageRep> _bitmap;
    struct SurfaceRelease {
        void operator()(_cairo_surface* surface) const;
    };
    std::unique_ptr<_cairo_surface, SurfaceRelease> _kept;
    _cairo_surface* _surface = nullptr; // the bitmap's, or `_kept`
    // What a repaint of a part of `_kept` is painted on first (made at the first such repaint).
    std::unique_ptr<_cairo_surface, SurfaceRelease> _part;
    std::uint64_t _partRepaints = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    SurfaceMaker _surfaceMaker;
    int _maximumPixelsWide = kLargestSurfaceSide;
    int _maximumPixelsHigh = kLargestSurfaceSide;
    bool _reportedOversize = false;
    static constexpr int kLargestSurfaceSide = 32767;
    TextObserver _textObserver;
    std::unordered_map<const kit::View*, Record> _records;
    // The visual-effect views met in this display, each with where its blur reads (in pixels) and how
    // much damage was found before it (what lies behind it comes first). A change of the view's own look
    // leaves its blur as it is: only what lies behind, or where, changes that.
    struct Effect {
        const kit::View* view;
        kit::Rect backdrop;
        std::size_t damageBefore;
    };
    std::vector<Effect> _effects;
    std::unique_ptr<detail::BackdropCaches> _backdrops;
    std::unique_ptr<detail::OpaqueCovers> _covers;
    std::uint64_t _generation = 0;
    bool _needsFullDisplay = true;
    bool _failed = false; // the paint of this display failed
    std::uint64_t _failures = 0;
    std::set<std::string> _reportedFailures;
};

// PNG pictures of a window's content or of one view, for tests and the programs' --snapshot option.
foundation::Data snapshot(const std::shared_ptr<kit::Window>& window, double scale = 1);
foundation::Data snapshot(const std::shared_ptr<kit::View>& view, double scale = 1);

} // namespace render
