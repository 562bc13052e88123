#include "app/shell/RDCTitlebarAccessoryViewController.h"

#include "app/share/RemoteControl/RDCControllerControls.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"

#include <algorithm>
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

void RDCTitlebarAccessoryViewController::setContainer(std::shared_ptr<basecore::Container> container)
{
    _container = std::move(container);
    embedStrip();
}

void RDCTitlebarAccessoryViewController::embedStrip()
{
    if (_strip || !_container || !isViewLoaded())
        return;
    auto strip = std::make_shared<RDCControllerControlsViewController>();
    strip->setContainer(_container);
    _strip = strip;
    addChild(strip);
    strip->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(strip->view());
    fillTo(strip->view(), view());
}

void RDCTitlebarAccessoryViewController::loadView()
{
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    setView(std::make_shared<StripView>(kit::Rect{{0, 0}, {0, kHeight}}, [weakSelf] {
        if (auto self = std::dynamic_pointer_cast<RDCTitlebarAccessoryViewController>(weakSelf.lock()))
            self->viewDidMoveToWindow();
    }));
    embedStrip();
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
    const kit::CGFloat width = std::max<kit::CGFloat>(0, window.frame().size.width - kTitlebarReserve);
    if (strip->frame().size.width != width)
        strip->setFrameSize({width, kHeight});
}

} // namespace app
