#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/Panel.h"
#include "platform/kit/View.h"

#include <optional>
#include <string_view>

namespace app {

// The sharing bar's panel: borderless, above the menu bar, left out of every screen picture; it never
// becomes key and never activates the application. The user slides it along the top of its display:
// drags move it sideways only, kept inside the display.
class ScreenShareIndicatorWindow final : public kit::Panel {
public:
    static constexpr std::string_view StoryboardName = "ScreenShareIndicatorWindow";

    ScreenShareIndicatorWindow();
    // The panel's fixed settings (style, level, transparency, sharing type).
    void awakeFromNib();

    bool canBecomeKeyWindow() const override { return false; }
    void mouseDown(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;

    bool hasBeenMovedByUser() const { return _hasBeenMovedByUser; }

    // Where a drag step puts a panel of `frame` on a display of `screenFrame`: moved by the pointer's
    // horizontal travel since the press, never vertically, its left edge no further left than the
    // display's and its right edge no further right (the right bound wins when the panel is wider).
    static kit::Point draggedOrigin(const kit::Rect& frame, const kit::Rect& screenFrame,
                                    kit::Point mouseDownLocation, kit::Point location);

private:
    std::optional<kit::Point> _mouseDownLocation;
    bool _hasBeenMovedByUser = false;
};

// A transparent handle laid over part of the bar: presses and drags on it move the panel.
class GrabIndicatorOnTopOfButtonView final : public kit::View {
public:
    using kit::View::View;
    bool acceptsFirstResponder() const override { return true; }
    // The bar is never active: a press on it must move it at once.
    bool acceptsFirstMouse(const kit::Event*) override { return true; }
    void mouseDown(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;
};

} // namespace app
