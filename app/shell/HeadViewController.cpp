/*
 * Connects the head view's spinner to the model's decision. Construction secures the model, and
 * viewDidLoad checks the outlets before it starts following the property, so each later update
 * only reads the current value and applies it.
 */
#include "app/shell/HeadViewController.h"

#include "app/shell/BlockerView.h"
#include "app/shell/HeadViewModel.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/View.h"

namespace app {

HeadViewController::HeadViewController()
    : HeadViewController(HeadViewModel::fromAppContainer())
{
}

HeadViewController::HeadViewController(std::shared_ptr<HeadViewModel> model)
    : _model(std::move(model))
{
    if (!_model)
        foundation::fatalError("The head view needs its model");
    static const bool reflected = foundation::reflectClass(
        "HeadViewController",
        foundation::StoredProperties<HeadViewController>().add("model", &HeadViewController::_model));
    (void)reflected;
}

HeadViewController::~HeadViewController() = default;

void HeadViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto container = mainContainerView.lock();
    auto spinner = loadingSpinner.lock();
    // The outlets are weak and set by the interface file; a missing one stops the program here,
    // rather than leaving a spinner that silently never shows.
    if (!container || !spinner || !blockerView.lock())
        foundation::fatalError("The head view's interface file left an outlet unset");
    container->setWantsLayer(true);
    spinner->setWantsLayer(true);
    auto self = std::static_pointer_cast<HeadViewController>(shared_from_this());
    _updater.keepUpToDate({_model->runLoadingSpinner()}, self,
                          &HeadViewController::updateLoadingSpinnerVisibility);
    // Applies the present value explicitly, so the first state does not depend on a later change.
    updateLoadingSpinnerVisibility();
}

void HeadViewController::updateLoadingSpinnerVisibility()
{
    auto spinner = loadingSpinner.lock();
    // The view may have been released while the controller lives on.
    if (!spinner)
        return;
    const bool run = _model->runLoadingSpinner()->value();
    spinner->setHidden(!run);
    if (run)
        spinner->start();
    else
        spinner->stop();
}

} // namespace app
