#pragma once

#include "app/calendar/Meeting_Auth/CalendarDialogModels.h"
#include "app/calendar/Meeting_Auth/CalendarDialogViewController.h"

#include <memory>

namespace app {

// The calendar cards of the signed-in dashboard, one per calendar dialog but the Outlook permission
// coaching (OutlookPermissionDialogViewController.h), all on the common card's nib.
// Each fills the card in `viewDidLoad()` and passes its buttons to its model; the success and network
// error cards have none.

// "Connected to calendar!" under a green check mark.
class GoogleCalendarSuccessViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;
};

// The same card for an Office 365 connection (no flow of the dashboard shows it yet).
class O365CalendarSuccessViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;
};

// The network was not there when the Office 365 path needed the service.
class O365NetworkErrorViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;
};

class GoogleCalendarFailureViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<GoogleCalendarFailureViewModel> _model;
};

class O365CalendarFailureViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<O365CalendarFailureViewModel> _model;
};

class OutlookLaunchPromptViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<OutlookLaunchPromptViewModel> _model;
};

class CalendarReenableAdviceViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<CalendarReenableAdviceViewModel> _model;
};

// The Office 365 connection was lost.
class O365DisconnectedDialogViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<O365ReconnectViewModel> _model;
};

// An Outlook user is asked to move to Office 365.
class O365MigrationFromOutlookViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<O365ReconnectViewModel> _model;
};

class O365CalendarAddPitchInViewController final : public CalendarDialogViewController {
public:
    using CalendarDialogViewController::CalendarDialogViewController;
    void viewDidLoad() override;

private:
    std::shared_ptr<O365CalendarAddPitchInViewModel> _model;
};

} // namespace app
