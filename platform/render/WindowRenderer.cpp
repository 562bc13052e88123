#include "platform/render/WindowRenderer.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/BuiltInViews.h"
#include "platform/render/LayerChanges.h"
#include "platform/render/LayerPainter.h"
#include "platform/render/OpaqueCovers.h"
#include "platform/render/PixelReads.h"
#include "platform/render/ViewPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace render {

using kit::AffineTransform;
using kit::Rect;

namespace {

// More damaged rectangles than this are painted as their bounding box.
constexpr std::size_t kMaximumDamageRects = 16;

// Every view's look is digested on every frame, so a value goes in by its bits (one multiply) rather
// than through a general-purpose hash.
void mix(std::uint64_t& seed, double value)
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value + 0.0); // -0 and +0 alike
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    seed ^= bits + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// A digest of what a view's look depends on besides its geometry and its own drawing.
std::uint64_t lookOf(const kit::View& view, const kit::Layer* shown)
{
    std::uint64_t seed = 0;
    mix(seed, view.alphaValue());
    if (const auto& shadow = view.shadow()) {
        const kit::Color c = shadow->shadowColor();
        mix(seed, c.redComponent()), mix(seed, c.greenComponent()), mix(seed, c.blueComponent());
        mix(seed, c.alphaComponent());
        mix(seed, shadow->shadowBlurRadius());
        mix(seed, shadow->shadowOffset().width), mix(seed, shadow->shadowOffset().height);
    }
    if (!shown)
        return seed;
    mix(seed, shown->opacity());
    mix(seed, shown->isHidden());
    auto color = [&](const kit::Color& c) {
        mix(seed, c.redComponent()), mix(seed, c.greenComponent()), mix(seed, c.blueComponent());
        mix(seed, c.alphaComponent());
    };
    if (auto c = shown->backgroundColor())
        color(*c);
    mix(seed, shown->cornerRadius());
    mix(seed, shown->maskedCorners());
    mix(seed, shown->borderWidth());
    color(shown->borderColor());
    mix(seed, shown->shadowOpacity());
    mix(seed, shown->shadowRadius());
    color(shown->shadowColor());
    mix(seed, shown->shadowOffset().width), mix(seed, shown->shadowOffset().height);
    mix(seed, static_cast<double>(reinterpret_cast<std::uintptr_t>(shown->contents().get())));
    mix(seed, static_cast<double>(shown->contentsGravity()));
    mix(seed, shown->masksToBounds());
    return seed;
}

Rect clipTo(const Rect& rect, const Rect& bounds)
{
    return rect.integral().intersection(bounds);
}

} // namespace

WindowRenderer::WindowRenderer(std::shared_ptr<kit::Window> window, double scale)
    : _window(window)
    , _scale(scale)
    , _background(kit::Color::windowBackgroundColor())
{
    foundation::precondition(window != nullptr, "a window renderer needs a window");
    foundation::precondition(scale > 0, "a renderer's scale must be positive");
    _backdrops = std::make_unique<detail::BackdropCaches>();
    _covers = std::make_unique<detail::OpaqueCovers>();
}

WindowRenderer::WindowRenderer(std::shared_ptr<kit::View> view, double scale)
    : _view(std::move(view))
    , _scale(scale)
    , _background(kit::Color::clear())
{
    foundation::precondition(_view != nullptr, "a renderer needs a view");
    foundation::precondition(scale > 0, "a renderer's scale must be positive");
    _backdrops = std::make_unique<detail::BackdropCaches>();
    _covers = std::make_unique<detail::OpaqueCovers>();
}

WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::setBackgroundColor(kit::Color color)
{
    if (_background == color)
        return;
    _background = color;
    _needsFullDisplay = true;
}

kit::View* WindowRenderer::root() const
{
    if (_view)
        return _view.get();
    auto window = _window.lock();
    return window ? window->contentView().get() : nullptr;
}

kit::View* WindowRenderer::titlebar() const
{
    if (_view)
        return nullptr;
    auto window = _window.lock();
    return window ? window->titlebarView().get() : nullptr;
}

void WindowRenderer::SurfaceRelease::operator()(cairo_surface_t* surface) const
{
    cairo_surface_destroy(surface);
}

