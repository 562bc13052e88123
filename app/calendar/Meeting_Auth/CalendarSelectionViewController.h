#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class Button;
class ImageView;
} // namespace kit

namespace app {

class BlueSubmitButton;
class CalendarSelectionViewModel;
class InfoButton;
class SimpleButton;

// The calendar selection panel on the signed-in dashboard: "Which calendar do you use for your
// meetings?" with Google Calendar, Outlook and no calendar as radio buttons, "Continue" and "Remind me
// later". It is shown exactly while its model's `dialogIsVisible`, and each time that turns true it
// asks the model once to refresh the Office 365 eligibility; the Outlook choice, its logo's
// opacity and its info button follow the model. Made once from its storyboard `Storyboard`; main
// thread only.
class CalendarSelectionViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view Storyboard = "CalendarSelectionViewController";
    static void registerStoryboard();

    // The radio buttons' tags.
    static constexpr int kGoogleTag = 1;
    static constexpr int kOutlookTag = 2;
    static constexpr int kNoCalendarTag = 3;
    // The service of a radio button's tag; an unknown tag is logged and counts as no calendar.
    static common::CalendarService serviceForTag(int tag);

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<CalendarSelectionViewModel>& model() const { return _model; }
    void onSelectRadioButton(int tag);

    // ---- Outlets ----
    std::shared_ptr<kit::Button> googleRadioButton;
    std::shared_ptr<kit::Button> outlookRadioButton;
    std::shared_ptr<kit::Button> noCalendarRadioButton;
    std::shared_ptr<kit::ImageView> outlookLogoImageView;
    std::shared_ptr<InfoButton> outlookInfoButton;
    std::shared_ptr<BlueSubmitButton> okButton;
    std::shared_ptr<SimpleButton> cancelButton;

private:
    std::shared_ptr<CalendarSelectionViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
