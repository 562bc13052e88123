/*
 * Keeps one status item and its menu in step with the session, the room ID, the meeting lists and
 * the branding. Creation resolves the services, constructs the object and only then builds the
 * menu, because the callbacks need weak pointers to an object that a shared pointer already owns.
 * Fixed entries stay in the menu and are hidden or retitled, while the two meeting sections are
 * thrown away and rebuilt on each change. Choosing a meeting goes through the launch manager; the
 * fixed entries open their URLs through the workspace.
 */
#include "menulet/Menulet.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/RecentMeeting.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "menulet/ContainerProvider.h"
#include "menulet/LaunchAppManager.h"
#include "menulet/TitleTruncation.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/URL.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/statusbar/StatusBar.h"

#include <algorithm>

namespace menulet {

namespace {

// A name that finds no image gives null, and the null is passed on to the caller.
std::shared_ptr<kit::Image> namedIcon(const char* name)
{
    auto image = kit::Image::named(name);
    if (image)
        image->setTemplate(true);
    return image;
}

// Looked up on first use and kept for the rest of the run, including a null result.
const std::shared_ptr<kit::Image>& defaultIcon()
{
    static const auto icon = namedIcon("menulet_icon");
    return icon;
}

const std::shared_ptr<kit::Image>& customBrandingIcon()
{
    static const auto icon = namedIcon("menulet_icon_blank");
    return icon;
}

// Fills the first "%@" only: "Start Personal Meeting (%@)" with "123" becomes "Start Personal
// Meeting (123)". A translation without the placeholder comes back unchanged, without the
// argument.
std::string withArgument(std::string format, const std::string& argument)
{
    if (const auto at = format.find("%@"); at != std::string::npos)
        format.replace(at, 2, argument);
    return format;
}

// An entry without an action, used for the line that heads the section of today's meetings.
std::shared_ptr<kit::MenuItem> disabledItem(const std::string& title)
{
    return std::make_shared<kit::MenuItem>(title);
}

} // namespace

std::shared_ptr<Menulet> Menulet::create(const ContainerProvider& provider)
{
    auto container = provider.container();
    foundation::precondition(container != nullptr, "Menulet: the application delegate has no container yet");
    auto& r = *container;
    auto launchAppManager = r.resolveRequired<LaunchAppManager>();
    auto upcoming = r.resolveRequired<common::UpcomingMeetingManagerProtocol>();
    auto recent = r.resolveRequired<common::RecentMeetingManagerProtocol>();
    auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
    auto roomManager = r.resolveRequired<basecore::RoomManagerProtocol>();
    auto branding = r.resolveRequired<common::CustomBrandingMonitorProtocol>();
    auto workspace = r.resolveRequired<common::WorkspaceProtocol>();
    auto menulet = std::make_shared<Menulet>(
        std::move(launchAppManager), std::move(upcoming), std::move(recent), std::move(userSession),
        std::move(roomManager), std::move(branding), std::move(workspace));
    // Cannot move into the constructor: until a shared pointer owns the object, weak_from_this()
    // gives an empty pointer, and every callback made from it would do nothing.
    menulet->build();
    return menulet;
}

Menulet::Menulet(std::shared_ptr<LaunchAppManager> launchAppManager,
                 std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager,
                 std::shared_ptr<common::RecentMeetingManagerProtocol> recentMeetingManager,
                 std::shared_ptr<basecore::UserSessionProtocol> userSession,
                 std::shared_ptr<basecore::RoomManagerProtocol> roomManager,
                 std::shared_ptr<common::CustomBrandingMonitorProtocol> customBrandingMonitor,
                 std::shared_ptr<common::WorkspaceProtocol> workspace)
    : _launchAppManager(std::move(launchAppManager))
    , _upcomingMeetingManager(std::move(upcomingMeetingManager))
    , _recentMeetingManager(std::move(recentMeetingManager))
    , _userSession(std::move(userSession))
    , _roomManager(std::move(roomManager))
    , _customBrandingMonitor(std::move(customBrandingMonitor))
    , _workspace(std::move(workspace))
{
    // For the session, the signed-in property must exist, but its value is not looked at: a
    // signed-out user passes, and the menu then starts in its signed-out form.
    foundation::precondition(_launchAppManager && _upcomingMeetingManager && _recentMeetingManager &&
                                 _userSession && _userSession->signedIn() && _roomManager &&
                                 _customBrandingMonitor && _workspace,
                             "Menulet: every service is required");
}

Menulet::~Menulet()
{
    // The item is null when build() never ran, for example on an object made directly through the
    // constructor.
    if (_statusItem)
        kit::StatusBar::system().removeStatusItem(_statusItem);
}

// Also sets the width of the menu, since its length becomes the budget for meeting titles. Without
// a room ID the placeholder is filled with nothing, which leaves empty parentheses in the English
// text.
std::string Menulet::personalMeetingTitle() const
{
    const auto& id = _roomManager->meetingID()->value();
    return withArgument(foundation::localized("Start Personal Meeting (%@)", "meeting id in parentheses"),
                        id ? basecore::meetingIDFormat(*id) : std::string());
}

// A text that does not parse as a URL is passed over silently, and the result of opening is
// dropped.
void Menulet::open(const char* url)
{
    if (auto parsed = foundation::URL::fromString(url))
        (void)_workspace->openOwnURL(*parsed);
}

// The action keeps the bare `url` pointer, so the text must outlive the item; the callers pass the
// class's string constants, which live as long as the program. The menulet is held weakly because
// it owns the status item that holds the menu, and a strong pointer would close a cycle.
std::shared_ptr<kit::MenuItem> Menulet::actionItem(const std::string& title, const char* url)
{
    std::weak_ptr<Menulet> weak = weak_from_this();
    return std::make_shared<kit::MenuItem>(title, [weak, url](kit::MenuItem&) {
        if (auto self = weak.lock())
            self->open(url);
    });
}

// With `show` true the item is visible while signed in, with false while signed out. The item is
// hidden when the two values differ: signed in (true) with `show` false hides "Sign In...". The
// callback is stored with the very property it reads, so it holds both the property and the item
// weakly.
std::shared_ptr<kit::MenuItem> Menulet::showWhenSignedIn(std::shared_ptr<kit::MenuItem> item, bool show)
{
    std::weak_ptr<kit::MenuItem> weakItem = item;
    std::weak_ptr<const talvo::Property<bool>> weakSignedIn = _userSession->signedIn();
    auto apply = [weakItem, weakSignedIn, show] {
        auto strongItem = weakItem.lock();
        auto signedIn = weakSignedIn.lock();
        if (strongItem && signedIn)
            strongItem->setHidden(signedIn->value() != show);
    };
    _userSession->signedIn()->onChange(_lifetime, apply);
    // Sets the state the item starts with, without waiting for a change of session.
    apply();
    return item;
}

// Runs once, from create(). Items are added from top to bottom, and the sections' first contents
// are made on the way, so the order of the statements is the order of the menu.
void Menulet::build()
{
    _statusItem = kit::StatusBar::system().statusItem(kit::kSquareStatusItemLength);
    foundation::precondition(_statusItem && _statusItem->button(), "Menulet: the status bar gave no item");
    _statusItem->button()->setImage(defaultIcon());

    auto menu = std::make_shared<kit::Menu>();
    const auto title = personalMeetingTitle();
    // Measured before either section is built, since both cut their titles to this length.
    _maxMenuletItemChar = static_cast<long>(foundation::Text::graphemeCount(title));
    menu->addItem(showWhenSignedIn(actionItem(title, kJoinMyMeetingURL), true));
    menu->addItem(showWhenSignedIn(actionItem(foundation::localized("Sign In..."), kSignInURL), false));
    menu->addItem(kit::MenuItem::separatorItem());
    // Three items have been added by now, so the index is 3. It is captured by the callbacks below
    // and never recomputed: an item later added or removed above this point would put today's
    // meetings in the wrong place. This is why the entries above are hidden and not taken out.
    const int insertionIndex = menu->numberOfItems();
    // Must come before the first update, which gets the menu from the status item and stops the
    // program when there is none.
    _statusItem->setMenu(menu);

    std::weak_ptr<Menulet> weak = weak_from_this();
    // The menu ends here for now, so the section goes at its end and the items added next land
    // below it. Later rebuilds insert at the same index and push those items down.
    updateUpcomingMeetingMenuItems(insertionIndex);
    _upcomingMeetingManager->meetings()->onChange(_lifetime, [weak, insertionIndex] {
        if (auto self = weak.lock())
            self->updateUpcomingMeetingMenuItems(insertionIndex);
    });

    menu->addItem(showWhenSignedIn(kit::MenuItem::separatorItem(), true));
    // The localized title doubles as a key: updateRecentMeetingMenuItems finds this item by the
    // same text, so the two must change together.
    auto recent = std::make_shared<kit::MenuItem>(foundation::localized("Recent Meetings"));
    recent->setSubmenu(std::make_shared<kit::Menu>());
    menu->addItem(showWhenSignedIn(recent, true));
    updateRecentMeetingMenuItems();
    _recentMeetingManager->recentMeetings()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateRecentMeetingMenuItems();
    });

    menu->addItem(kit::MenuItem::separatorItem());
    menu->addItem(actionItem(foundation::localized("Join by Meeting ID"), kJoinByMeetingIDURL));
    menu->addItem(kit::MenuItem::separatorItem());
    menu->addItem(actionItem(foundation::localized("Open Corvana"), kOpenCorvanaURL));
    menu->addItem(actionItem(foundation::localized("Open Corvana Preferences…"), kOpenSettingsURL));

    // A sign-in or sign-out rebuilds both sections as well: a list that did not change would otherwise
    // leave the sections as they were built for the other state (empty, or the previous user's).
    _userSession->signedIn()->onChange(_lifetime, [weak, insertionIndex] {
        if (auto self = weak.lock()) {
            self->updateUpcomingMeetingMenuItems(insertionIndex);
            self->updateRecentMeetingMenuItems();
        }
    });
    // A new room ID can change the title's length, so this callback renews the sections along with
    // the title.
    _updater.keepUpToDate({_roomManager->meetingID()}, [weak, insertionIndex] {
        if (auto self = weak.lock())
            self->updateMenulet(insertionIndex);
    });
    _updater.keepUpToDate({_customBrandingMonitor->customBrandingStatus()}, [weak] {
        if (auto self = weak.lock())
            self->updateCustomBranding();
    });
}

