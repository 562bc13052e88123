/*
 * Draws its own row of tab buttons above the pages of a tab controller and keeps the two in step.
 * loadView() builds the bar, viewDidLoad() fills in labels and subscribes to the model, and adding
 * or removing a tab through addTab() or removeTab() ends in rebuildTabBar(), which recreates the
 * buttons. A click sets the selected index, and didSelect() sizes the page and updates the button
 * states. The B key runs the model's countdown, whose event comes back to addDebugTab().
 */
#include "app/preferences/Preferences/PreferencesTabViewController.h"

#include "app/preferences/Preferences/PreferencesTabViewModel.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/Box.h"

#include <algorithm>

namespace app {

namespace {
constexpr kit::CGFloat kTabButtonWidth = 78;
constexpr kit::CGFloat kTabBarMargin = 12;
} // namespace

PreferencesTabViewController::PreferencesTabViewController()
    : _model(std::make_shared<PreferencesTabViewModel>())
{
    setTabStyle(kit::TabStyle::toolbar);
    static const bool reflected = foundation::reflectClass(
        "PreferencesTabViewController", foundation::StoredProperties<PreferencesTabViewController>().add(
                                            "model", &PreferencesTabViewController::_model));
    (void)reflected;
}

PreferencesTabViewController::~PreferencesTabViewController() = default;

// The bar takes the top kTabBarHeight of the view: a height of 420 leaves 420 - 58 = 362 for the
// page. A view shorter than the bar gives 0 rather than a negative height.
kit::Rect PreferencesTabViewController::contentFrame()
{
    auto bounds = view()->bounds();
    bounds.size.height = std::max<kit::CGFloat>(0, bounds.size.height - kTabBarHeight);
    return bounds;
}

void PreferencesTabViewController::loadView()
{
    kit::TabViewController::loadView();
    auto& root = view();
    root->setFrame({{0, 0}, {560, 420}});
    root->setAccessibilityIdentifier("Preferences");
    // y runs upwards, so the bar starts at 420 - 58 = 362 and reaches the top edge; the flexible
    // bottom margin holds it there when the view's height changes. The separator at y 0 is
    // therefore the bar's lower edge.
    _tabBar = std::make_shared<kit::View>(kit::Rect{{0, root->bounds().size.height - kTabBarHeight},
                                                    {root->bounds().size.width, kTabBarHeight}});
    _tabBar->setAutoresizingMask(kit::viewWidthSizable | kit::viewMinYMargin);
    auto line = std::make_shared<kit::Box>(kit::Rect{{0, 0}, {root->bounds().size.width, 1}});
    line->setBoxType(kit::BoxType::separator);
    line->setAutoresizingMask(kit::viewWidthSizable);
    _tabBar->addSubview(line);
    root->addSubview(_tabBar);
    // A selection made before _tabBar existed left didSelect() early, so it is run again to size
    // the page under the bar.
    if (auto item = selectedTabViewItem())
        didSelect(*item);
}

void PreferencesTabViewController::viewDidLoad()
{
    kit::TabViewController::viewDidLoad();
    std::weak_ptr<PreferencesTabViewController> weakSelf =
        std::static_pointer_cast<PreferencesTabViewController>(shared_from_this());
    _model->events().addDebugTabItem.subscribeOnce(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->addDebugTab();
    });
    // Labels go in before the rebuild at the end, because a button takes its title from the label
    // when it is made and nothing here updates it afterwards.
    if (generalTabViewItem)
        generalTabViewItem->setLabel(_model->generalLabel());
    if (calendarTabViewItem)
        calendarTabViewItem->setLabel(_model->calendarLabel());
    if (devicesTabViewItem)
        devicesTabViewItem->setLabel(_model->devicesLabel());
    auto showCalendar = _model->showCalendarTab();
    _updater.keepUpToDate({showCalendar}, [weakSelf, showCalendar] {
        auto self = weakSelf.lock();
        if (!self || !self->calendarTabViewItem)
            return;
        if (showCalendar->value())
            self->addTab(self->calendarTabViewItem);
        else
            self->removeTab(self->calendarTabViewItem);
    });
    rebuildTabBar();
}

