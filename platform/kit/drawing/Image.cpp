#include "platform/kit/drawing/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLResponse.h"
#include "platform/foundation/URLSession.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/ImageDecoding.h"
#include "platform/kit/drawing/ImageRep.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

namespace kit {

struct Image::Focus {
    std::shared_ptr<BitmapImageRep> bitmap;
    std::unique_ptr<GraphicsContext> context;
    GraphicsContext* previous = nullptr;
};

namespace {

std::map<std::string, std::shared_ptr<Image>, std::less<>>& namedImages()
{
    static std::map<std::string, std::shared_ptr<Image>, std::less<>> images;
    return images;
}

std::optional<foundation::Data> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return foundation::Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<Image> imageFromDecoded(detail::DecodedImage decoded)
{
    auto image = std::make_shared<Image>(decoded.representation->size());
    image->addRepresentation(decoded.representation);
    return image;
}

// A picture of the application's own. Its SVG drawings are parsed when first drawn: many images are
// made long before they show, or never show.
std::shared_ptr<Image> fromResource(const std::filesystem::path& path)
{
    if (path.extension() != ".svg")
        return Image::fromFile(path);
    auto data = readFile(path);
    if (!data) {
        LOG_WARNING("the image file {} cannot be read", path.string());
        return nullptr;
    }
    auto decoded = detail::decodeImage(*data, detail::SVGParsing::whenRendered);
    if (!decoded) {
        LOG_WARNING("the image file {} holds no picture that can be read", path.string());
        return nullptr;
    }
    return imageFromDecoded(std::move(*decoded));
}

// The files a name may be stored in, in the order they are tried.
std::shared_ptr<Image> loadNamed(std::string_view name)
{
    auto bundle = foundation::Bundle::main();
    auto path = [&](std::string_view file, std::string_view type) {
        return bundle->pathForResource(file, type, "images");
    };
    std::string stem(name);
    if (std::filesystem::path(stem).has_extension()) {
        if (auto file = path(stem, {}))
            return fromResource(*file);
        return nullptr;
    }
    for (std::string_view type : {"svg", "png", "jpg", "jpeg", "gif"}) {
        auto file = path(stem, type);
        if (!file)
            continue;
        auto image = fromResource(*file);
        if (!image)
            return nullptr;
        if (type == "png") {
            // A 2× bitmap beside the 1× one is the same picture at twice the density.
            if (auto retina = path(stem + "@2x", "png")) {
                if (auto data = readFile(*retina); data) {
                    if (auto decoded = detail::decodeImage(*data)) {
                        decoded->representation->setSize(image->size());
                        image->addRepresentation(decoded->representation);
                    }
                }
            }
        }
        return image;
    }
    if (auto retina = path(stem + "@2x", "png")) {
        if (auto image = fromResource(*retina)) {
            Size half{image->size().width / 2, image->size().height / 2};
            image->representations().front()->setSize(half);
            image->setSize(half);
            return image;
        }
    }
    return nullptr;
}

} // namespace

Image::Image() = default;

Image::Image(Size size)
    : _size(size)
{
}

Image::~Image() = default;

std::shared_ptr<Image> Image::named(std::string_view name)
{
    auto& images = namedImages();
    if (auto found = images.find(name); found != images.end())
        return found->second;
    auto image = name.empty() ? nullptr : loadNamed(name);
    if (!image) {
        LOG_WARNING("no image named \"{}\" in the resources", name);
        return nullptr;
    }
    image->_name = std::string(name);
    images.emplace(std::string(name), image);
    return image;
}

std::shared_ptr<Image> Image::requiredNamed(std::string_view name)
{
    auto image = named(name);
    if (!image)
        foundation::fatalError(fmt::format("the image \"{}\" is missing from the resources", name));
    return image;
}

std::vector<std::shared_ptr<Image>> Image::frameSequence(std::string_view base, int first, int count)
{
    std::vector<std::shared_ptr<Image>> frames;
    for (int i = first; i < first + count; ++i)
        frames.push_back(requiredNamed(fmt::format("{}{:05d}", base, i)));
    return frames;
}

void Image::clearNamedImages()
{
    namedImages().clear();
}

std::shared_ptr<Image> Image::fromData(const foundation::Data& data)
{
    auto decoded = detail::decodeImage(data);
    if (!decoded)
        return nullptr;
    auto frames = std::move(decoded->frames);
    auto image = imageFromDecoded(std::move(*decoded));
    for (auto& frame : frames) {
        auto still = std::make_shared<Image>(frame.bitmap->size());
        still->addRepresentation(frame.bitmap);
        image->_frames.push_back({still, frame.duration});
    }
    return image;
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path)
{
    auto data = readFile(path);
    if (!data) {
        LOG_WARNING("the image file {} cannot be read", path.string());
        return nullptr;
    }
    auto image = fromData(*data);
    if (!image)
        LOG_WARNING("the image file {} holds no picture that can be read", path.string());
    return image;
}

std::shared_ptr<foundation::URLSessionDataTask>
Image::load(const foundation::URL& url, std::function<void(std::shared_ptr<Image>)> completion,
            std::shared_ptr<foundation::URLSession> session)
{
    if (url.isFileURL()) {
        completion(fromFile(url.path()));
        return nullptr;
    }
    if (!session)
        session = foundation::URLSession::shared();
    // Logged without user, password, query or fragment, which may carry credentials.
    std::string where =
        url.scheme().value_or("") + "://" + url.host().value_or("") + url.percentEncodedPath();
    auto task = session->dataTask(url, [completion = std::move(completion),
                                        where](std::optional<foundation::Data> data,
                                               std::shared_ptr<const foundation::URLResponse> response,
                                               std::optional<foundation::URLError> error) {
        if (error || !data) {
            LOG_WARNING("the image at {} could not be downloaded", where);
            completion(nullptr);
            return;
        }
        if (auto http = std::dynamic_pointer_cast<const foundation::HTTPURLResponse>(response);
            http && (http->statusCode() < 200 || http->statusCode() >= 300)) {
            LOG_WARNING("the image at {} was answered with status {}", where, http->statusCode());
            completion(nullptr);
            return;
        }
        auto image = fromData(*data);
        if (!image)
            LOG_WARNING("the data at {} is no picture that can be read", where);
        completion(std::move(image));
    });
    task->resume();
    return task;
}

void Image::addRepresentation(std::shared_ptr<ImageRep> representation)
{
    if (!representation)
        return;
    if (_size == Size::zero())
        _size = representation->size();
    _representations.push_back(std::move(representation));
}

void Image::removeRepresentation(const std::shared_ptr<ImageRep>& representation)
{
    std::erase(_representations, representation);
}

std::shared_ptr<ImageRep> Image::bestRepresentation(CGFloat density) const
{
    std::shared_ptr<ImageRep> best;
    for (const auto& rep : _representations) {
        if (rep->pixelsWide() == 0)
            return rep; // a vector picture suits every density
        if (!best) {
            best = rep;
            continue;
        }
        CGFloat d = rep->density(), b = best->density();
        bool repEnough = d >= density - 1e-6, bestEnough = b >= density - 1e-6;
        if ((repEnough && (!bestEnough || d < b)) || (!repEnough && !bestEnough && d > b))
            best = rep;
    }
    return best;
}

std::shared_ptr<BitmapImageRep> Image::bitmap(CGFloat density) const
{
    if (!isValid())
        return nullptr;
    auto rep = bestRepresentation(density);
    auto existing = std::dynamic_pointer_cast<BitmapImageRep>(rep);
    int width = pixelDimension(_size.width * density);
    int height = pixelDimension(_size.height * density);
    if (existing && existing->pixelsWide() == width && existing->pixelsHigh() == height)
        return existing;
    auto bitmap = std::make_shared<BitmapImageRep>(width, height);
    bitmap->setSize(_size);
    auto context = bitmap->makeGraphicsContext();
    GraphicsContext::CurrentScope scope(*context);
    draw(Rect{Point::zero(), _size});
    cairo_surface_flush(bitmap->surface());
    return bitmap;
}

std::shared_ptr<Image> Image::copy() const
{
    auto image = std::make_shared<Image>(_size);
    image->_representations = _representations;
    image->_frames = _frames;
    image->_template = _template;
    return image;
}

std::shared_ptr<Image> Image::tinted(Color color) const
{
    auto image = std::make_shared<Image>(_size);
    if (!isValid())
        return image;
    // Twice the density, so the tinted copy stays sharp on a 2× screen.
    auto bitmap =
        std::make_shared<BitmapImageRep>(pixelDimension(_size.width * 2), pixelDimension(_size.height * 2));
    bitmap->setSize(_size);
    {
        auto context = bitmap->makeGraphicsContext();
        GraphicsContext::CurrentScope scope(*context);
        draw(Rect{Point::zero(), _size});
        context->setFillColor(color);
        context->fillRect(Rect{Point::zero(), _size}, CompositingOperation::sourceAtop);
    }
    cairo_surface_flush(bitmap->surface());
    image->addRepresentation(bitmap);
    return image;
}

std::shared_ptr<Image> Image::mirrored() const
{
    auto image = std::make_shared<Image>(_size);
    image->_template = _template;
    if (!isValid())
        return image;
    auto bitmap =
        std::make_shared<BitmapImageRep>(pixelDimension(_size.width * 2), pixelDimension(_size.height * 2));
    bitmap->setSize(_size);
    {
        auto context = bitmap->makeGraphicsContext();
        GraphicsContext::CurrentScope scope(*context);
        context->concat(AffineTransform{-1, 0, 0, 1, _size.width, 0});
        draw(Rect{Point::zero(), _size});
    }
    cairo_surface_flush(bitmap->surface());
    image->addRepresentation(bitmap);
    return image;
}

void Image::draw(const Rect& rect) const
{
    draw(rect, Rect::zero(), CompositingOperation::sourceOver, 1);
}

void Image::draw(Point point, const Rect& source, CompositingOperation operation, CGFloat fraction) const
{
    Size size = source.isEmpty() ? _size : source.standardized().size;
    draw(Rect{point, size}, source, operation, fraction);
}

void Image::draw(const Rect& rect, const Rect& source, CompositingOperation operation, CGFloat fraction) const
{
    auto* context = GraphicsContext::current();
    Rect box = rect.standardized();
    if (!context || !isValid() || box.isEmpty() || fraction <= 0)
        return;
    CGFloat scale = std::max(box.width() / _size.width, box.height() / _size.height);
    auto rep = bestRepresentation(context->backingScale() * scale);
    // The source in the representation's points.
    Rect repSource = Rect::zero();
    if (!source.isEmpty()) {
        CGFloat sx = rep->size().width / _size.width, sy = rep->size().height / _size.height;
        Rect s = source.standardized();
        repSource = {s.minX() * sx, s.minY() * sy, s.width() * sx, s.height() * sy};
    }
    cairo_t* cr = context->cairo();
    CGFloat opacity = fraction * context->alpha();
    context->drawWithShadow(box, [&] {
        cairo_save(cr);
        // A y-down box with its top-left corner at the rectangle's top on screen.
        if (context->isFlipped()) {
            cairo_translate(cr, box.minX(), box.minY());
        } else {
            cairo_translate(cr, box.minX(), box.maxY());
            cairo_scale(cr, 1, -1);
        }
        if (operation == CompositingOperation::sourceOver && opacity >= 1) {
            rep->render(cr, box.size, repSource);
        } else {
            cairo_rectangle(cr, 0, 0, box.width(), box.height());
            cairo_clip(cr);
            cairo_push_group(cr);
            rep->render(cr, box.size, repSource);
            cairo_pop_group_to_source(cr);
            cairo_set_operator(cr, drawing::toOperator(operation));
            cairo_paint_with_alpha(cr, std::min<CGFloat>(opacity, 1));
            drawing::checkDrawing(cr, "a translucent image (its group)");
        }
        cairo_restore(cr);
    });
}

void Image::lockFocus()
{
    foundation::precondition(!_focus, "lockFocus on an image that has the focus already");
    auto focus = std::make_unique<Focus>();
    focus->bitmap =
        std::make_shared<BitmapImageRep>(pixelDimension(_size.width), pixelDimension(_size.height));
    focus->bitmap->setSize(_size);
    focus->context = focus->bitmap->makeGraphicsContext();
    focus->previous = GraphicsContext::current();
    GraphicsContext::setCurrent(focus->context.get());
    draw(Rect{Point::zero(), _size});
    _focus = std::move(focus);
}

void Image::unlockFocus()
{
    foundation::precondition(_focus != nullptr, "unlockFocus on an image without the focus");
    GraphicsContext::setCurrent(_focus->previous);
    cairo_surface_flush(_focus->bitmap->surface());
    _representations = {_focus->bitmap};
    _frames.clear();
    _focus.reset();
}

foundation::Data Image::pngRepresentation() const
{
    auto rep = bitmap(1);
    return rep ? rep->pngRepresentation() : foundation::Data{};
}

} // namespace kit