void WindowRenderer::makeSurface(int width, int height, kit::Size points)
{
    dropSurface();
    if (_surfaceMaker && width > 0 && height > 0) {
        cairo_surface_t* surface = _surfaceMaker(width, height);
        if (surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
                if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 &&
                    cairo_image_surface_get_width(surface) == width &&
                    cairo_image_surface_get_height(surface) == height) {
                    _bitmap = std::make_shared<kit::BitmapImageRep>(surface, points);
                    surface = nullptr;
                }
            } else if (cairo_surface_get_content(surface) == CAIRO_CONTENT_COLOR_ALPHA) {
                _kept.reset(surface);
                _surface = surface;
                surface = nullptr;
            }
        }
        if (surface)
            cairo_surface_destroy(surface);
    }
    if (!_surface) {
        if (!_bitmap) {
            _bitmap = std::make_shared<kit::BitmapImageRep>(width, height);
            _bitmap->setSize(points);
        }
        _surface = _bitmap->surface();
    }
    _pixelsWide = width;
    _pixelsHigh = height;
}

void WindowRenderer::dropSurface()
{
    _part.reset();
    _surface = nullptr;
    _bitmap.reset();
    _kept.reset();
    _pixelsWide = _pixelsHigh = 0;
}

std::size_t WindowRenderer::partImageBytes() const
{
    if (!_part || cairo_surface_get_type(_part.get()) != CAIRO_SURFACE_TYPE_IMAGE)
        return 0;
    return std::size_t(cairo_image_surface_get_stride(_part.get())) *
           std::size_t(cairo_image_surface_get_height(_part.get()));
}

void WindowRenderer::dropPartImage()
{
    _part.reset();
}

std::shared_ptr<kit::BitmapImageRep> WindowRenderer::readPixels(const Rect& area) const
{
    const Rect read = clipTo(area, surfaceBounds());
    if (!_surface || read.isEmpty())
        return nullptr;
    kit::drawing::SurfacePtr pixels = detail::readPixels(_surface, read);
    if (!pixels)
        return nullptr;
    return std::make_shared<kit::BitmapImageRep>(pixels.release(),
                                                 kit::Size{read.width() / _scale, read.height() / _scale});
}

void WindowRenderer::setMaximumPixelSize(int pixelsWide, int pixelsHigh)
{
    _maximumPixelsWide = std::clamp(pixelsWide, 1, kLargestSurfaceSide);
    _maximumPixelsHigh = std::clamp(pixelsHigh, 1, kLargestSurfaceSide);
}

bool WindowRenderer::prepare()
{
    kit::Size points;
    if (_view) {
        _view->layoutSubtreeIfNeeded();
        points = _view->bounds().size;
    } else if (auto window = _window.lock()) {
        window->layoutIfNeeded();
        points = window->frame().size;
    } else {
        return false;
    }
    int width = kit::pixelDimension(points.width * _scale);
    int height = kit::pixelDimension(points.height * _scale);
    if (width > _maximumPixelsWide || height > _maximumPixelsHigh) {
        if (!_reportedOversize)
            LOG_ERROR("Renderer: a window of {} x {} pixels is larger than the screen allows ({} x {}); only "
                      "that much of it is painted",
                      width, height, _maximumPixelsWide, _maximumPixelsHigh);
        _reportedOversize = true;
        width = std::min(width, _maximumPixelsWide);
        height = std::min(height, _maximumPixelsHigh);
        points = {width / _scale, height / _scale};
    }
    if (!_surface || _pixelsWide != width || _pixelsHigh != height) {
        makeSurface(width, height, points);
        _needsFullDisplay = true;
    }
    return width > 0 && height > 0;
}

