/*
 * Derives the display to use from the core's three shared-content properties, and is computed
 * again when one of them changes.
 */
#include "app/share/SharedContentScreen.h"

#include "app/share/Picker/ShareScreens.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/Screen.h"

namespace app {

std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>>
sharedContentScreen(const clientcore::ContentShareManagerProtocol& contentShareManager)
{
    return talvo::derive(
        contentShareManager.sharedScreen(), contentShareManager.sharedApp(),
        contentShareManager.sharedWindow(),
        [](const std::optional<clientcore::ShareableScreen>& screen,
           const std::shared_ptr<clientcore::ShareableApp>& sharedApp,
           const std::shared_ptr<clientcore::ShareableWindow>& window) -> std::shared_ptr<kit::Screen> {
            if (screen)
                return kitScreen(*screen);
            if (sharedApp)
                return kitScreen(sharedApp->screenInfo.screen);
            // A window without screen information gives null and does not fall through to the main
            // display, so followers can tell "sharing, display unknown" from "sharing nothing",
            // which gives the main display.
            if (window)
                return window->screenInfo ? kitScreen(window->screenInfo->screen) : nullptr;
            return kit::Screen::main();
        });
}

} // namespace app
