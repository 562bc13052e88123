#pragma once

#include "app/ui/foundation/StockDialogViewController.h"

#include <memory>
#include <string>
#include <string_view>

namespace kit {
class LayoutConstraint;
} // namespace kit

namespace app {

class BlueSubmitButton;

// The stock dialog with one primary button under its texts (see StockDialogViewController.h). It only
// fixes the look of its texts and button; a concrete dialog is a subclass that, once its view has loaded
// (after calling the base), fills in the image and texts, retitles the button if needed, wires it to its
// view model and collapses what it does not use.
//
// Every subclass loads this class's nib. When the view loads: both texts in `Colors::darkKnight`, the
// button titled with the localised "Okay" upper-cased in the current locale, in "ProximaNova-Bold" 13,
// with the accessibility identifier "Okay Button".
//
// Its own outlets are set by the nib and held weakly like the base's. Main thread only.
class SingleButtonDialogViewController : public StockDialogViewController {
public:
    static constexpr std::string_view NibName = "SingleButtonDialogViewController";

    explicit SingleButtonDialogViewController(std::string nibName = std::string(NibName));

    void viewDidLoad() override;

    // ---- Outlets ----
    std::weak_ptr<BlueSubmitButton> okayButton;
    std::weak_ptr<kit::LayoutConstraint> okayButtonHeightConstraint;

private:
    static void registerNibIfNeeded();
};

} // namespace app
