#pragma once

#include "app/joinui/SecondaryJoinModes.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace talvo {
class Lifetime;
}
namespace kit {
class TextField;
class TextFieldDelegate;
class View;
class ViewController;
} // namespace kit

namespace app {

class AnalyticsUtilProtocol;
class ComboButton;
class JoinViewViewModel;
class QVXFancyTextField;
class SecondaryJoinModeMenu;

// What every control with a combo join button shares: its main half joins with the audio preference once
// the fields' last edits have reached the model, its arrow half opens the menu of the other join modes
// (recorded as a click on the join options), and a mode picked there closes the menu and joins in it.
// The controller that mixes it in says how it joins and sets the analytics helper as it loads. Main
// thread only.
class JoinFormActions : public SecondaryJoinModesListItemDelegate {
public:
    void joinClicked();
    void popoverButtonClicked();
    void selected(SecondaryJoinModes mode) override;

    const std::shared_ptr<SecondaryJoinModeMenu>& secondaryJoinModeMenu() const
    {
        return _secondaryJoinModeMenu;
    }

protected:
    JoinFormActions();
    ~JoinFormActions() override;

    // The controller whose window ends editing before a join, and its combo join button.
    virtual kit::ViewController& joinFormController() = 0;
    virtual ComboButton& joinFormButton() = 0;
    // Starts the join in `joinMode`.
    virtual void joinMeeting(ZelkJoinMode joinMode) = 0;

    // Once the button is loaded: its main half calls `joinClicked`, its arrow half `popoverButtonClicked`,
    // and `self` (this controller) becomes the delegate of the menu of other join modes.
    void connectJoinButtonActions(const std::shared_ptr<JoinFormActions>& self);
    // Follows the account owner's merge-join-buttons `setting` while `lifetime` lasts (`self` is this
    // controller): merged, the button is one pill and its menu offers every join mode; unmerged,
    // `unmergeJoinButtons`.
    void followMergeJoinButtons(const std::shared_ptr<JoinFormActions>& self,
                                const basecore::EventWithHistoryAndMetadata<bool>& setting,
                                talvo::Lifetime& lifetime);
    // The button in two halves again, the menu with the usual other join modes.
    virtual void unmergeJoinButtons();

    const std::shared_ptr<SecondaryJoinModeMenu> _secondaryJoinModeMenu;
    std::shared_ptr<AnalyticsUtilProtocol> _analyticsUtil;
};

// The join forms (the join-as-guest window's and the dashboard's card), on top of the combo button's
// actions: the button is enabled while the model allows a join (its dividing line dimmed while not) and
// Return presses it; the model's events put the focus in the meeting ID field or ask for the passcode;
// a join is recorded as the meeting's time zero and sent through the model. Main thread only.
class JoinForm : public JoinFormActions {
public:
    // ---- Outlets, made as the form loads its view ----
    std::shared_ptr<QVXFancyTextField> meetingIDField;
    std::shared_ptr<QVXFancyTextField> passcodeField;
    // Says why the passcode is wanted; hidden until a join is refused for it.
    std::shared_ptr<kit::TextField> passcodeHintLabel;
    std::shared_ptr<ComboButton> joinButton;

protected:
    // One text field of the form, and the one Tab goes on to (none: the field keeps it).
    struct Field {
        std::shared_ptr<QVXFancyTextField> field;
        std::string placeholder;
        const char* identifier;
        std::shared_ptr<QVXFancyTextField> next;
    };
    // Each field without its label, `delegate` its delegate, typed text and placeholder in the form's
    // font and `identifier` its accessibility identifier; `style` first dresses it as the form wants.
    static void setUpFields(std::span<const Field> fields, kit::TextFieldDelegate& delegate,
                            const std::function<void(QVXFancyTextField&)>& style = nullptr);

    // The form's model; valid once the view is loaded.
    virtual JoinViewViewModel& joinFormModel() = 0;
    ComboButton& joinFormButton() final { return *joinButton; }

    // Once the view is loaded, with `self` this controller; the subscriptions last as long as
    // `lifetime`. The model must offer the merge-join-buttons setting.
    void connectJoinForm(const std::shared_ptr<JoinForm>& self, talvo::Lifetime& lifetime);
    void joinMeeting(ZelkJoinMode joinMode) final;
};

// A join refused for its passcode: `hint` says why, and the passcode field takes the focus with its text
// selected.
void askForPasscode(kit::View& form, kit::TextField& hint, QVXFancyTextField& passcodeField,
                    clientcore::MeetingJoinFailureReason reason);
// Shows `text` in `field` unless it shows it already (writing it again would move the caret).
void showTextUnlessShown(QVXFancyTextField& field, const std::string& text);

} // namespace app
