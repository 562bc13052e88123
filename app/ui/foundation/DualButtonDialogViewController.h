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
class GreySubmitButton;

// The stock dialog with an image, a message, an optional disclaimer, a primary and a secondary
// button, shown through the dialog host. A concrete dialog is a subclass that fills it in once its view
// has loaded (after calling the base).
//
// Every subclass loads this class's nib. When the view loads: the primary button in
// "ProximaNova-Bold" 13 with 10 points of padding on each side, titled with the localised "Continue"
// upper-cased, identifier "Continue Button"; the secondary likewise with "Cancel", identifier
// "Cancel Button". The texts keep the nib's colours. Each layout pass wraps the texts at the width they
// were given and lays out again.
//
// The outlets are set by the nib and held weakly; the ones used here are required once the view has
// loaded. Main thread only.
class DualButtonDialogViewController : public ContainerPassingViewController, public DialogContentController {
public:
    static constexpr std::string_view NibName = "DualButtonDialogViewController";

    explicit DualButtonDialogViewController(std::string nibName = std::string(NibName));

    void viewDidLoad() override;
    void viewDidLayout() override;
    void underlayClicked() override {}

    // Collapse a text: it stays in the view but takes no height and no spacing above it. The view must
    // have loaded.
    void hideDisclaimerMessageText();
    void hideActualMessageText();

    // ---- Outlets ----
    std::weak_ptr<kit::ImageView> dialogImageView;
    std::weak_ptr<kit::TextField> actualMessageText;
    std::weak_ptr<kit::TextField> disclaimerMessageText;
    std::weak_ptr<BlueSubmitButton> blueSubmitButton;
    std::weak_ptr<GreySubmitButton> graySubmitButton;
    std::weak_ptr<kit::LayoutConstraint> disclaimerMessageTextTopConstraint;
    std::weak_ptr<kit::LayoutConstraint> actualMessageTextTopConstraint;

private:
    static void registerNibIfNeeded();
};

} // namespace app