void WindowRenderer::collect(kit::View& view, const AffineTransform& parentToDevice, bool isRoot,
                             std::vector<Rect>& damage, const Rect& coverClip)
{
    auto [entry, inserted] = _records.try_emplace(&view);
    const auto& layer = view.layer();
    // A view that draws by setting its layer's values does so when it first shows and when asked.
    if (layer && view.wantsUpdateLayer() && !view.isHidden() && (inserted || view.needsDisplay()))
        view.updateLayer();
    std::shared_ptr<const kit::Layer> shown = layer ? detail::shownLayer(*layer) : nullptr;
    // A fully transparent view shows nothing, nor does its subtree: like a hidden one, it damages
    // nothing and keeps no frames coming (the painter skips it, so its pending drawing waits until
    // it shows again).
    bool visible = !view.isHidden() && !(shown && shown->isHidden()) &&
                   view.alphaValue() * (shown ? shown->opacity() : 1) > 0;
    detail::ViewPlacement placement = detail::placeView(view, shown.get(), parentToDevice, _scale);
    AffineTransform boundsToDevice = placement.boundsToDevice;
    if (isRoot && _view) {
        boundsToDevice = detail::loneViewToDevice(view, _scale);
        placement.area = boundsToDevice.transform(view.bounds());
    }
    Rect area = visible ? placement.area : Rect::zero();
    std::uint64_t look = visible ? lookOf(view, shown.get()) : 0;
    if (visible && layer)
        mix(look, static_cast<double>(detail::changeCount(layer)));

    Record& record = entry->second;
    const bool changed = inserted || record.area != area || record.look != look;
    if (visible && detail::blursBackdrop(view)) {
        Rect backdrop =
            clipTo(detail::backdropArea(boundsToDevice.transform(view.bounds()), _scale), surfaceBounds());
        if (!backdrop.isEmpty())
            _effects.push_back({&view, backdrop, damage.size()});
    }
    if (changed) {
        damage.push_back(record.area);
        damage.push_back(area);
    } else if (visible && ((layer && detail::isLive(*layer)) || detail::showsMovingContent(view))) {
        damage.push_back(area);
    }
    if (visible && view.needsDisplay()) {
        Rect dirty = view.dirtyRect().isEmpty() ? view.bounds() : view.dirtyRect();
        // What is redrawn casts the view's shadow anew around it.
        const double outset = view.shadow() ? detail::shadowOutset(*view.shadow()) : 0;
        damage.push_back(boundsToDevice.transform(dirty.insetBy(-outset, -outset)));
    }
    record.area = area;
    record.look = look;
    record.generation = _generation;
    if (!visible)
        return;
    const Rect subviewClip = addCovers(view, shown.get(), placement, coverClip);
    for (const auto& subview : view.subviews())
        collect(*subview, boundsToDevice, false, damage, subviewClip);
}

Rect WindowRenderer::addCovers(const kit::View& view, const kit::Layer* shown,
                               const detail::ViewPlacement& placement, const Rect& coverClip)
{
    // Under a translucent view nothing is opaque for certain.
    if (coverClip.isEmpty() || view.alphaValue() < 1 || (shown && shown->opacity() < 1))
        return Rect::zero();
    // Every view is walked at every display: a view without a layer that does not clip takes nothing.
    Rect inner = coverClip;
    if (view.clipsToBounds())
        inner = detail::keepsAxes(placement.boundsToDevice)
                    ? inner.intersection(
                          detail::wholePixelsInside(placement.boundsToDevice.transform(view.bounds())))
                    : Rect::zero();
    if (!shown)
        return inner;
    const bool hasSublayers = !view.layer()->sublayers().empty();
    const auto background = shown->backgroundColor();
    if (!hasSublayers && !shown->contents() && !(background && background->alphaComponent() >= 1))
        return shown->masksToBounds()
                   ? inner.intersection(detail::pixelsInsideShape(*shown, placement.layerToDevice))
                   : inner;
    // The view's own layer and its sublayers are painted only where the view's area meets the damage,
    // so they cover nothing beyond it.
    const Rect inArea = coverClip.intersection(detail::wholePixelsInside(placement.area));
    _covers->add(view.layer().get(),
                 detail::opaquePixels(*shown, placement.layerToDevice).intersection(inArea));
    if (shown->masksToBounds())
        inner = inner.intersection(detail::pixelsInsideShape(*shown, placement.layerToDevice));
    if (hasSublayers)
        for (const auto& sublayer : view.layer()->sublayersInDrawingOrder())
            detail::addLayerTreeCovers(*_covers, *sublayer, placement.layerToDevice,
                                       inner.intersection(inArea));
    return inner;
}

