#pragma once

#include <memory>

namespace kit {
class Menu;
}

namespace app {

// The application's main menu. Its first item's submenu is the application menu, which holds the
// check-for-updates item (tag 301) and the sign-out item (tag 100); the items send the application
// delegate's menu actions, and the delegate validates them.
std::shared_ptr<kit::Menu> makeMainMenu();

} // namespace app
