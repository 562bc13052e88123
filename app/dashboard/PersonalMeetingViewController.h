#pragma once

#include "app/joinui/JoinFormActions.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class TextField;
}

namespace app {

class AnalyticsUtilProtocol;
class ComboButton;
class CopyPersonalMeetingButton;
class FTUEButton;
class PersonalMeetingViewModel;
class QVXBlurredGradientView;
class SecondaryJoinModeMenu;

// The signed-in user's personal-meeting card: "MY PERSONAL MEETING INFO", the copy pill with the
// room's meeting ID, and "START" with the menu of the other join modes (both halves open the menu when
// the account owner merges join buttons). Its services come from the app container, or from the one it
// is made with. Main thread only.
class PersonalMeetingViewController final : public kit::ViewController, public JoinFormActions {
public:
    static constexpr std::string_view NibName = "PersonalMeetingViewController";

    // Null: the application's container.
    explicit PersonalMeetingViewController(std::shared_ptr<basecore::Container> container = nullptr);
    ~PersonalMeetingViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void copyClicked();

    const std::shared_ptr<PersonalMeetingViewModel>& model() const { return _model; }

    // Outlets.
    std::shared_ptr<QVXBlurredGradientView> gradientView;
    std::shared_ptr<kit::TextField> headerLabel;
    std::shared_ptr<CopyPersonalMeetingButton> copyButton;
    std::shared_ptr<ComboButton> joinButton;
    // The card's hint, beside its header, and the start button's, beside that button.
    std::shared_ptr<FTUEButton> ftueButton;
    std::shared_ptr<FTUEButton> joinButtonFTUE;

private:
    void setupJoinButton();
    void unmergeJoinButtons() override;
    kit::ViewController& joinFormController() override { return *this; }
    ComboButton& joinFormButton() override { return *joinButton; }
    void joinMeeting(ZelkJoinMode joinMode) override;

    std::shared_ptr<PersonalMeetingViewModel> _model;
    talvo::Lifetime _lifetime;
};

} // namespace app
