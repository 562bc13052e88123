/*
 * Registers a nib that is built in code, then styles the two buttons it wired once the view has
 * loaded. The constructor makes sure the registration exists. When the nib is instantiated for an
 * owner, the registered builder lays out the card, fills the owner's outlets and sets its view.
 * viewDidLoad and hideActualMessageText depend on those outlets, so neither can do its work before
 * the builder has run.
 */
#include "app/ui/controls/DualButtonDialogViewController.h"

#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/text/Font.h"

namespace app {

using stockdialog::required;

namespace {

void styleButton(SimpleButton& button, std::string_view english, std::string identifier)
{
    button.setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    button.paddingX = 10;
    button.updateTextFontAndAlignment();
    button.text->connect(stockdialog::buttonTitle(english));
    button.setAccessibilityIdentifier(std::move(identifier));
}

} // namespace

DualButtonDialogViewController::DualButtonDialogViewController(std::string nibName)
    : StockDialogViewController(std::move(nibName))
{
    // Only NibName is registered here; a different nibName passed to the constructor is handed to
    // the base and gets no registration from this call.
    registerNibIfNeeded();
}

void DualButtonDialogViewController::registerNibIfNeeded()
{
    const std::string name(NibName);
    // Each new dialog comes through here, so from the second one on the builder is already in
    // place and is kept.
    if (kit::Nib::isRegistered(name))
        return;
    // The builder outlives this call, so it captures its own copy of the name.
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& dialog = kit::Nib::ownerAs<DualButtonDialogViewController>(owner, name);
        auto card = stockdialog::makeCard(Colors::fiftyShadesDarker());
        // The secondary choice on the left, the primary on the right, side by side under the texts.
        auto grey = GreySubmitButton::create();
        auto blue = BlueSubmitButton::create();
        for (const auto& button :
             {std::static_pointer_cast<SimpleButton>(grey), std::static_pointer_cast<SimpleButton>(blue)}) {
            button->setTranslatesAutoresizingMaskIntoConstraints(false);
            card.root->addSubview(button);
            // These fix the distance from the disclaimer to the card's bottom edge at 24 + 40 + 32
            // = 96 points for both buttons.
            kit::LayoutConstraint::activate({
                button->topAnchor().constraint(card.disclaimer->bottomAnchor(), 24),
                button->heightAnchor().constraint(40),
                button->widthAnchor().constraintGreaterThanOrEqual(140),
                button->bottomAnchor().constraint(card.root->bottomAnchor(), -32),
            });
        }
        // Eight points on either side of the centre leave a gap of 16, so the pair spans at least
        // 140 + 16 + 140 = 296 points.
        kit::LayoutConstraint::activate({
            grey->trailingAnchor().constraint(card.root->centerXAnchor(), -8),
            blue->leadingAnchor().constraint(card.root->centerXAnchor(), 8),
        });

        dialog.connectCard(card);
        // The outlets are weak and the local pointers end with this function; the buttons live on
        // through the card's view, which they were added to above.
        dialog.blueSubmitButton = blue;
        dialog.graySubmitButton = grey;
        dialog.actualMessageTextTopConstraint = card.messageTop;
        dialog.setView(card.root);
        return std::vector<std::shared_ptr<kit::Responder>>{card.root};
    });
}

void DualButtonDialogViewController::viewDidLoad()
{
    StockDialogViewController::viewDidLoad();
    styleButton(*required(blueSubmitButton, "blueSubmitButton"), "Continue", "Continue Button");
    styleButton(*required(graySubmitButton, "graySubmitButton"), "Cancel", "Cancel Button");
    // The texts keep the interface file's colours; they must be there all the same.
    required(actualMessageText, "actualMessageText");
    required(disclaimerMessageText, "disclaimerMessageText");
}

void DualButtonDialogViewController::hideActualMessageText()
{
    foundation::precondition(isViewLoaded(), "collapsing the message before the dialog's view has loaded");
    stockdialog::collapse(required(actualMessageText, "actualMessageText"),
                          *required(actualMessageTextTopConstraint, "actualMessageTextTopConstraint"));
}

} // namespace app
