#pragma once

namespace app {

// What the in-meeting root asks of the side panel it hosts: its close button comes in as the panel
// slides in and goes as it slides out. The side panel's controller answers it.
class SidePanelContent {
public:
    virtual ~SidePanelContent() = default;
    virtual void animateCloseButtonIn(double delay) = 0;
    virtual void animateCloseButtonOut(double delay) = 0;
};

} // namespace app
