/*
 * Lays a spinner over a blue submit button and runs it from `loadingState`. Both `create`
 * overloads construct the control first and then call `setUp()`, which builds the subviews before
 * it follows the state. From then on a state change reaches `updateLoadingState()`, which touches
 * the spinner and leaves the button alone.
 */
#include "app/ui/controls/SpinnerButton.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/controls/LoadingStateSupport.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

std::shared_ptr<SpinnerButton> SpinnerButton::create(const kit::Rect& frame)
{
    auto control = std::make_shared<SpinnerButton>(Token{}, frame);
    control->setUp();
    return control;
}

std::shared_ptr<SpinnerButton> SpinnerButton::create(const kit::Coder& coder)
{
    auto control = std::make_shared<SpinnerButton>(Token{}, coder.frame);
    applyCoder(*control, coder);
    control->setUp();
    return control;
}

SpinnerButton::SpinnerButton(Token, const kit::Rect& frame)
    : kit::View(frame)
{
}

SpinnerButton::~SpinnerButton() = default;

void SpinnerButton::setUp()
{
    setWantsLayer(true);
    setUpViews();
    // Must come after `setUpViews()`, since the handler uses `_spinner` unchecked.
    followDistinctState<SpinnerButton, SpinnerButtonState>(
        *this, *loadingState, _lifetime,
        [](SpinnerButton& self, SpinnerButtonState state) { self.updateLoadingState(state); });
}

void SpinnerButton::setUpViews()
{
    // Added before the spinner, so that the spinner is drawn on top of it.
    _button = BlueSubmitButton::create();
    _button->setWantsLayer(true);
    addFillingSubview(*this, _button);

    _spinner = std::make_shared<SpinnerAnimation>();
    _spinner->setTranslatesAutoresizingMaskIntoConstraints(false);
    _spinner->setWantsLayer(true);
    _spinner->width = 32;
    _spinner->height = 32;
    _spinner->strokeWidth = 2;
    addSubview(_spinner);
    // The 34-point square leaves 1 point on each side of the 32-point arc, half of its 2-point
    // stroke.
    kit::LayoutConstraint::activate({
        _spinner->centerXAnchor().constraint(centerXAnchor()),
        _spinner->centerYAnchor().constraint(centerYAnchor()),
        _spinner->widthAnchor().constraint(34),
        _spinner->heightAnchor().constraint(34),
    });
}

void SpinnerButton::updateLoadingState(SpinnerButtonState state)
{
    // A state added to the enum later would fall into the other branch and count as not loading.
    if (state == SpinnerButtonState::loading) {
        _spinner->start();
        _spinner->setHidden(false);
    } else {
        _spinner->stop();
        _spinner->setHidden(true);
    }
}

} // namespace app