std::vector<Rect> WindowRenderer::displayIfNeeded()
{
    std::vector<Rect> rects = displayOnce();
    if (!_failed)
        return rects;
    // The drawing failed (the bitmap, or the context that painted it, went into Cairo's error state):
    // the next frame is painted whole, on a new bitmap where the old one failed, and it is this one when
    // a bitmap failed, so that what reaches the screen is never a failed bitmap.
    _failed = false;
    _needsFullDisplay = true;
    if (_surface)
        return rects; // the context alone failed: the bitmap holds this frame as far as it got
    rects = displayOnce();
    if (_failed) {
        // It failed again at once: a new bitmap with the background alone shows until the next frame,
        // which tries it whole again.
        _failed = false;
        _needsFullDisplay = true;
        if (!_surface && prepare()) {
            kit::drawing::ContextPtr cr(cairo_create(_surface));
            kit::drawing::setSourceColor(cr.get(), _background);
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr.get());
            cairo_surface_flush(_surface);
            _needsFullDisplay = true;
        }
        rects.assign(1, surfaceBounds());
    }
    return rects;
}

void WindowRenderer::noteFailure(const char* what, int status)
{
    const auto drawing = kit::drawing::takeDrawingFailure();
    const std::string call = drawing ? drawing->what : "no checked call (a call the painters do not check)";
    const std::string key = std::string(what) + "|" + call + "|" + std::to_string(int(status));
    ++_failures;
    if (!_reportedFailures.insert(key).second)
        return;
    LOG_ERROR(
        "Renderer: {} went into Cairo's error state while painting a {} x {} frame at scale {} ({}); the "
        "first failing call: {}. It is {}, and the frame is painted whole",
        what, _pixelsWide, _pixelsHigh, _scale,
        cairo_status_to_string(drawing ? drawing->status : cairo_status_t(status)), call,
        std::string(what) == "the window's bitmap" ? "dropped and made anew" : "dropped");
}

std::vector<Rect> WindowRenderer::displayOnce()
{
    if (!prepare())
        return {};
    kit::View* rootView = root();
    ++_generation;
    std::vector<Rect> damage;
    _effects.clear();
    AffineTransform windowToDevice{_scale, 0, 0, -_scale, 0, _pixelsHigh * 1.0};
    _covers->clear();
    const Rect coverClip = _view ? Rect::zero() : surfaceBounds();
    if (rootView)
        collect(*rootView, windowToDevice, true, damage, coverClip);
    if (kit::View* bar = titlebar())
        collect(*bar, windowToDevice, false, damage, coverClip);
    // A blurred backdrop reads what lies behind it as painted: nothing there is left out. A text
    // observer hears of each text drawn: it needs everything painted.
    if (_textObserver)
        _covers->clear();
    for (const Effect& effect : _effects)
        _covers->keepOut(effect.backdrop);
    // Views that went away leave their area behind.
    const std::size_t beforeGone = damage.size();
    for (auto it = _records.begin(); it != _records.end();) {
        if (it->second.generation != _generation) {
            damage.push_back(it->second.area);
            _backdrops->byView.erase(it->first);
            it = _records.erase(it);
        } else {
            ++it;
        }
    }
    markChangedBackdrops(damage, beforeGone);
    const bool whole = _needsFullDisplay;
    if (_needsFullDisplay) {
        damage.assign(1, surfaceBounds());
        _needsFullDisplay = false;
    }
    std::vector<Rect> rects;
    for (const Rect& rect : damage) {
        Rect clipped = clipTo(rect, surfaceBounds());
        if (clipped.isEmpty())
            continue;
        bool covered = false;
        for (Rect& existing : rects) {
            if (existing.contains(clipped) || existing == clipped) {
                covered = true;
                break;
            }
            if (clipped.contains(existing)) {
                existing = clipped;
                covered = true;
                break;
            }
        }
        if (!covered)
            rects.push_back(clipped);
    }
    if (rects.size() > kMaximumDamageRects) {
        Rect bounds = rects.front();
        for (const Rect& r : rects)
            bounds = bounds.unionWith(r);
        rects.assign(1, bounds);
    }
    if (!rects.empty())
        paint(rects, whole);
    return rects;
}

