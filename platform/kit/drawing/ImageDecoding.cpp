#include "platform/kit/drawing/ImageDecoding.h"

#include "platform/foundation/Log.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/SimpleSVG.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace kit::detail {

namespace {

// The longest side of a drawing that is rendered; a bigger one is refused rather than rendered at its
// size.
constexpr double kLargestSide = SimpleSVGDrawing::kLargestSide;

// The drawing of an SVG document, or null with the refusal logged: a picture that cannot be drawn as
// it says is not drawn at all.
std::unique_ptr<SimpleSVGDrawing> parseDrawing(std::string_view document)
{
    std::string refusal;
    auto drawing = SimpleSVGDrawing::parse(document, &refusal);
    if (!drawing)
        LOG_ERROR("an SVG picture is refused: {}", refusal);
    return drawing;
}

// An SVG drawing, rendered afresh at every size and density. One made from a document not yet parsed
// parses it at its first rendering.
class SVGImageRep final : public ImageRep {
public:
    SVGImageRep(std::unique_ptr<SimpleSVGDrawing> drawing, Size size)
        : ImageRep(size)
        , _drawing(std::move(drawing))
    {
        std::call_once(_parsed, [] {}); // parsed already
    }
    SVGImageRep(foundation::Data document, Size size)
        : ImageRep(size)
        , _document(std::move(document))
    {
    }
    SVGImageRep(const SVGImageRep&) = delete;
    SVGImageRep& operator=(const SVGImageRep&) = delete;

    int pixelsWide() const override { return 0; }
    int pixelsHigh() const override { return 0; }

    void render(cairo_t* cr, Size box, const Rect& source) const override
    {
        Size points = size();
        if (box.width <= 0 || box.height <= 0 || points.width <= 0 || points.height <= 0)
            return;
        if (source.isEmpty() && renderCached(cr, box))
            return;
        if (!parsed())
            return;
        Rect part = source.isEmpty() ? Rect{0, 0, points.width, points.height} : source;
        CGFloat sx = box.width / part.width(), sy = box.height / part.height();
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, box.width, box.height);
        cairo_clip(cr);
        // The whole drawing, placed so that `part` fills the box.
        _drawing->render(cr, -part.minX() * sx, -(points.height - part.maxY()) * sy, points.width * sx,
                         points.height * sy);
        cairo_restore(cr);
    }

private:
    // Parses the document once. False when it is refused (logged once).
    bool parsed() const
    {
        std::call_once(_parsed, [this] {
            _drawing = parseDrawing(
                std::string_view(reinterpret_cast<const char*>(_document.data()), _document.size()));
            _document = {};
        });
        return _drawing != nullptr;
    }

    // Icons are drawn again and again at the same size and at the same place within a pixel; there a
    // picture rendered once, at that place within its pixel and clipped as the drawing is, gives the
    // pixels of rendering the drawing afresh (up to the rounding of compositing it whole). Elsewhere
    // (turned, flipped, very large) the drawing is rendered each time.
    bool renderCached(cairo_t* cr, Size box) const
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double pw = box.width * m.xx, ph = box.height * m.yy;
        if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0 || pw > 1024 || ph > 1024)
            return false;
        // Where the drawing starts within its first pixel.
        const double x = std::floor(m.x0), y = std::floor(m.y0);
        const double phaseX = m.x0 - x, phaseY = m.y0 - y;
        const int width = static_cast<int>(std::ceil(phaseX + pw - 1e-6)),
                  height = static_cast<int>(std::ceil(phaseY + ph - 1e-6));
        if (width <= 0 || height <= 0)
            return false;
        auto found = std::find_if(_cache.begin(), _cache.end(), [&](const Cached& c) {
            return c.width == width && c.height == height && c.phaseX == phaseX && c.phaseY == phaseY &&
                   c.scaleX == m.xx && c.scaleY == m.yy;
        });
        if (found == _cache.end()) {
            if (!parsed())
                return true; // nothing to draw, and nothing to draw instead
            drawing::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
            drawing::ContextPtr pictureContext(cairo_create(picture.get()));
            cairo_translate(pictureContext.get(), phaseX, phaseY);
            cairo_scale(pictureContext.get(), m.xx, m.yy);
            cairo_rectangle(pictureContext.get(), 0, 0, box.width, box.height);
            cairo_clip(pictureContext.get());
            _drawing->render(pictureContext.get(), 0, 0, box.width, box.height);
            pictureContext.reset();
            if (_cache.size() >= kCachedSizes)
                _cache.erase(_cache.begin());
            _cache.push_back({width, height, phaseX, phaseY, m.xx, m.yy, std::move(picture)});
            found = _cache.end() - 1;
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, found->picture.get(), x, y);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
        cairo_restore(cr);
        return true;
    }

    struct Cached {
        int width, height;
        double phaseX, phaseY, scaleX, scaleY;
        drawing::SurfacePtr picture;
    };
    static constexpr std::size_t kCachedSizes = 8;

    mutable foundation::Data _document;
    mutable std::unique_ptr<SimpleSVGDrawing> _drawing;
    mutable std::once_flag _parsed;
    mutable std::vector<Cached> _cache;
};

