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
class GreySubmitButton;

// The stock dialog with a primary and a secondary button side by side under its texts (see
// StockDialogViewController.h). A concrete dialog is a subclass that fills it in once its view has loaded
// (after calling the base).
//
// Every subclass loads this class's nib. When the view loads: the primary button in
// "ProximaNova-Bold" 13 with 10 points of padding on each side, titled with the localised "Continue"
// upper-cased, identifier "Continue Button"; the secondary likewise with "Cancel", identifier
// "Cancel Button". The texts keep the nib's colours.
//
// Its own outlets are set by the nib and held weakly like the base's. Main thread only.
class DualButtonDialogViewController : public StockDialogViewController {
public:
    static constexpr std::string_view NibName = "DualButtonDialogViewController";

    explicit DualButtonDialogViewController(std::string nibName = std::string(NibName));

    void viewDidLoad() override;

    // Collapses the message: it stays in the view but takes no height and no spacing above it. The view
    // must have loaded.
    void hideActualMessageText();

    // ---- Outlets ----
    std::weak_ptr<BlueSubmitButton> blueSubmitButton;
    std::weak_ptr<GreySubmitButton> graySubmitButton;
    std::weak_ptr<kit::LayoutConstraint> actualMessageTextTopConstraint;

private:
    static void registerNibIfNeeded();
};

} // namespace app
