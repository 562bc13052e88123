#include "app/ui/foundation/SingleButtonDialogViewController.h"

#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/text/Font.h"

namespace app {

using stockdialog::required;

SingleButtonDialogViewController::SingleButtonDialogViewController(std::string nibName)
    : ContainerPassingViewController(std::move(nibName))
{
    registerNibIfNeeded();
}

void SingleButtonDialogViewController::registerNibIfNeeded()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& dialog = kit::Nib::ownerAs<SingleButtonDialogViewController>(owner, name);
        auto card = stockdialog::makeCard(Colors::darkKnight());
        auto button = BlueSubmitButton::create();
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        card.root->addSubview(button);
        auto buttonHeight = button->heightAnchor().constraint(40);
        kit::LayoutConstraint::activate({
            button->topAnchor().constraint(card.disclaimer->bottomAnchor(), 24),
            button->centerXAnchor().constraint(card.root->centerXAnchor()),
            button->widthAnchor().constraintGreaterThanOrEqual(140),
            buttonHeight,
            button->bottomAnchor().constraint(card.root->bottomAnchor(), -32),
        });

        dialog.dialogImageView = card.image;
        dialog.actualMessageText = card.message;
        dialog.disclaimerMessageText = card.disclaimer;
        dialog.okayButton = button;
        dialog.disclaimerMessageTextTopConstraint = card.disclaimerTop;
        dialog.okayButtonHeightConstraint = buttonHeight;
        dialog.setView(card.root);
        return std::vector<std::shared_ptr<kit::Responder>>{card.root};
    });
}

void SingleButtonDialogViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    required(actualMessageText, "actualMessageText")->setTextColor(Colors::darkKnight());
    required(disclaimerMessageText, "disclaimerMessageText")->setTextColor(Colors::darkKnight());
    auto button = required(okayButton, "okayButton");
    button->text->connect(stockdialog::buttonTitle("Okay"));
    button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    button->setAccessibilityIdentifier("Okay Button");
    button->updateTextFontAndAlignment();
}

void SingleButtonDialogViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    stockdialog::fitWrappedTexts(*view(), *required(actualMessageText, "actualMessageText"),
                                 *required(disclaimerMessageText, "disclaimerMessageText"));
}

void SingleButtonDialogViewController::hideDisclaimerMessageText()
{
    foundation::precondition(isViewLoaded(), "collapsing the disclaimer before the dialog's view has loaded");
    stockdialog::collapse(required(disclaimerMessageText, "disclaimerMessageText"),
                          *required(disclaimerMessageTextTopConstraint, "disclaimerMessageTextTopConstraint"));
}

} // namespace app
