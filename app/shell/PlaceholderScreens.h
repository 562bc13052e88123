#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "platform/kit/controllers/ViewController.h"

#include <string>

// Stand-ins for the main window's screens whose subsystems are not in this build yet. Each is named
// for the screen that will take its place and shows that screen's name on a plain background; its
// subsystem replaces it in the main view's registration table (MainViewController.cpp) and in
// `MainViewChildIds`.
namespace app::placeholder {

// A screen that only says what will come.
class PlaceholderScreenViewController : public ContainerPassingViewController {
public:
    explicit PlaceholderScreenViewController(std::string caption);
    void loadView() override;
    const std::string& caption() const { return _caption; }

private:
    std::string _caption;
};

class SignInViewController final : public PlaceholderScreenViewController {
public:
    SignInViewController()
        : PlaceholderScreenViewController("Sign in")
    {
    }
};

class SignedOutDashboardViewController final : public PlaceholderScreenViewController {
public:
    SignedOutDashboardViewController()
        : PlaceholderScreenViewController("Dashboard")
    {
    }
};

class SignedInDashboardViewController final : public PlaceholderScreenViewController {
public:
    SignedInDashboardViewController()
        : PlaceholderScreenViewController("Your dashboard")
    {
    }
};

// The in-meeting root: handed the meeting's container before it is shown. Its one control leaves the
// meeting through the meeting core.
class InMeetingRootViewController final : public PlaceholderScreenViewController {
public:
    InMeetingRootViewController()
        : PlaceholderScreenViewController("In the meeting")
    {
    }
    void viewDidLoad() override;
    void leaveMeeting();
};

// Names the id of the in-meeting root, which is registered under the stage controller's class name.
class InMeetingViewController final {};

} // namespace app::placeholder