// The title and the budget come first, because both rebuilds read the budget.
void Menulet::updateMenulet(int meetingInsertionIndex)
{
    const auto title = personalMeetingTitle();
    _maxMenuletItemChar = static_cast<long>(foundation::Text::graphemeCount(title));
    // Item 0 is the personal meeting entry, which build() adds first and which keeps its place
    // while hidden.
    if (auto menu = _statusItem->menu(); menu && menu->numberOfItems() > 0)
        menu->item(0)->setTitle(title);
    updateUpcomingMeetingMenuItems(meetingInsertionIndex);
    updateRecentMeetingMenuItems();
}

// Only the status hasBranding selects the blank icon; every other value gives the default one.
void Menulet::updateCustomBranding()
{
    if (auto button = _statusItem->button())
        button->setImage(_customBrandingMonitor->customBrandingStatus()->value() ==
                                 common::CustomBrandingStatus::hasBranding
                             ? customBrandingIcon()
                             : defaultIcon());
}

// The time is never cut; the title alone gives way. With 36 characters allowed and the suffix "
// (09:30)", which takes 8, the title gets 36 - 2 - 8 = 26. A very small allowance makes the budget
// negative, which truncateTitle accepts.
std::string Menulet::meetingItemTitle(const common::UpcomingMeeting& meeting, long maxChars)
{
    foundation::DateFormatter formatter;
    formatter.setDateStyle(foundation::DateFormatter::Style::none);
    formatter.setTimeStyle(foundation::DateFormatter::Style::shortStyle);
    const auto suffix = " (" + formatter.string(foundation::Date::fromWallTime(meeting.startDate)) + ")";
    const long budget = maxChars - kCharactersRepresentedByCalendarIcon -
                        static_cast<long>(foundation::Text::graphemeCount(suffix));
    return truncateTitle(meeting.title, budget) + suffix;
}

