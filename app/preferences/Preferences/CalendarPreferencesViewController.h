#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {
class Button;
class ImageView;
class TextField;
} // namespace kit

namespace app {

class CalendarPreferencesViewModel;
class InfoButton;
class SpinnerAnimation;

// The Calendar tab of the preferences window: the connected calendar as its title, a Connect/Disconnect
// button for Google Calendar and one for Outlook, the Outlook logo dimmed with an info button while
// Outlook cannot be used, and, while Outlook meetings are fetched, a spinner in place of the Outlook
// button (the two never show together; the spinner runs only then). It mirrors its model and forwards
// the two clicks. Button changes are applied on the next turn of the main queue. Main thread only.
class CalendarPreferencesViewController final : public kit::ViewController {
public:
    explicit CalendarPreferencesViewController(std::shared_ptr<CalendarPreferencesViewModel> model);
    ~CalendarPreferencesViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;

    void onClickGoogleCalendarButton();
    void onClickOutlookCalendarButton();

    const std::shared_ptr<CalendarPreferencesViewModel>& model() const { return _model; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> titleLabel;
    std::shared_ptr<SpinnerAnimation> outlookFetchingMeetingsSpinner;
    std::shared_ptr<kit::TextField> outlookFetchingMeetingsLabel;
    std::shared_ptr<kit::ImageView> outlookLogoImageView;
    std::shared_ptr<InfoButton> outlookInfoButton;
    std::shared_ptr<kit::Button> outlookConnectButton;
    std::shared_ptr<kit::Button> googleConnectButton;
    std::shared_ptr<kit::View> fetchingMeetingsContainer;

private:
    // Runs `apply` on the next turn of the main queue while this controller lives.
    void later(std::function<void(CalendarPreferencesViewController&)> apply);

    std::shared_ptr<CalendarPreferencesViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
