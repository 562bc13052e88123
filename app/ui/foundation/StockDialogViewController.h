#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

namespace stockdialog {
struct Card;
} // namespace stockdialog

// The base of the stock dialogs (`SingleButtonDialogViewController`, `DualButtonDialogViewController`):
// a card with an image, a message and a disclaimer above the dialog's buttons, shown through the dialog
// host. Each layout pass wraps the texts at the width they were given and lays out again, so wrapped
// texts take the height their width gives them. A click beside the dialog does nothing here; a dialog
// that reacts to one overrides `underlayClicked`.
//
// The outlets are set by the subclass's nib and held weakly; the ones used here are required once the
// view has loaded (a missing one is a packaging fault and stops the program). Main thread only.
class StockDialogViewController : public ContainerPassingViewController, public DialogContentController {
public:
    void viewDidLayout() override;
    void underlayClicked() override {}

    // Collapses the disclaimer: it stays in the view but takes no height and no spacing above it.
    // The view must have loaded.
    void hideDisclaimerMessageText();

    // ---- Outlets ----
    std::weak_ptr<kit::ImageView> dialogImageView;
    std::weak_ptr<kit::TextField> actualMessageText;
    std::weak_ptr<kit::TextField> disclaimerMessageText;
    std::weak_ptr<kit::LayoutConstraint> disclaimerMessageTextTopConstraint;

protected:
    explicit StockDialogViewController(std::string nibName);

    // Sets the outlets above to the card's views; a subclass's nib calls it as it builds the card.
    void connectCard(const stockdialog::Card& card);
};

} // namespace app