// No time is shown here, so only the icon's room is taken off: 36 leaves 34 for the title.
std::string Menulet::recentMeetingItemTitle(const common::RecentMeeting& meeting, long maxChars)
{
    return truncateTitle(meeting.title, maxChars - kCharactersRepresentedByCalendarIcon);
}

// Takes out exactly the items it put in last time, remembered in _meetingMenuItems, then inserts a
// fresh set at the same place. It runs for a change of list, session or room ID.
void Menulet::updateUpcomingMeetingMenuItems(int meetingInsertionIndex)
{
    auto menu = _statusItem->menu();
    foundation::precondition(menu != nullptr, "Menulet: the status item has no menu");
    for (const auto& item : _meetingMenuItems)
        menu->removeItem(item);
    // Cleared before the signed-out return, so that a sign-out leaves the section empty and the
    // next run does not try to remove these items again.
    _meetingMenuItems.clear();
    if (!_userSession->signedIn()->value())
        return;

    // Only the start decides: a meeting that began yesterday and still runs is left out, and one
    // that started earlier today stays listed after it has ended.
    const auto calendar = foundation::Calendar::current();
    std::vector<common::UpcomingMeeting> today;
    for (const auto& meeting : _upcomingMeetingManager->meetings()->value())
        if (calendar.isDateInToday(foundation::Date::fromWallTime(meeting.startDate)))
            today.push_back(meeting);
    // Stable: meetings that start together keep the manager's order.
    std::stable_sort(today.begin(), today.end(),
                     [](const auto& a, const auto& b) { return a.startDate < b.startDate; });

    if (today.empty()) {
        _meetingMenuItems.push_back(disabledItem(foundation::localized("No Upcoming Meetings")));
    } else {
        _meetingMenuItems.push_back(disabledItem(foundation::localized("Today's Meetings")));
        std::weak_ptr<Menulet> weak = weak_from_this();
        for (const auto& meeting : today) {
            // The action holds its own copy of the meeting, so it still works after `today` and
            // the manager's list have changed.
            auto item = std::make_shared<kit::MenuItem>(meetingItemTitle(meeting, _maxMenuletItemChar),
                                                        [weak, meeting](kit::MenuItem&) {
                                                            if (auto self = weak.lock())
                                                                self->join(meeting);
                                                        });
            item->setImage(kit::Image::named("ic_menulet_calendar"));
            _meetingMenuItems.push_back(std::move(item));
        }
    }
    // The heading goes to the index itself and the meetings follow: with index 3 and two meetings
    // the places are 3, 4 and 5.
    for (std::size_t index = 0; index < _meetingMenuItems.size(); ++index)
        menu->insertItem(_meetingMenuItems[index], meetingInsertionIndex + static_cast<int>(index));
}

