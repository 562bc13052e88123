#pragma once

#include "app/joinui/SecondaryJoinModes.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}

namespace app {

class AbstractMeetingDetailViewModel;
class AnalyticsUtilProtocol;
class ComboButton;
class DynamicVisibilityStackView;
class RadiateAnimation;
class SecondaryJoinModeMenu;
class SimpleButton;

// The meeting panel's page of one meeting, in place of the list: the title (with NOW while an upcoming
// meeting runs), when, the meeting ID and the passcode, and for an upcoming meeting its moderator and
// attendees; the back button; the green join button with the menu of the other join modes, merged into
// one button while the account owner asks for it, and behind it a pulse while an upcoming meeting runs.
// Every join records the meeting's time zero first, with the start source of its calendar. Its creator
// sets `model` before the view loads. Main thread only.
class MeetingDetailViewController final : public kit::ViewController,
                                          public SecondaryJoinModesListItemDelegate {
public:
    static constexpr std::string_view StoryboardName = "MeetingDetailViewController";
    static void registerStoryboard();

    // Null: the application's container.
    explicit MeetingDetailViewController(std::shared_ptr<basecore::Container> container = nullptr);
    ~MeetingDetailViewController() override;

    std::shared_ptr<AbstractMeetingDetailViewModel> model;

    // Outlets.
    std::weak_ptr<SimpleButton> backButton;
    std::weak_ptr<DynamicVisibilityStackView> stackView;
    std::weak_ptr<ComboButton> joinButton;

    std::shared_ptr<RadiateAnimation> radiateAnimation;
    const std::shared_ptr<SecondaryJoinModeMenu> secondaryJoinModeMenu;

    void loadView() override;
    void viewDidLoad() override;

    void back();
    void joinClicked();
    void popoverButtonClicked();
    void selected(SecondaryJoinModes mode) override;

private:
    void setUpDetails();
    void setUpButtons();
    void setupJoinButton();
    void setUpRadiateAnimation();
    void unmergeJoinButtons();
    void join(ZelkJoinMode joinMode);

    std::shared_ptr<AnalyticsUtilProtocol> _analyticsUtil;
    talvo::Lifetime _lifetime;
};

} // namespace app
