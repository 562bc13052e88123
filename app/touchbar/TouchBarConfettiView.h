#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <string_view>
#include <vector>

namespace basecore {
class UserSessionProtocol;
}
namespace kit {
class EmitterLayer;
class Image;
} // namespace kit

namespace app {

// The signed-in dashboard's Touch Bar greeting: a welcome line with the user's first name (the text
// field tagged 0) over a second line (tagged 1), and coloured confetti falling through the bar from a
// line just above it. Hidden until `startConfetti`; `stopConfetti` ends the births and lets the
// particles in flight finish their lives.
//
// Loaded from its nib `NibName`; takes the user session from the app-scope container, where it must be
// registered. Main thread only.
class TouchBarConfettiView final : public kit::View {
public:
    static constexpr std::string_view NibName = "TouchBarConfettiView";
    static constexpr int kWelcomeLabelTag = 0;
    static constexpr int kSecondLabelTag = 1;
    static void registerNib();

    explicit TouchBarConfettiView(const kit::Rect& frame = kit::Rect::zero());
    ~TouchBarConfettiView() override;

    // As wide as the app's part of the Touch Bar, and as tall as the bar.
    kit::Size intrinsicContentSize() const override;

    // The particles' colours, one emitter cell each, in this order.
    const std::vector<kit::Color>& colors() const { return _colors; }
    // The shape of every particle.
    const std::shared_ptr<kit::Image>& image() const { return _image; }
    // The emitter of the greeting, once started.
    const std::shared_ptr<kit::EmitterLayer>& currentEmitter() const { return _currentEmitter; }

    void startConfetti();
    // Only after `startConfetti`; before it, nothing.
    void stopConfetti();

private:
    void setUpLabels();
    void setUpEmitter();

    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::vector<kit::Color> _colors;
    std::shared_ptr<kit::Image> _image;
    std::shared_ptr<kit::EmitterLayer> _currentEmitter;
};

} // namespace app
