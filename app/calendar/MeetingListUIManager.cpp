#include "app/calendar/MeetingListUIManager.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

std::shared_ptr<MeetingListUIManager>
MeetingListUIManager::create(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                             std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
{
    std::shared_ptr<MeetingListUIManager> manager(
        new MeetingListUIManager(std::move(userSession), std::move(defaults)));
    manager->start();
    return manager;
}

MeetingListUIManager::MeetingListUIManager(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                                           std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _userSession(std::move(userSession))
    , _defaults(std::move(defaults))
    , _selectedTab(std::make_shared<talvo::StoredProperty<MeetingListTab>>(MeetingListTab::Upcoming))
    , _selectedUpcomingMeeting(
          std::make_shared<talvo::StoredProperty<std::optional<common::UpcomingMeeting>>>(std::nullopt))
    , _selectedRecentMeeting(
          std::make_shared<talvo::StoredProperty<std::optional<common::RecentMeeting>>>(std::nullopt))
{
    if (!_userSession || !_userSession->signedIn())
        foundation::fatalError("MeetingListUIManager: the user session has no signed-in state");
    _isSignedIn = talvo::passThrough(_userSession->signedIn());
    static const bool reflected = foundation::reflectClass(
        "MeetingListUIManager",
        foundation::StoredProperties<MeetingListUIManager>()
            .add("selectedTab", &MeetingListUIManager::_selectedTab)
            .add("selectedUpcomingMeeting", &MeetingListUIManager::_selectedUpcomingMeeting)
            .add("selectedRecentMeeting", &MeetingListUIManager::_selectedRecentMeeting)
            .add("isSignedIn", &MeetingListUIManager::_isSignedIn));
    (void)reflected;
}

void MeetingListUIManager::start()
{
    std::weak_ptr<MeetingListUIManager> weakSelf = weak_from_this();
    auto signedIn = std::weak_ptr<const talvo::Property<bool>>(_isSignedIn);
    _isSignedIn->onChange(_lifetime, [weakSelf, signedIn] {
        auto self = weakSelf.lock();
        auto property = signedIn.lock();
        if (self && property)
            self->updateSelectedTabOnSignIn(property->value());
    });
    _isSignedIn->onChange(_lifetime, [weakSelf, signedIn] {
        auto self = weakSelf.lock();
        auto property = signedIn.lock();
        if (self && property)
            self->resetUIOnSignOut(property->value());
    });
    readSelectedTabFromUserDefaults();
}

void MeetingListUIManager::updateSelectedTabOnSignIn(bool signedIn)
{
    if (signedIn)
        setSelectedTab(MeetingListTab::Upcoming);
}

void MeetingListUIManager::resetUIOnSignOut(bool signedIn)
{
    if (signedIn)
        return;
    _selectedRecentMeeting->setValue(std::nullopt);
    _selectedUpcomingMeeting->setValue(std::nullopt);
}

void MeetingListUIManager::readSelectedTabFromUserDefaults()
{
    const auto stored = _defaults->string(meetingListTabUserDefaultKey).value_or(std::string());
    _selectedTab->setValue(kMeetingListTabs.fromRawValue(stored).value_or(MeetingListTab::Upcoming));
}

void MeetingListUIManager::setSelectedTab(MeetingListTab tab)
{
    _selectedTab->setValue(tab);
    _defaults->set(foundation::PropertyValue(std::string(kMeetingListTabs.rawValue(tab))),
                   meetingListTabUserDefaultKey);
}

void MeetingListUIManager::setSelectedUpcomingMeeting(std::optional<common::UpcomingMeeting> meeting)
{
    _selectedRecentMeeting->setValue(std::nullopt);
    _selectedUpcomingMeeting->setValue(std::move(meeting));
}

void MeetingListUIManager::setSelectedRecentMeeting(std::optional<common::RecentMeeting> meeting)
{
    _selectedUpcomingMeeting->setValue(std::nullopt);
    _selectedRecentMeeting->setValue(std::move(meeting));
}

} // namespace app