// B is consumed here and not passed to the base class; other keys go on to it. keyUp() mirrors
// this, so letting go of B stops the countdown.
void PreferencesTabViewController::keyDown(const kit::Event& event)
{
    if (event.keyCode() == kit::KeyCode::b) {
        _model->startTimerForShowingDebugMenu();
        return;
    }
    kit::TabViewController::keyDown(event);
}

void PreferencesTabViewController::keyUp(const kit::Event& event)
{
    if (event.keyCode() == kit::KeyCode::b) {
        _model->cancelTimerForShowingDebugMenu();
        return;
    }
    kit::TabViewController::keyUp(event);
}

void PreferencesTabViewController::didSelect(kit::TabViewItem& item)
{
    kit::TabViewController::didSelect(item);
    if (!isViewLoaded() || !_tabBar)
        return;
    if (auto& controller = item.viewController(); controller && controller->isViewLoaded())
        controller->view()->setFrame(contentFrame());
    // The states are set explicitly because a pushOnPushOff button flips its own state when
    // clicked; without this the previously selected tab would stay lit.
    const int selected = selectedTabViewItemIndex();
    for (std::size_t i = 0; i < _tabButtons.size(); ++i)
        _tabButtons[i]->setState(static_cast<int>(i) == selected ? kit::ControlStateValue::on
                                                                 : kit::ControlStateValue::off);
}

void PreferencesTabViewController::addTab(const std::shared_ptr<kit::TabViewItem>& item)
{
    addTabViewItem(item);
    rebuildTabBar();
}

void PreferencesTabViewController::removeTab(const std::shared_ptr<kit::TabViewItem>& item)
{
    removeTabViewItem(item);
    rebuildTabBar();
}

void PreferencesTabViewController::addDebugTab()
{
    if (!makeDebugViewController) {
        LOG_WARNING("No Debug tab in this window");
        return;
    }
    // The label, image and identifier are set before addTab(), since the rebuild it triggers reads
    // the label and image from the item.
    debugTab = kit::TabViewItem::make(makeDebugViewController());
    debugTab->setLabel(foundation::localized("Debug", "debug menu"));
    debugTab->setImage(kit::Image::named("preferences_debug"));
    debugTab->setIdentifier("debug");
    addTab(debugTab);
}

void PreferencesTabViewController::rebuildTabBar()
{
    if (!isViewLoaded() || !_tabBar)
        return;
    // The bar holds the buttons as subviews too, so clearing the vector alone would leave the old
    // ones on screen.
    for (auto& button : _tabButtons)
        button->removeFromSuperview();
    _tabButtons.clear();
    const auto& items = tabViewItems();
    std::weak_ptr<PreferencesTabViewController> weakSelf =
        std::static_pointer_cast<PreferencesTabViewController>(shared_from_this());
    kit::CGFloat x = kTabBarMargin;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // The item is captured instead of its index, because indices shift: Devices is at 2 with
        // Calendar before it and at 1 once Calendar is removed. The click looks up the current
        // position and does nothing if the item has gone.
        auto button = kit::Button::withTitle(item->label(), [weakSelf, item](kit::Control&) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            const auto& all = self->tabViewItems();
            auto found = std::find(all.begin(), all.end(), item);
            if (found != all.end())
                self->setSelectedTabViewItemIndex(static_cast<int>(found - all.begin()));
        });
        button->setButtonType(kit::ButtonType::pushOnPushOff);
        button->setBordered(false);
        button->setImage(item->image());
        button->setImagePosition(kit::ImagePosition::imageAbove);
        button->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
        button->setAccessibilityIdentifier(item->label() + " Tab");
        // Slots are 78 wide after a margin of 12, so the first three start at 12, 90 and 168. The
        // height is 58 - 8 = 50, with 4 left above and below.
        button->setFrame({{x, 4}, {kTabButtonWidth, kTabBarHeight - 8}});
        button->setAutoresizingMask(kit::viewMaxXMargin);
        button->setState(static_cast<int>(i) == selectedTabViewItemIndex() ? kit::ControlStateValue::on
                                                                           : kit::ControlStateValue::off);
        _tabBar->addSubview(button);
        _tabButtons.push_back(button);
        x += kTabButtonWidth;
    }
}

} // namespace app
