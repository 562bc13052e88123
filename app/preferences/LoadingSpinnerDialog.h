#pragma once

#include "app/ui/foundation/DialogViewController.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string_view>

namespace app {

class SpinnerAnimation;

// A dialog with nothing but a spinner, shown through the dialog host while the dialog chain waits
// before deciding what comes next. The spinner starts when the view has loaded (its stroke half a
// second later) and stops when the host dismisses the dialog; a click beside it does nothing.
class LoadingSpinnerDialogViewController final : public kit::ViewController, public DialogContentController {
public:
    static constexpr std::string_view NibName = "LoadingSpinnerDialogViewController";

    ~LoadingSpinnerDialogViewController() override;
    void loadView() override;
    void viewDidLoad() override;
    // Stops the spinner: a dialog gone before its stroke began never shows one.
    void viewDidDisappear() override;
    void underlayClicked() override {}

    const std::shared_ptr<SpinnerAnimation>& spinner() const { return _spinner; }

private:
    std::shared_ptr<SpinnerAnimation> _spinner;
};

} // namespace app
