#pragma once

#include "app/ui/controls/SingleButtonDialogViewController.h"

#include <functional>
#include <string>
#include <string_view>

namespace app {

// The reminder that the user joins meetings with the saved audio and video preferences: a message and
// one button, which closes it through `onDone`. Loads the stock one-button nib. Main thread only.
class PreferenceReminderDialogViewController final : public SingleButtonDialogViewController {
public:
    static constexpr std::string_view NibName = SingleButtonDialogViewController::NibName;
    explicit PreferenceReminderDialogViewController(std::string nibName = std::string(NibName));
    void viewDidLoad() override;

    std::function<void()> onDone;
};

} // namespace app