void WindowRenderer::markChangedBackdrops(std::vector<Rect>& damage, std::size_t beforeGone)
{
    // A visual-effect view shows a blur of what lies behind it, which is what was painted before it:
    // damage found before it in painting order (or left by a view that went away) that covers pixels
    // its blur reads changes the blur as far as the blur reaches from there; damage in front of it, or
    // beside it, does not. The part that changed is blurred anew from this display's pixels, which are
    // repainted as far as that part's blur reads; the rest of the kept blur stays.
    const std::size_t found = damage.size();
    const double reach = detail::backdropReach(_scale);
    // A view that shows no backdrop now (hidden, or off the bitmap) keeps none.
    std::erase_if(_backdrops->byView, [this](const auto& entry) {
        return std::none_of(_effects.begin(), _effects.end(),
                            [&](const Effect& effect) { return effect.view == entry.first; });
    });
    for (const Effect& effect : _effects) {
        detail::BackdropCache& cache = _backdrops->byView[effect.view];
        cache.painted = false;
        cache.stale = Rect::zero();
        if (_needsFullDisplay || cache.area != effect.backdrop) {
            cache.area = effect.backdrop;
            cache.pixels = nullptr;
            cache.parked = false;
        }
        if (!cache.pixels) {
            // Nothing kept: all of it is blurred from this display's pixels, unless it was to be before
            // and the painter never reached it (it shows nowhere); then it waits for a change.
            cache.pending = !cache.parked;
            if (cache.pending)
                damage.push_back(effect.backdrop);
            continue;
        }
        Rect behind;
        for (std::size_t i = 0; i < found; ++i) {
            if (i >= effect.damageBefore && i < beforeGone)
                continue;
            Rect part = damage[i].integral().intersection(effect.backdrop);
            if (!part.isEmpty())
                behind = behind.isEmpty() ? part : behind.unionWith(part);
        }
        cache.pending = !behind.isEmpty();
        if (!cache.pending)
            continue;
        cache.stale = behind.insetBy(-reach, -reach).intersection(effect.backdrop);
        damage.push_back(cache.stale.insetBy(-reach, -reach).intersection(effect.backdrop));
    }
}

std::uint64_t WindowRenderer::backdropBlurCount() const
{
    return _backdrops->blurs;
}

void WindowRenderer::display()
{
    _needsFullDisplay = true;
    displayIfNeeded();
}

