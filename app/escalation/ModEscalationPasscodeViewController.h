#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class ModEscalationPasscodeViewModel;
class ModEscalationTextField;
class SpinnerButton;

// The moderator passcode entry: one field, the error text of the last failure and "START AS MODERATOR"
// (Return starts too). The field takes the focus each time the view appears. The container must be
// handed in before the view loads. Main thread only.
class ModEscalationPasscodeViewController final : public ContainerPassingViewController,
                                                  private kit::TextFieldDelegate {
public:
    static constexpr std::string_view NibName = "ModEscalationPasscodeViewController";
    // Registers the storyboard of this name (once).
    static void registerStoryboard();

    ModEscalationPasscodeViewController();
    ~ModEscalationPasscodeViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void startAsModerator();

    const std::shared_ptr<ModEscalationPasscodeViewModel>& model() const { return _model; }

    // Outlets.
    std::shared_ptr<ModEscalationTextField> passcodeField;
    std::shared_ptr<SpinnerButton> startButton;
    std::shared_ptr<kit::TextField> errorLabel;
    // The field's height, fixed at its first appearance.
    std::shared_ptr<kit::LayoutConstraint> passcodeFieldHeight;

private:
    void setUpPasscodeField();
    void controlTextDidChange(const foundation::Notification& notification) override;
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    std::shared_ptr<ModEscalationPasscodeViewModel> _model;
    talvo::Lifetime _lifetime;
};

} // namespace app
