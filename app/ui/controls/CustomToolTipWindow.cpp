/*
 * Hosts a tooltip view in a floating window and fits the window to the text. The window's
 * `setTooltip()` passes the text through the controller to the label, then measures the view and
 * takes over its size.
 */
#include "app/ui/controls/CustomToolTipWindow.h"

#include "app/ui/controls/QVXLabel.h"
#include "platform/kit/layers/Layer.h"

namespace app {

void CustomToolTipViewController::loadView()
{
    setView(TooltipView::create(ArrowDirection::down));
}

void CustomToolTipViewController::viewDidLoad()
{
    if (const auto& layer = view()->layer())
        layer->setBackgroundColor(kit::Color::clear());
}

std::shared_ptr<TooltipView> CustomToolTipViewController::tooltipView()
{
    return std::static_pointer_cast<TooltipView>(view());
}

void CustomToolTipViewController::setTooltip(const std::string& text)
{
    tooltipView()->label()->setStringValue(text);
}

CustomToolTipWindow::CustomToolTipWindow()
    : kit::Window(kit::Rect::zero(), kit::WindowStyleMask::borderless)
    , _viewController(std::make_shared<CustomToolTipViewController>())
{
    // Taken from the controller, whose `loadView()` supplies the tooltip view that later calls
    // cast to.
    auto content = _viewController->view();
    // The window places its content view by frame.
    content->setTranslatesAutoresizingMaskIntoConstraints(true);
    setContentView(content);
    setAlphaValue(1);
    setBackgroundColor(kit::Color::clear());
    setOpaque(false);
    setHasShadow(true);
    setLevel(kLevel);
    setReleasedWhenClosed(false);
}

CustomToolTipWindow::~CustomToolTipWindow() = default;

void CustomToolTipWindow::setTooltip(const std::string& text)
{
    _viewController->setTooltip(text);
    auto content = _viewController->tooltipView();
    // Autoresizing constraints would pin the view to its present frame and spoil the measurement,
    // so they are off while the fitting size is read and on again before the window resizes its
    // content.
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    const kit::Size size = content->fittingSize();
    content->setTranslatesAutoresizingMaskIntoConstraints(true);
    setContentSize(size);
}

} // namespace app
