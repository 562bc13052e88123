#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"

#include <memory>
#include <string>
#include <string_view>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class BlueSubmitButton;

// The stock dialog with an image, a message, an optional disclaimer and one primary button, shown
// through the dialog host. It only fixes the look of its texts and button; a concrete dialog is a
// subclass that, once its view has loaded (after calling the base), fills in the image and texts,
// retitles the button if needed, wires it to its view model and collapses what it does not use.
//
// Every subclass loads this class's nib. When the view loads: both texts in `Colors::darkKnight`, the
// button titled with the localised "Okay" upper-cased in the current locale, in "ProximaNova-Bold" 13,
// with the accessibility identifier "Okay Button". Each layout pass wraps the texts at the width they
// were given and lays out again, so wrapped texts take the height their width gives them.
//
// The outlets are set by the nib and held weakly; the ones used here are required once the view has
// loaded (a missing one is a packaging fault and stops the program). Main thread only.
class SingleButtonDialogViewController : public ContainerPassingViewController, public DialogContentController {
public:
    static constexpr std::string_view NibName = "SingleButtonDialogViewController";

    explicit SingleButtonDialogViewController(std::string nibName = std::string(NibName));

    void viewDidLoad() override;
    void viewDidLayout() override;
    // Does nothing here; subclasses that react to a click beside the dialog override it.
    void underlayClicked() override {}

    // Collapses the disclaimer: it stays in the view but takes no height and no spacing above it.
    // The view must have loaded.
    void hideDisclaimerMessageText();

    // ---- Outlets ----
    std::weak_ptr<kit::ImageView> dialogImageView;
    std::weak_ptr<kit::TextField> actualMessageText;
    std::weak_ptr<kit::TextField> disclaimerMessageText;
    std::weak_ptr<BlueSubmitButton> okayButton;
    std::weak_ptr<kit::LayoutConstraint> disclaimerMessageTextTopConstraint;
    std::weak_ptr<kit::LayoutConstraint> okayButtonHeightConstraint;

private:
    static void registerNibIfNeeded();
};

} // namespace app
