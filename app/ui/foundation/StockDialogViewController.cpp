#include "app/ui/foundation/StockDialogViewController.h"

#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Fatal.h"

namespace app {

using stockdialog::required;

StockDialogViewController::StockDialogViewController(std::string nibName)
    : ContainerPassingViewController(std::move(nibName))
{
}

void StockDialogViewController::connectCard(const stockdialog::Card& card)
{
    dialogImageView = card.image;
    actualMessageText = card.message;
    disclaimerMessageText = card.disclaimer;
    disclaimerMessageTextTopConstraint = card.disclaimerTop;
}

void StockDialogViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    stockdialog::fitWrappedTexts(*view(), *required(actualMessageText, "actualMessageText"),
                                 *required(disclaimerMessageText, "disclaimerMessageText"));
}

void StockDialogViewController::hideDisclaimerMessageText()
{
    foundation::precondition(isViewLoaded(), "collapsing the disclaimer before the dialog's view has loaded");
    stockdialog::collapse(
        required(disclaimerMessageText, "disclaimerMessageText"),
        *required(disclaimerMessageTextTopConstraint, "disclaimerMessageTextTopConstraint"));
}

} // namespace app