bool isPNG(const foundation::Data& data)
{
    static constexpr std::uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), magic, 8) == 0;
}

bool looksLikeSVG(const foundation::Data& data)
{
    std::string_view head(reinterpret_cast<const char*>(data.data()),
                          std::min<std::size_t>(data.size(), 4096));
    auto start = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return start != std::string_view::npos && head[start] == '<' &&
           head.find("<svg") != std::string_view::npos;
}

std::optional<DecodedImage> decodePNG(const foundation::Data& data)
{
    struct Reader {
        const foundation::Data* data;
        std::size_t offset = 0;
    } reader{&data};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (r->offset + length > r->data->size())
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->data->data() + r->offset, length);
            r->offset += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        LOG_DEBUG("PNG data does not decode: {}", cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        // Grey or opaque PNGs come back in other formats; every bitmap here is ARGB32.
        cairo_surface_t* argb =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = argb;
    }
    return DecodedImage{std::make_shared<BitmapImageRep>(surface), {}};
}

std::optional<DecodedImage> decodeSVG(const foundation::Data& data)
{
    auto drawing = parseDrawing(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!drawing)
        return std::nullopt;
    Size size = drawing->size();
    return DecodedImage{std::make_shared<SVGImageRep>(std::move(drawing), size), {}};
}

// A pixbuf's RGBA pixels as a premultiplied ARGB32 surface.
std::shared_ptr<BitmapImageRep> bitmapFromPixbuf(GdkPixbuf* pixbuf)
{
    int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    auto bitmap = std::make_shared<BitmapImageRep>(width, height);
    cairo_surface_t* surface = bitmap->surface();
    cairo_surface_flush(surface);
    std::uint8_t* out = cairo_image_surface_get_data(surface);
    int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guint8* in = pixels + y * stride;
        auto* row = reinterpret_cast<std::uint32_t*>(out + y * outStride);
        for (int x = 0; x < width; ++x) {
            const guint8* p = in + x * channels;
            std::uint32_t a = alpha ? p[3] : 255;
            std::uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return bitmap;
}

// The gdk-pixbuf loader for the bitmap format the data starts as, or null. Only these formats are read,
// each by its own loader: letting gdk-pixbuf guess would hand anything else to whichever loader claims
// it (an SVG document that does not start as one would reach an SVG library of its own).
const char* pixbufFormat(const foundation::Data& data)
{
    auto startsWith = [&](std::string_view magic, std::size_t at = 0) {
        return data.size() >= at + magic.size() &&
               std::memcmp(data.data() + at, magic.data(), magic.size()) == 0;
    };
    if (startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return "gif";
    if (startsWith("BM"))
        return "bmp";
    if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)))
        return "tiff";
    if (startsWith("RIFF") && startsWith("WEBP", 8))
        return "webp";
    if (startsWith(std::string_view("\0\0\1\0", 4)))
        return "ico";
    return nullptr;
}

std::optional<DecodedImage> decodeWithPixbuf(const foundation::Data& data)
{
    const char* format = pixbufFormat(data);
    if (!format) {
        LOG_DEBUG("image data is in no format read here");
        return std::nullopt;
    }
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, &error);
    if (!loader) {
        LOG_DEBUG("no loader reads {} data: {}", format, error ? error->message : "unknown error");
        g_clear_error(&error);
        return std::nullopt;
    }
    bool ok = gdk_pixbuf_loader_write(loader, data.data(), data.size(), &error);
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    GdkPixbufAnimation* animation = ok ? gdk_pixbuf_loader_get_animation(loader) : nullptr;
    if (!ok || !animation) {
        LOG_DEBUG("image data does not decode: {}", error ? error->message : "no loader reads it");
        g_clear_error(&error);
        g_object_unref(loader);
        return std::nullopt;
    }
    DecodedImage decoded;
    if (gdk_pixbuf_animation_is_static_image(animation)) {
        decoded.representation = bitmapFromPixbuf(gdk_pixbuf_animation_get_static_image(animation));
    } else {
        // Walk the frames on a clock of our own, from time zero, by each frame's delay, until the
        // iterator comes back to the first frame's time slot or stops changing.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GTimeVal time{0, 0};
        GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &time);
        constexpr int kMaximumFrames = 1000;
        for (int i = 0; i < kMaximumFrames; ++i) {
            int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
            decoded.frames.push_back({bitmapFromPixbuf(gdk_pixbuf_animation_iter_get_pixbuf(iter)),
                                      delay < 0 ? 0.0 : delay / 1000.0});
            if (delay < 0)
                break;
            // Browsers show frames of 0 or 10 ms for 100 ms; so do we, as gdk-pixbuf does.
            g_time_val_add(&time, std::max(delay, 20) * 1000L);
            gdk_pixbuf_animation_iter_advance(iter, &time);
            GTimeVal start{0, 0};
            GdkPixbufAnimationIter* probe = gdk_pixbuf_animation_get_iter(animation, &start);
            // Once the clock has gone round once, the iterator shows the first frame again.
            bool wrapped =
                gdk_pixbuf_animation_iter_get_pixbuf(iter) == gdk_pixbuf_animation_iter_get_pixbuf(probe) &&
                gdk_pixbuf_animation_iter_get_delay_time(iter) ==
                    gdk_pixbuf_animation_iter_get_delay_time(probe);
            g_object_unref(probe);
            if (wrapped)
                break;
        }
        g_object_unref(iter);
        G_GNUC_END_IGNORE_DEPRECATIONS
        decoded.representation = decoded.frames.front().bitmap;
    }
    g_object_unref(loader);
    return decoded;
}

} // namespace

