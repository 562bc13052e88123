/*
 * Fills a single-button dialog with the reminder about saved audio and video preferences and
 * forwards its button to the onDone callback once the view has loaded.
 */
#include "app/dashboard/PreferenceReminderDialogViewController.h"

#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"

namespace app {

PreferenceReminderDialogViewController::PreferenceReminderDialogViewController(std::string nibName)
    : SingleButtonDialogViewController(std::move(nibName))
{
}

void PreferenceReminderDialogViewController::viewDidLoad()
{
    SingleButtonDialogViewController::viewDidLoad();
    // The outlets are held weakly, so they are locked once here and checked together before use; a
    // nib that lacks either one is a fatal error.
    auto button = okayButton.lock();
    auto message = actualMessageText.lock();
    if (!button || !message)
        foundation::fatalError("The preference reminder's nib left an outlet unset");
    message->setStringValue(foundation::localized(
        "Your meetings start with the audio and video preferences you saved. You can change them in "
        "Preferences at any time.",
        "preference reminder - message"));
    hideDisclaimerMessageText();
    std::weak_ptr<PreferenceReminderDialogViewController> weakSelf =
        std::static_pointer_cast<PreferenceReminderDialogViewController>(shared_from_this());
    // onDone is looked up at the click, so it may be set or replaced after loading; while it is
    // empty, a click does nothing. The weak pointer keeps the button's action from owning the
    // dialog.
    button->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock(); self && self->onDone)
            self->onDone();
    });
}

} // namespace app
