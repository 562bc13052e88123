#include "platform/render/TextFit.h"

#include "platform/kit/View.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/views/ClipView.h"
#include "platform/render/WindowRenderer.h"

#include <ostream>

namespace render {

namespace {

// Half a pixel either way is anti-aliasing, not a cut line.
constexpr double kTolerance = 0.5;

kit::Rect inPoints(const kit::Rect& pixels, double scale)
{
    return {pixels.minX() / scale, pixels.minY() / scale, pixels.width() / scale, pixels.height() / scale};
}

// Whether the view lies in the document of a scroll view: what its clip view hides of it, scrolling
// shows, so a line it cuts off is not lost.
bool scrolls(const kit::View& view)
{
    for (const kit::View* above = view.superview(); above; above = above->superview())
        if (dynamic_cast<const kit::ClipView*>(above))
            return true;
    return false;
}

std::vector<CutText> collect(WindowRenderer& renderer, double scale)
{
    std::vector<CutText> cut;
    renderer.setTextObserver([&cut, scale](const kit::View& view, const kit::DrawnText& drawn) {
        const kit::Rect room = drawn.visible.insetBy(-kTolerance, -kTolerance);
        if (drawn.lines.isEmpty() || room.contains(drawn.lines) || scrolls(view))
            return;
        cut.push_back(
            {drawn.string, view.description(), inPoints(drawn.lines, scale), inPoints(drawn.visible, scale)});
    });
    renderer.display();
    renderer.setTextObserver(nullptr);
    return cut;
}

} // namespace

std::vector<CutText> cutTexts(const std::shared_ptr<kit::Window>& window, double scale)
{
    WindowRenderer renderer(window, scale);
    return collect(renderer, scale);
}

std::vector<CutText> cutTexts(const std::shared_ptr<kit::View>& view, double scale)
{
    WindowRenderer renderer(view, scale);
    return collect(renderer, scale);
}

std::ostream& operator<<(std::ostream& stream, const CutText& cut)
{
    auto rect = [&](const kit::Rect& r) -> std::ostream& {
        return stream << "{" << r.minX() << ", " << r.minY() << ", " << r.width() << " x " << r.height()
                      << "}";
    };
    stream << "\"" << cut.text << "\" in " << cut.view << ": lines ";
    rect(cut.lines) << " beyond ";
    return rect(cut.visible);
}

} // namespace render
