#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/UntypedProperty.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Gradient.h"

#include <memory>
#include <optional>

namespace kit {
class VisualEffectView;
}

namespace app {

// The palette's gradient: `Colors::gradientStart` along the top edge to `Colors::gradientEnd` along the
// bottom. Mouse-downs that reach it are consumed, so clicks on it never reach the views behind it.
class QVXGradientView final : public kit::View {
public:
    using View::View;

    void draw(const kit::Rect& dirtyRect) override;
    void mouseDown(const kit::Event& event) override;

private:
    std::optional<kit::Gradient> _gradient; // made on the first drawing
};

// The palette's gradient at 70 % over a dark vibrant blur of what lies behind, both filling the view.
class QVXBlurredGradientView final : public kit::View {
public:
    explicit QVXBlurredGradientView(const kit::Rect& frame = kit::Rect::zero());
    explicit QVXBlurredGradientView(const kit::Coder& coder);

    const std::shared_ptr<kit::VisualEffectView>& blur() const { return _blur; }
    const std::shared_ptr<QVXGradientView>& gradient() const { return _gradient; }

    void updateConstraints() override;

private:
    void setUp();
    bool _pinned = false;

    std::shared_ptr<kit::VisualEffectView> _blur;
    std::shared_ptr<QVXGradientView> _gradient;
};

// A dark fade towards the bottom edge: `startingColor` along the top (black at alpha 0.01 unless
// connected) to `endingColor` along the bottom (black at 0.7). Any change of either colour, also
// through a connection, marks the view for redisplay.
class BottomUpFadeGradientView final : public kit::View {
public:
    explicit BottomUpFadeGradientView(const kit::Rect& frame = kit::Rect::zero());
    explicit BottomUpFadeGradientView(const kit::Coder& coder);
    ~BottomUpFadeGradientView() override;

    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>> startingColor;
    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>> endingColor;

    void draw(const kit::Rect& dirtyRect) override;

private:
    void subscribe();

    std::optional<kit::Gradient> _gradient;
    talvo::Lifetime _lifetime;
};

} // namespace app
