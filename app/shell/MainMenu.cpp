#include "app/shell/MainMenu.h"

#include "app/shell/AppDelegate.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

namespace app {

namespace {

std::shared_ptr<kit::MenuItem> actionItem(const char* title, const char* comment, const char* action,
                                          int tag = 0, const char* keyEquivalent = "")
{
    auto item = std::make_shared<kit::MenuItem>(foundation::localized(title, comment),
                                                kit::MenuItem::Action(), keyEquivalent);
    item->setActionName(action);
    item->setTag(tag);
    return item;
}

std::shared_ptr<kit::MenuItem> submenuItem(const char* title, const char* comment,
                                           std::shared_ptr<kit::Menu> menu)
{
    auto item = std::make_shared<kit::MenuItem>(foundation::localized(title, comment));
    item->setSubmenu(std::move(menu));
    return item;
}

} // namespace

std::shared_ptr<kit::Menu> makeMainMenu()
{
    auto applicationMenu = std::make_shared<kit::Menu>("Corvana");
    applicationMenu->addItem(
        actionItem("Preferences...", "Application menu item", "menuPreferences:", 0, ","));
    applicationMenu->addItem(actionItem("Check for updates...", "Application menu item",
                                        "checkForUpdates:", AppDelegate::kCheckForUpdatesTag));
    applicationMenu->addItem(kit::MenuItem::separatorItem());
    applicationMenu->addItem(
        actionItem("Sign Out", "Application menu item", "menuSignOut:", AppDelegate::kSignOutTag));
    applicationMenu->addItem(kit::MenuItem::separatorItem());
    applicationMenu->addItem(std::make_shared<kit::MenuItem>(
        foundation::localized("Quit Corvana", "Application menu item"),
        [](kit::MenuItem&) { kit::Application::shared().terminate(); }, "q"));

    auto helpMenu = std::make_shared<kit::Menu>(foundation::localized("Help", "Main menu title"));
    helpMenu->addItem(actionItem("Report an Issue...", "Help menu item", "reportAnIssue:"));
    helpMenu->addItem(actionItem("Support Center", "Help menu item", "openSupportCenter:"));
    helpMenu->addItem(actionItem("Contact Us", "Help menu item", "contactUs:"));

    auto mainMenu = std::make_shared<kit::Menu>();
    mainMenu->addItem(submenuItem("Corvana", "Main menu title", applicationMenu));
    mainMenu->addItem(submenuItem("Help", "Main menu title", helpMenu));
    return mainMenu;
}

} // namespace app
