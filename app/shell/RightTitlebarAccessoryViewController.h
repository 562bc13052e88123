#pragma once

#include "platform/kit/controllers/TitlebarAccessoryViewController.h"

#include <memory>

namespace app {

class HelpButton;

// The right title-bar accessory: the help button.
class RightTitlebarAccessoryViewController final : public kit::TitlebarAccessoryViewController {
public:
    // Outlet.
    std::weak_ptr<HelpButton> helpButton;
};

} // namespace app
