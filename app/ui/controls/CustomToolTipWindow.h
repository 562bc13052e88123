#pragma once

#include "app/ui/controls/TooltipView.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string>

namespace app {

// Shows a `TooltipView` with its pointer at the bottom; its view's layer background is clear.
class CustomToolTipViewController final : public kit::ViewController {
public:
    void loadView() override;
    void viewDidLoad() override;
    // Sets the text of the tooltip's label.
    void setTooltip(const std::string& text);
    std::shared_ptr<TooltipView> tooltipView();
};

// The borderless, clear, shadowed window a custom tooltip floats in, at level 101 (above the menu bar
// and the status items). It never becomes key and is not released by closing. Its size follows the
// tooltip's text (`setTooltip`), so it has its final size before it is placed.
class CustomToolTipWindow final : public kit::Window {
public:
    static constexpr int kLevel = 101;

    CustomToolTipWindow();
    ~CustomToolTipWindow() override;

    void setTooltip(const std::string& text);
    const std::shared_ptr<CustomToolTipViewController>& viewController() const { return _viewController; }

    bool canBecomeKeyWindow() const override { return false; }
    bool acceptsFirstResponder() const override { return false; }

private:
    std::shared_ptr<CustomToolTipViewController> _viewController;
};

} // namespace app
