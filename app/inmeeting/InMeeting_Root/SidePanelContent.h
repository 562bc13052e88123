#pragma once

#include "platform/kit/Geometry.h"

namespace app {

// The side panel's tab bar stands this wide over the meeting area's trailing edge, beside the panel
// (or at the window's edge while the panel is closed); what the stage shows keeps clear of it.
inline constexpr kit::CGFloat kSidePanelTabBarWidth = 64;

// What the in-meeting root asks of the side panel it hosts: its close button comes in as the panel
// slides in and goes as it slides out. The side panel's controller answers it.
class SidePanelContent {
public:
    virtual ~SidePanelContent() = default;
    virtual void animateCloseButtonIn(double delay) = 0;
    virtual void animateCloseButtonOut(double delay) = 0;
};

} // namespace app