void WindowRenderer::paint(const std::vector<Rect>& rects, bool whole)
{
    kit::drawing::takeDrawingFailure(); // one kept from drawing outside a frame is not this frame's
    Rect bounds = rects.front();
    for (const Rect& r : rects)
        bounds = bounds.unionWith(r);
    // Pixels kept in the window system are painted there when they are painted whole (the first frame,
    // a new size), so that this process never holds a picture of the whole window for it. A repaint of
    // a part (a live picture, an animation) is painted first on an image, one the window system takes
    // from directly (Cairo gives shared memory where the X server offers it) and that is kept for the
    // next such repaint, then copied there in one piece: what it reads back while painting (a blurred
    // backdrop, a shadow's group) is read in this process, and its pictures are scaled here rather than
    // each sent whole.
    cairo_surface_t* part = nullptr;
    if (_kept && !whole) {
        // As large as the surface, made once: a part never needs a larger one, which would leave this
        // one's shared memory resident in Cairo's pool beside it. Nothing of the kind is made for a
        // window that is only ever painted whole.
        if (!_part)
            _part.reset(
                cairo_surface_create_similar_image(_surface, CAIRO_FORMAT_ARGB32, _pixelsWide, _pixelsHigh));
        if (cairo_surface_status(_part.get()) == CAIRO_STATUS_SUCCESS) {
            part = _part.get();
            ++_partRepaints;
            cairo_surface_set_device_offset(part, -bounds.minX(), -bounds.minY());
        } else {
            _part.reset(); // painted where the pixels live instead
        }
    }
    cairo_surface_t* target = part ? part : _surface;
    kit::drawing::ContextPtr cr(cairo_create(target));
    for (const Rect& r : rects)
        cairo_rectangle(cr.get(), r.minX(), r.minY(), r.width(), r.height());
    cairo_clip(cr.get());
    // The background shows only where no opaque layer covers a whole rectangle.
    cairo_save(cr.get());
    bool uncovered = _covers->isEmpty();
    if (!uncovered) {
        cairo_new_path(cr.get());
        for (const Rect& r : rects) {
            if (_covers->covers(r))
                continue;
            cairo_rectangle(cr.get(), r.minX(), r.minY(), r.width(), r.height());
            uncovered = true;
        }
        if (uncovered)
            cairo_clip(cr.get());
    }
    if (uncovered) {
        kit::drawing::setSourceColor(cr.get(), _background);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    cairo_restore(cr.get());

    kit::View* rootView = root();
    if (rootView) {
        kit::GraphicsContext context(cr.get(), rootView->isFlipped(), _scale);
        kit::GraphicsContext::CurrentScope scope(context);
        detail::PaintPass pass{cr.get(),        &context,      _scale,          bounds,
                               surfaceBounds(), _textObserver, _backdrops.get()};
        if (!_covers->isEmpty()) {
            pass.covers = _covers.get();
            pass.damageRects = &rects;
        }
        AffineTransform windowToDevice{_scale, 0, 0, -_scale, 0, _pixelsHigh * 1.0};
        AffineTransform lone = detail::loneViewToDevice(*rootView, _scale);
        detail::paintView(*rootView, windowToDevice, _view ? &lone : nullptr, pass);
        if (kit::View* bar = titlebar())
            detail::paintView(*bar, windowToDevice, nullptr, pass);
    }
    cairo_surface_flush(target);
    if (part && cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(part) == CAIRO_STATUS_SUCCESS) {
        kit::drawing::ContextPtr copier(cairo_create(_surface));
        for (const Rect& r : rects)
            cairo_rectangle(copier.get(), r.minX(), r.minY(), r.width(), r.height());
        cairo_clip(copier.get());
        cairo_set_source_surface(copier.get(), part, 0, 0);
        cairo_set_operator(copier.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(copier.get());
        cairo_surface_flush(_surface);
    }
    // A failed call leaves the context, and often the bitmap itself, in Cairo's error state, in which
    // every later call does nothing: a bitmap in error would never show anything again. (A part painted
    // on an image of its own that failed never reached the bitmap: it counts as the context's failure.)
    if (const cairo_status_t partStatus = part ? cairo_surface_status(part) : CAIRO_STATUS_SUCCESS;
        partStatus != CAIRO_STATUS_SUCCESS && cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS) {
        noteFailure("the drawing context", partStatus);
        _failed = true;
        cr.reset();
        _part.reset();
    } else if (const cairo_status_t kept = cairo_surface_status(_surface); kept != CAIRO_STATUS_SUCCESS) {
        noteFailure("the window's bitmap", kept);
        _failed = true;
        cr.reset();
        dropSurface();
    } else if (const cairo_status_t drawn = cairo_status(cr.get()); drawn != CAIRO_STATUS_SUCCESS) {
        noteFailure("the drawing context", drawn);
        _failed = true;
    } else if (const auto inside = kit::drawing::takeDrawingFailure()) {
        // A picture, mask or group of its own failed and was left out; the frame itself is whole.
        const std::string key =
            std::string("left out|") + inside->what + "|" + std::to_string(int(inside->status));
        if (_reportedFailures.insert(key).second)
            LOG_ERROR("Renderer: {} failed ({}); it is left out of the frame", inside->what,
                      cairo_status_to_string(inside->status));
    }
    // A backdrop that was to be blurred where the painter did not reach it (a clipping superview
    // hides it) keeps nothing and waits for a change rather than being asked for at every display.
    for (auto& [view, cache] : _backdrops->byView) {
        if (cache.pending && !cache.painted) {
            cache.pixels = nullptr;
            cache.parked = true;
        }
        cache.pending = false;
    }
}

foundation::Data WindowRenderer::pngRepresentation() const
{
    if (_bitmap)
        return _bitmap->pngRepresentation();
    const auto pixels = readPixels(surfaceBounds());
    return pixels ? pixels->pngRepresentation() : foundation::Data{};
}

foundation::Data snapshot(const std::shared_ptr<kit::Window>& window, double scale)
{
    WindowRenderer renderer(window, scale);
    renderer.displayIfNeeded();
    return renderer.pngRepresentation();
}

foundation::Data snapshot(const std::shared_ptr<kit::View>& view, double scale)
{
    WindowRenderer renderer(view, scale);
    renderer.displayIfNeeded();
    return renderer.pngRepresentation();
}

} // namespace render
