/*
 * Assembles the preferences window in code and registers it under a storyboard name. Registration
 * only stores a factory; the factory makes a window controller, and that controller's loader
 * builds the window and the tab host.
 */
#include "app/preferences/Preferences/PreferencesWindowStoryboard.h"

#include "app/preferences/Preferences/CalendarPreferencesViewController.h"
#include "app/preferences/Preferences/CalendarPreferencesViewModel.h"
#include "app/preferences/Preferences/DebugPreferencesViewController.h"
#include "app/preferences/Preferences/DevicePreferencesViewController.h"
#include "app/preferences/Preferences/GeneralPreferencesViewController.h"
#include "app/preferences/Preferences/PreferencesTabViewController.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {

// No label is set here: the tab host fills it in from its model in viewDidLoad().
std::shared_ptr<kit::TabViewItem> tab(std::shared_ptr<kit::ViewController> controller, const char* identifier,
                                      const char* image)
{
    auto item = kit::TabViewItem::make(std::move(controller));
    item->setIdentifier(identifier);
    item->setImage(kit::Image::named(image));
    return item;
}

// The three tab fields have to be filled before the host's view loads, as viewDidLoad() skips the
// label of a null tab. Items are added as General, Calendar, Devices, and the bar lays out its
// buttons in that order.
std::shared_ptr<PreferencesTabViewController> makeTabHost()
{
    auto host = std::make_shared<PreferencesTabViewController>();
    host->generalTabViewItem =
        tab(std::make_shared<GeneralPreferencesViewController>(), "general", "preferences_general");
    // appContainer() is read when the window loader runs, so the calendar services must be
    // available by then, not at storyboard registration.
    auto calendarModel = std::make_shared<CalendarPreferencesViewModel>(
        CalendarPreferencesViewModel::servicesFrom(*appContainer()));
    host->calendarTabViewItem = tab(std::make_shared<CalendarPreferencesViewController>(calendarModel),
                                    "calendar", "preferences_calendar");
    host->devicesTabViewItem =
        tab(std::make_shared<DevicePreferencesViewController>(), "devices", "preferences_devices");
    // Stored, not called: the debug page is created when addDebugTab() invokes it.
    host->makeDebugViewController = [] { return std::make_shared<DebugPreferencesViewController>(); };
    host->addTabViewItem(host->generalTabViewItem);
    host->addTabViewItem(host->calendarTabViewItem);
    host->addTabViewItem(host->devicesTabViewItem);
    return host;
}

std::shared_ptr<kit::Responder> makePreferencesWindowController(kit::Storyboard&)
{
    auto controller = std::make_shared<kit::WindowController>();
    controller->setWindowLoader([](kit::WindowController& windowController) {
        // The same 560 by 420 as the frame the tab host gives its root view.
        auto window = std::make_shared<kit::Window>(
            kit::Rect{{0, 0}, {560, 420}}, kit::WindowStyleMask::titled | kit::WindowStyleMask::closable);
        window->setTitle(foundation::localized("Preferences", "Preferences window title"));
        window->setReleasedWhenClosed(false);
        windowController.setWindow(window);
        windowController.setContentViewController(makeTabHost());
        // Centred last, so that a size change caused by the content is already taken into account.
        window->center();
    });
    return controller;
}

} // namespace

void registerPreferencesWindowStoryboard()
{
    if (kit::Storyboard::isRegistered(kPreferencesWindowStoryboardName))
        return;
    kit::Storyboard::registerStoryboard(kPreferencesWindowStoryboardName,
                                        {"window", {{"window", makePreferencesWindowController}}});
}

} // namespace app