// Like the section for today, but the items live in a submenu of their own, so they can simply be
// appended and need no index.
void Menulet::updateRecentMeetingMenuItems()
{
    // Stays null when the menu or the item is not found; the entries are then still made and
    // remembered, but shown nowhere.
    std::shared_ptr<kit::Menu> submenu;
    if (auto menu = _statusItem->menu())
        if (auto item = menu->item(foundation::localized("Recent Meetings")))
            submenu = item->submenu();
    for (const auto& item : _recentMeetingMenuItems)
        if (submenu)
            submenu->removeItem(item);
    _recentMeetingMenuItems.clear();
    if (!_userSession->signedIn()->value())
        return;

    // Works on a copy, so sorting leaves the manager's list alone. The latest join comes first,
    // and equal times keep the manager's order.
    auto meetings = _recentMeetingManager->recentMeetings()->value();
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const auto& a, const auto& b) { return a.joinTime > b.joinTime; });
    std::weak_ptr<Menulet> weak = weak_from_this();
    for (const auto& meeting : meetings) {
        auto item = std::make_shared<kit::MenuItem>(recentMeetingItemTitle(meeting, _maxMenuletItemChar),
                                                    [weak, meeting](kit::MenuItem&) {
                                                        if (auto self = weak.lock())
                                                            self->join(meeting);
                                                    });
        item->setImage(kit::Image::named("ic_menulet_calendar"));
        _recentMeetingMenuItems.push_back(std::move(item));
    }
    if (submenu)
        for (const auto& item : _recentMeetingMenuItems)
            submenu->addItem(item);
}

// The first ID that is set wins: a meeting with both a Google and an Outlook ID is tagged
// "google". A meeting with none of the three counts as Corvana's own.
std::string Menulet::meetingSource(const common::UpcomingMeeting& meeting)
{
    if (meeting.googleID)
        return "google";
    if (meeting.outlookID)
        return "outlook";
    if (meeting.o365ID)
        return "o365";
    return "corvana";
}

void Menulet::join(const common::UpcomingMeeting& meeting)
{
    // An empty ID would give a join URL with an empty segment where the ID belongs.
    if (meeting.meetingID.empty()) {
        LOG_WARNING("A meeting without a meeting ID cannot be joined from the menu");
        return;
    }
    _launchAppManager->launchToMeetingById(meeting.title, meeting.meetingID, meeting.passcode,
                                           meeting.clusterWebURL, meetingSource(meeting));
}

void Menulet::join(const common::RecentMeeting& meeting)
{
    if (meeting.meetingID.empty()) {
        LOG_WARNING("A meeting without a meeting ID cannot be joined from the menu");
        return;
    }
    // The passcode is asked for when the entry is chosen, not when the menu is built.
    _launchAppManager->launchToMeetingById(meeting.title, meeting.meetingID,
                                           _recentMeetingManager->passcode(meeting), meeting.clusterWebURL,
                                           "recent");
}

} // namespace menulet
