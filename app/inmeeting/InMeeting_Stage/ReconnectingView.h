#pragma once

#include "platform/kit/View.h"

#include <memory>
#include <string_view>

namespace app {

class BackgroundFillView;
class SpinnerAnimation;

// The small rounded, shadowed panel with a spinner that covers the meeting while the call
// reconnects. Its spinner runs only while the view is shown; corners and shadow follow its bounds at
// every redraw. Loaded from its nib; main thread only.
class ReconnectingView final : public kit::View {
public:
    static constexpr std::string_view NibName = "ReconnectingView";
    static void registerNib();

    explicit ReconnectingView(const kit::Rect& frame = kit::Rect::zero());
    ~ReconnectingView() override;

    kit::CGFloat cornerRadius = 4;
    std::weak_ptr<BackgroundFillView> backgroundView;
    std::weak_ptr<SpinnerAnimation> spinner;

    void draw(const kit::Rect& dirtyRect) override;
    void viewDidUnhide() override;
    void viewDidHide() override;
};

} // namespace app
