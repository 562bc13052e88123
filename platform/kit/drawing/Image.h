#pragma once

#include "platform/foundation/Data.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/CompositingOperation.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class URL;
class URLSession;
class URLSessionDataTask;
} // namespace foundation

namespace kit {

class BitmapImageRep;
class GraphicsContext;
class ImageRep;

// A picture with a size in points and one or more representations (bitmaps of several densities, or
// a vector drawing); drawing picks the one that suits the context's density.
//
// Named images come from the resources' images/ folder: "<name>.svg", "<name>.png" (with a
// "<name>@2x.png" beside it as the 2× representation), "<name>.jpg", "<name>.jpeg" or "<name>.gif".
// A named image is shared: every `named` call for the name returns the same object.
//
// Main thread only.
class Image {
public:
    // One frame of an animated image and how long it shows.
    struct Frame {
        std::shared_ptr<Image> image;
        double duration = 0;
    };

    // An image with no representation and a zero size; it draws nothing.
    Image();
    // An empty image of `size`, ready for `lockFocus` or `addRepresentation`.
    explicit Image(Size size);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The image named `name`, or null (logged) when the resources have none.
    static std::shared_ptr<Image> named(std::string_view name);
    // The same, for images the program cannot run without: a missing one is a packaging fault that
    // stops the program with its name.
    static std::shared_ptr<Image> requiredNamed(std::string_view name);
    // The frames "<base>00000", "<base>00001", … (`count` of them from `first`), all required.
    static std::vector<std::shared_ptr<Image>> frameSequence(std::string_view base, int first, int count);
    // Forgets the shared named images (tests that swap resource folders).
    static void clearNamedImages();

    // From the bytes of a picture (PNG, JPEG, GIF, SVG, …); null when they are none.
    static std::shared_ptr<Image> fromData(const foundation::Data& data);
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);
    // Downloads the picture at `url` (read at once for a file URL) and hands it to `completion` on the
    // session's delegate queue (the shared session's is the main queue), or null when the transfer
    // fails, the server answers with an error status, or the bytes are no picture; failures are
    // logged. Returns the running task, to cancel; null for a file URL.
    static std::shared_ptr<foundation::URLSessionDataTask>
    load(const foundation::URL& url, std::function<void(std::shared_ptr<Image>)> completion,
         std::shared_ptr<foundation::URLSession> session = nullptr);

    // The name it was found under, else empty.
    const std::string& name() const { return _name; }
    Size size() const { return _size; }
    // Resizes the image in points; its representations are stretched to fit when drawn.
    void setSize(Size size) { _size = size; }
    // True when the image has something to draw.
    bool isValid() const { return !_representations.empty() && _size.width > 0 && _size.height > 0; }

    // A template image is a shape: controls draw it in their own colour.
    bool isTemplate() const { return _template; }
    void setTemplate(bool isTemplate) { _template = isTemplate; }

    const std::vector<std::shared_ptr<ImageRep>>& representations() const { return _representations; }
    void addRepresentation(std::shared_ptr<ImageRep> representation);
    void removeRepresentation(const std::shared_ptr<ImageRep>& representation);
    // The representation for `density` pixels per point: a vector one, else the least dense bitmap at
    // least that dense, else the densest.
    std::shared_ptr<ImageRep> bestRepresentation(CGFloat density) const;
    // The image as a bitmap of `density` pixels per point (rendered when no bitmap matches exactly);
    // null for an empty image.
    std::shared_ptr<BitmapImageRep> bitmap(CGFloat density = 1) const;

    // A new image with the same representations and settings.
    std::shared_ptr<Image> copy() const;
    // The image filled with `color` where it is opaque (source-atop), no longer a template.
    std::shared_ptr<Image> tinted(Color color) const;
    // The image mirrored left to right.
    std::shared_ptr<Image> mirrored() const;

    // Draws into the current graphics context, upright in flipped and unflipped views. `source` is a
    // part of the image in its points (zero: all of it); `fraction` is the opacity.
    void draw(const Rect& rect) const;
    void draw(const Rect& rect, const Rect& source, CompositingOperation operation, CGFloat fraction) const;
    void draw(Point point, const Rect& source, CompositingOperation operation, CGFloat fraction) const;

    // Drawing into the image: makes a context for a bitmap of the image's size current (keeping what
    // the image showed) until `unlockFocus`, which makes that bitmap the image's one representation.
    void lockFocus();
    void unlockFocus();

    // The frames of an animated image (a GIF), in order; empty for a still image.
    const std::vector<Frame>& frames() const { return _frames; }

    // The image as PNG at one pixel per point (empty for an empty image).
    foundation::Data pngRepresentation() const;

private:
    struct Focus;

    std::string _name;
    Size _size;
    std::vector<std::shared_ptr<ImageRep>> _representations;
    std::vector<Frame> _frames;
    std::unique_ptr<Focus> _focus;
    bool _template = false;
};

} // namespace kit
