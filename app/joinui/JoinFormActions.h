#pragma once

#include "app/joinui/SecondaryJoinModes.h"
#include "frameworks/clientcore/Enumerations.h"

#include <memory>
#include <string>

namespace kit {
class TextField;
class View;
class ViewController;
} // namespace kit

namespace app {

class AnalyticsUtilProtocol;
class ComboButton;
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

    const std::shared_ptr<SecondaryJoinModeMenu> _secondaryJoinModeMenu;
    std::shared_ptr<AnalyticsUtilProtocol> _analyticsUtil;
};

// A join refused for its passcode: `hint` says why, and the passcode field takes the focus with its text
// selected.
void askForPasscode(kit::View& form, kit::TextField& hint, QVXFancyTextField& passcodeField,
                    clientcore::MeetingJoinFailureReason reason);
// Shows `text` in `field` unless it shows it already (writing it again would move the caret).
void showTextUnlessShown(QVXFancyTextField& field, const std::string& text);

} // namespace app
