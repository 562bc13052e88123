#pragma once

#include "app/joinui/JoinFormActions.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class AnalyticsUtilProtocol;
class ComboButton;
class JoinViewViewModel;
class QVXFancyTextField;
class SecondaryJoinModeMenu;

// The join-as-guest form: meeting ID, passcode and name fields and the combo join button whose main
// half joins with the audio preference and whose arrow half offers the other join modes. Pasting a
// meeting link fills the meeting ID and passcode at once. When a join it started is refused for its
// passcode it puts the focus in the passcode field and says why. Made from the storyboard
// `WindowStoryboard`; its container is the one it was handed, else the app container. Main thread only.
class JoinViewController final : public ContainerPassingViewController,
                                 public JoinForm,
                                 private kit::TextFieldDelegate {
public:
    static constexpr std::string_view WindowStoryboard = "JoinViewController";
    static void registerStoryboard();

    JoinViewController();
    ~JoinViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;

    const std::shared_ptr<JoinViewViewModel>& model() const { return _model; }

    // ---- Outlets (with the form's own) ----
    std::shared_ptr<QVXFancyTextField> nameField;

private:
    void setUpTextFields();
    void setupJoinButton();
    void updateTextFieldsFromModel();
    kit::ViewController& joinFormController() override { return *this; }
    JoinViewViewModel& joinFormModel() override;

    void controlTextDidChange(const foundation::Notification& notification) override;
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    std::shared_ptr<JoinViewViewModel> _model;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
