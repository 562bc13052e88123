#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/Coder.h"
#include "platform/kit/View.h"

#include <memory>

namespace app {

class BlueSubmitButton;
class SpinnerAnimation;

enum class SpinnerButtonState { notLoading, loading };

// A blue submit button with a small white spinner (34 points square, arc 32 × 32, stroke 2) over its
// middle: `loading` starts the spinner (it begins drawing half a second later) and shows it,
// `notLoading` stops and hides it at once. The button itself is neither hidden nor disabled; owners
// blank its text or disable it through its own inputs. Setting the state it shows already does
// nothing. Made with `create`. Main thread only.
class SpinnerButton final : public kit::View {
    struct Token {};

public:
    static std::shared_ptr<SpinnerButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<SpinnerButton> create(const kit::Coder& coder);
    SpinnerButton(Token, const kit::Rect& frame);
    ~SpinnerButton() override;

    const std::shared_ptr<talvo::ConnectableProperty<SpinnerButtonState>> loadingState =
        std::make_shared<talvo::ConnectableProperty<SpinnerButtonState>>(SpinnerButtonState::notLoading);

    const std::shared_ptr<BlueSubmitButton>& button() const { return _button; }
    const std::shared_ptr<SpinnerAnimation>& spinner() const { return _spinner; }

private:
    void setUp();
    void setUpViews();
    void updateLoadingState(SpinnerButtonState state);

    std::shared_ptr<BlueSubmitButton> _button;
    std::shared_ptr<SpinnerAnimation> _spinner;
    talvo::Lifetime _lifetime;
};

} // namespace app