std::optional<Size> statedSVGSize(std::string_view document)
{
    std::size_t at = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto skipSpace = [&] {
        while (at < document.size() && isSpace(document[at]))
            ++at;
    };
    auto startsHere = [&](std::string_view text) { return document.substr(at, text.size()) == text; };
    auto skipPast = [&](std::string_view end) {
        auto found = document.find(end, at);
        at = found == std::string_view::npos ? document.size() : found + end.size();
        return found != std::string_view::npos;
    };
    if (startsHere("\xEF\xBB\xBF"))
        at += 3;
    // The prolog: the XML declaration, comments, processing instructions and a document type without
    // an internal subset (whose entities could change what the root element says).
    for (;;) {
        skipSpace();
        if (startsHere("<?")) {
            if (!skipPast("?>"))
                return std::nullopt;
        } else if (startsHere("<!--")) {
            if (!skipPast("-->"))
                return std::nullopt;
        } else if (startsHere("<!DOCTYPE")) {
            auto end = document.find('>', at);
            if (end == std::string_view::npos ||
                document.substr(at, end - at).find('[') != std::string_view::npos)
                return std::nullopt;
            at = end + 1;
        } else {
            break;
        }
    }
    if (!startsHere("<svg"))
        return std::nullopt;
    at += 4;
    if (at >= document.size() || !(isSpace(document[at]) || document[at] == '/' || document[at] == '>'))
        return std::nullopt;

    std::optional<double> width, height;
    auto pixels = [](std::string_view value) -> std::optional<double> {
        if (value.ends_with("px"))
            value.remove_suffix(2);
        double number = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size())
            return std::nullopt;
        return number;
    };
    for (;;) {
        skipSpace();
        if (at >= document.size())
            return std::nullopt;
        if (document[at] == '>' || document[at] == '/')
            break;
        auto nameEnd = document.find_first_of(" \t\r\n=", at);
        if (nameEnd == std::string_view::npos)
            return std::nullopt;
        std::string_view name = document.substr(at, nameEnd - at);
        at = nameEnd;
        skipSpace();
        if (at >= document.size() || document[at] != '=')
            return std::nullopt;
        ++at;
        skipSpace();
        if (at >= document.size() || (document[at] != '"' && document[at] != '\''))
            return std::nullopt;
        const char quote = document[at++];
        auto valueEnd = document.find(quote, at);
        if (valueEnd == std::string_view::npos)
            return std::nullopt;
        std::string_view value = document.substr(at, valueEnd - at);
        at = valueEnd + 1;
        if (name == "width" || name == "height") {
            auto number = pixels(value);
            if (!number)
                return std::nullopt;
            (name == "width" ? width : height) = *number;
        }
    }
    if (!width || !height || !(*width > 0 && *width <= kLargestSide) ||
        !(*height > 0 && *height <= kLargestSide))
        return std::nullopt;
    return Size{*width, *height};
}

std::optional<DecodedImage> decodeImage(const foundation::Data& data, SVGParsing svg)
{
    if (data.empty())
        return std::nullopt;
    if (isPNG(data))
        return decodePNG(data);
    if (looksLikeSVG(data)) {
        if (svg == SVGParsing::whenRendered) {
            std::string_view document(reinterpret_cast<const char*>(data.data()), data.size());
            if (auto size = statedSVGSize(document))
                return DecodedImage{std::make_shared<SVGImageRep>(data, *size), {}};
        }
        return decodeSVG(data);
    }
    return decodeWithPixbuf(data);
}

} // namespace kit::detail
