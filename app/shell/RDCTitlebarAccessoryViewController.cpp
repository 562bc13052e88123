#include "app/shell/RDCTitlebarAccessoryViewController.h"

#include "platform/kit/View.h"
#include "platform/kit/Window.h"

#include <functional>

namespace app {

namespace {

// The strip's view, telling its controller when it enters a window.
class StripView final : public kit::View {
public:
    StripView(const kit::Rect& frame, std::function<void()> didMoveToWindow)
        : View(frame)
        , _didMoveToWindow(std::move(didMoveToWindow))
    {
    }
    void viewDidMoveToWindow() override { _didMoveToWindow(); }

private:
    std::function<void()> _didMoveToWindow;
};

} // namespace

void RDCTitlebarAccessoryViewController::loadView()
{
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    setView(std::make_shared<StripView>(kit::Rect{{0, 0}, {0, kHeight}}, [weakSelf] {
        if (auto self = std::dynamic_pointer_cast<RDCTitlebarAccessoryViewController>(weakSelf.lock()))
            self->viewDidMoveToWindow();
    }));
}

void RDCTitlebarAccessoryViewController::viewDidMoveToWindow()
{
    if (layoutAttribute() != kit::TitlebarAccessoryPosition::right)
        return;
    auto* window = view()->window();
    if (!window)
        return;
    updateWidth(*window);
    auto self = std::dynamic_pointer_cast<RDCTitlebarAccessoryViewController>(weak_from_this().lock());
    if (self && window->delegate() != self)
        window->setDelegate(self);
}

void RDCTitlebarAccessoryViewController::windowDidResize(kit::Window& window)
{
    updateWidth(window);
}

void RDCTitlebarAccessoryViewController::updateWidth(const kit::Window& window)
{
    const auto& strip = view();
    if (strip->frame().size.width != window.frame().size.width / 2)
        strip->setFrameSize({window.frame().size.width / 2, kHeight});
}

} // namespace app
