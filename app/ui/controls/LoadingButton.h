#pragma once

#include "app/ui/foundation/LoadingAnimation.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Coder.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <functional>
#include <memory>

namespace kit {
class LayoutConstraint;
}

namespace app {

class SimpleButton;

enum class LoadingButtonState { notLoading, loading, loadedSuccess, loadedFailure };

// A button that turns into a spinner while its owner loads. `loading` hides the button, shrinks a pill
// in its background colour into a circle as tall as the control that fades out with a white outline
// (0.5 s), then runs the verdict spinner in its place; `loadedSuccess` and `loadedFailure` end the
// spinner's current turn in the success or failure mark; `notLoading` stops the spinner and brings the
// button back at once. Setting the state it shows already does nothing.
//
// Owners set a result only once `animationState` has reached `readyToStop`: a result that arrives
// during the shrink starts no spinner and shows no mark, and the control stays blank until
// `notLoading`. The spinner takes `loadingSpinnerStrokerColor` when it starts.
//
// Owners reach the wrapped button through `button()` for its text, colours, enabled state and action.
// Made with `create` (the animation completions hold the control weakly). Main thread only.
class LoadingButton final : public kit::View {
    struct Token {};

public:
    static std::shared_ptr<LoadingButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<LoadingButton> create(const kit::Coder& coder);
    LoadingButton(Token, const kit::Rect& frame);
    ~LoadingButton() override;

    const std::shared_ptr<talvo::ConnectableProperty<LoadingButtonState>> loadingState =
        std::make_shared<talvo::ConnectableProperty<LoadingButtonState>>(LoadingButtonState::notLoading);
    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>> loadingSpinnerStrokerColor =
        std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color::white());
    // The spinner's own state, passed through.
    std::shared_ptr<const talvo::Property<LoadingAnimationState>> animationState() const
    {
        return _animationState;
    }

    const std::shared_ptr<SimpleButton>& button() const { return _button; }
    const std::shared_ptr<kit::View>& shrinkingBackground() const { return _shrinkingBackground; }
    const std::shared_ptr<LoadingAnimation>& animation() const { return _animation; }
    const std::shared_ptr<kit::LayoutConstraint>& widthConstraint() const { return _widthConstraint; }

    // The control aligns with its neighbours as if it were 20 points shorter.
    kit::EdgeInsets alignmentRectInsets() const override { return {10, 0, 10, 0}; }

    static constexpr double kShrinkDuration = 0.5;

private:
    void internalCustomize();
    void setUpViews();
    void onLoadingStateChange(LoadingButtonState state);
    void updateLoadingState();
    void startLoading();
    void stopLoading();
    void stopLoadingWithResult(bool success);
    void shrink(std::function<void()> completionHandler);
    void unshrink();
    void showShrinkingBackground();
    void hideShrinkingBackground();

    std::shared_ptr<const talvo::Property<LoadingAnimationState>> _animationState;
    std::shared_ptr<SimpleButton> _button;
    std::shared_ptr<kit::View> _shrinkingBackground;
    std::shared_ptr<LoadingAnimation> _animation;
    std::shared_ptr<kit::LayoutConstraint> _widthConstraint;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
