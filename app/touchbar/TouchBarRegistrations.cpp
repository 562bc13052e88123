/*
 * Connects the floating widget and the Touch Bar greeting to the program, through one container
 * registration and two interface file registrations.
 */
#include "app/touchbar/TouchBarRegistrations.h"

#include "app/touchbar/TouchBarConfettiView.h"
#include "app/touchbar/WidgetSelfViewUIManager.h"
#include "app/touchbar/WidgetViewController.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"

namespace app {

void registerTouchBarMeetingServices(basecore::Container& container)
{
    // The factory runs on first resolution, not here, so its four dependencies need to be
    // resolvable by then rather than before this call. Container scope makes later resolutions
    // share the same manager, and with it the same width and expansion state.
    container
        .registerWithReflection<WidgetSelfViewUIManagerProtocol>([](basecore::Resolver& r) {
            return std::make_shared<WidgetSelfViewUIManager>(
                r.resolveRequired<clientcore::JoinModeManagerProtocol>(),
                r.resolveRequired<clientcore::ContentShareManagerProtocol>(),
                r.resolveRequired<InMeetingLayoutUIManagerProtocol>(),
                r.resolveRequired<basecore::UserDefaultsProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
}

void registerTouchBarInterfaceFiles()
{
    WidgetViewController::registerStoryboard();
    TouchBarConfettiView::registerNib();
}

} // namespace app
