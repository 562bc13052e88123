/*
 * Supplies a dialog card with a single button under its texts, built in code and registered as a
 * nib. The constructor makes sure the nib is registered; when the nib is loaded, its factory
 * builds the card and hands the views to the owning dialog's outlets. `viewDidLoad()` then styles
 * what those outlets point to, so it depends on the factory having filled them.
 */
#include "app/ui/controls/SingleButtonDialogViewController.h"

#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/text/Font.h"

namespace app {

using stockdialog::required;

SingleButtonDialogViewController::SingleButtonDialogViewController(std::string nibName)
    : StockDialogViewController(std::move(nibName))
{
    registerNibIfNeeded();
}

void SingleButtonDialogViewController::registerNibIfNeeded()
{
    const std::string name(NibName);
    // Registration is by name and shared by all dialogs of this kind, so later constructions stop
    // here.
    if (kit::Nib::isRegistered(name))
        return;
    // Captures just the name, not a dialog: one registered factory serves many dialogs and finds
    // the current one through `owner`.
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& dialog = kit::Nib::ownerAs<SingleButtonDialogViewController>(owner, name);
        auto card = stockdialog::makeCard(Colors::darkKnight());
        auto button = BlueSubmitButton::create();
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        card.root->addSubview(button);
        auto buttonHeight = button->heightAnchor().constraint(40);
        // Continues the card's vertical chain down to its bottom edge: 24 + 40 + 32 = 96 points
        // lie below the disclaimer. The button grows past 140 points if its title needs it.
        kit::LayoutConstraint::activate({
            button->topAnchor().constraint(card.disclaimer->bottomAnchor(), 24),
            button->centerXAnchor().constraint(card.root->centerXAnchor()),
            button->widthAnchor().constraintGreaterThanOrEqual(140),
            buttonHeight,
            button->bottomAnchor().constraint(card.root->bottomAnchor(), -32),
        });

        dialog.connectCard(card);
        // A weak outlet, so the button lives on through the card's view hierarchy.
        dialog.okayButton = button;
        dialog.okayButtonHeightConstraint = buttonHeight;
        dialog.setView(card.root);
        return std::vector<std::shared_ptr<kit::Responder>>{card.root};
    });
}

void SingleButtonDialogViewController::viewDidLoad()
{
    StockDialogViewController::viewDidLoad();
    required(actualMessageText, "actualMessageText")->setTextColor(Colors::darkKnight());
    required(disclaimerMessageText, "disclaimerMessageText")->setTextColor(Colors::darkKnight());
    auto button = required(okayButton, "okayButton");
    button->text->connect(stockdialog::buttonTitle("Okay"));
    button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    button->setAccessibilityIdentifier("Okay Button");
    button->updateTextFontAndAlignment();
}

} // namespace app
