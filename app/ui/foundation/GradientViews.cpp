#include "app/ui/foundation/GradientViews.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/kit/views/VisualEffectView.h"

namespace app {

namespace {

// 270° runs from the top edge down in the y-up coordinates of these unflipped views.
constexpr kit::CGFloat kTopToBottom = 270;

} // namespace

void QVXGradientView::draw(const kit::Rect& dirtyRect)
{
    View::draw(dirtyRect);
    if (!_gradient)
        _gradient.emplace(Colors::gradientStart(), Colors::gradientEnd());
    _gradient->draw(bounds(), kTopToBottom);
}

void QVXGradientView::mouseDown(const kit::Event& /*event*/) {}

QVXBlurredGradientView::QVXBlurredGradientView(const kit::Rect& frame)
    : View(frame)
{
    setUp();
}

QVXBlurredGradientView::QVXBlurredGradientView(const kit::Coder& coder)
    : View(coder)
{
    setUp();
}

void QVXBlurredGradientView::setUp()
{
    setWantsLayer(true);
    _blur = std::make_shared<kit::VisualEffectView>();
    _blur->setBlendingMode(kit::VisualEffectBlendingMode::withinWindow);
    _blur->setState(kit::VisualEffectState::active);
    _blur->setAppearanceName(kit::VisualEffectView::appearanceVibrantDark);
    _gradient = std::make_shared<QVXGradientView>();
    _gradient->setAlphaValue(0.7);
    addSubview(_blur);
    addSubview(_gradient);
    _blur->setTranslatesAutoresizingMaskIntoConstraints(false);
    _gradient->setTranslatesAutoresizingMaskIntoConstraints(false);
}

// Constraints need this view's shared pointer, which its constructor does not have yet: the pins are
// made before the first layout pass instead.
void QVXBlurredGradientView::updateConstraints()
{
    if (!_pinned) {
        _pinned = true;
        const auto self = shared_from_this();
        fillTo(_blur, self);
        fillTo(_gradient, self);
    }
    View::updateConstraints();
}

BottomUpFadeGradientView::BottomUpFadeGradientView(const kit::Rect& frame)
    : View(frame)
    , startingColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color(0, 0, 0, 0.01)))
    , endingColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color(0, 0, 0, 0.7)))
{
    subscribe();
}

BottomUpFadeGradientView::BottomUpFadeGradientView(const kit::Coder& coder)
    : View(coder)
    , startingColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color(0, 0, 0, 0.01)))
    , endingColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color(0, 0, 0, 0.7)))
{
    subscribe();
}

// The properties may outlive the view (others hold them to connect to them), so the subscriptions
// that reach back into the view end with it.
BottomUpFadeGradientView::~BottomUpFadeGradientView() = default;

void BottomUpFadeGradientView::subscribe()
{
    startingColor->onChange(_lifetime, [this] { setNeedsDisplay(true); });
    endingColor->onChange(_lifetime, [this] { setNeedsDisplay(true); });
}

void BottomUpFadeGradientView::draw(const kit::Rect& dirtyRect)
{
    View::draw(dirtyRect);
    _gradient.emplace(startingColor->value(), endingColor->value());
    _gradient->draw(bounds(), kTopToBottom);
}

} // namespace app
