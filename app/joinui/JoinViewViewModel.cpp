/*
 * Holds what the user has entered for a join and turns it into a request to the join manager.
 * Values come from the stored defaults, the session's name and the setters, and go back to storage
 * when the join's callback runs. `_joinPending` ties the two ends together: it is set before the
 * request, cleared by the callback or a failure, and decides whether a failure concerns this
 * model. Subscriptions are made in `initialize` and not in the constructor, so instances must come
 * from a `create`.
 */
#include "app/joinui/JoinViewViewModel.h"

#include "app/join/MeetingStartSources.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ClusterSelectionUIManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/MeetingLinkParser.h"
#include "app/session/URLLaunchManager.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

#include <regex>

namespace app {

JoinViewViewModel::Services JoinViewViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    // The model uses these services without null checks, so each one is resolved as required.
    services.zelkMeetingJoinManager = container.resolveRequired<ZelkMeetingJoinManagerProtocol>();
    services.userDefaultsManager = container.resolveRequired<UserDefaultsManagerProtocol>();
    services.userSession = container.resolveRequired<basecore::UserSessionProtocol>();
    services.urlLaunchManager = container.resolveRequired<URLLaunchManagerProtocol>();
    services.meetingLinkParser = container.resolveRequired<MeetingLinkParserProtocol>();
    services.clusterSelectionUIManager = container.resolveRequired<ClusterSelectionUIManagerProtocol>();
    services.applicationState = container.resolveRequired<ApplicationStateProtocol>();
    services.featureManager = container.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>();
    services.meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    return services;
}

std::shared_ptr<JoinViewViewModel> JoinViewViewModel::create(Services services)
{
    auto model = std::make_shared<JoinViewViewModel>(Token{}, std::move(services));
    // `weak_from_this` is empty until a shared pointer owns the object. Called from the
    // constructor, `initialize` would capture empty pointers and its callbacks would silently do
    // nothing.
    model->initialize();
    return model;
}

JoinViewViewModel::JoinViewViewModel(Token, Services services)
    : _services(std::move(services))
    , _meetingID(std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
    , _passcode(std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
{
    _clusterSelectionViewModel =
        ClusterSelectionViewModel::create(false, _services.userDefaultsManager->lastSelectedCluster());
    _name = std::make_shared<talvo::StoredProperty<std::string>>(_services.userSession->fullName()->value());
    // Keeps the address of the feature manager's own event, so that event has to stay in place for
    // as long as the model's users read it.
    _events.mergeJoinButtons =
        &_services.featureManager->featureEnabled(basecore::AppOwnerFeature::mergeJoinButtons);
    // The passcode plays no part, as a meeting may not need one. "123 456" with the name "Ann"
    // enables the button; "123 456" with an empty name does not.
    _joinButtonEnabled = talvo::DerivedProperty<bool>::create(
        _meetingID, _name, [](const std::optional<std::string>& meetingID, const std::string& name) {
            // A meeting ID of spaces alone would send an empty one: it does not count.
            return meetingID.has_value() && !basecore::removeWhitespacesAndNewlines(*meetingID).empty() &&
                   !name.empty();
        });
    _showClusterSelectionDropdown =
        talvo::PassThroughProperty<bool>::create(_services.clusterSelectionUIManager->clusterMenusVisible());
    static const bool reflected = foundation::reflectClass(
        "JoinViewViewModel",
        foundation::StoredProperties<JoinViewViewModel>()
            .add("meetingID", &JoinViewViewModel::_meetingID)
            .add("passcode", &JoinViewViewModel::_passcode)
            .add("name", &JoinViewViewModel::_name)
            .add("joinButtonEnabled", &JoinViewViewModel::_joinButtonEnabled)
            .add("showClusterSelectionDropdown", &JoinViewViewModel::_showClusterSelectionDropdown)
            .add("joinPending", &JoinViewViewModel::_joinPending));
    (void)reflected;
}

JoinViewViewModel::~JoinViewViewModel() = default;

void JoinViewViewModel::initialize()
{
    std::weak_ptr<JoinViewViewModel> weak = weak_from_this();
    auto displayName = _services.userSession->fullName();
    // A new session name replaces whatever the name property holds, typed text included.
    displayName->onChange(_lifetime, [weak, displayName] {
        if (auto self = weak.lock())
            self->_name->setValue(displayName->value());
    });
    // Passes the launch manager's request on as the model's own event, so the form has one event
    // to follow for focus.
    _services.urlLaunchManager->events().focusMeetingId.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->_events.focusMeetingId.trigger();
    });
    auto menusVisible = _services.clusterSelectionUIManager->clusterMenusVisible();
    menusVisible->onChange(_lifetime, [weak, menusVisible] {
        // A hidden cluster menu always means the production cluster.
        if (auto self = weak.lock(); self && !menusVisible->value())
            self->_clusterSelectionViewModel->selectCluster(
                basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    });
    // The failure event is not bound to a particular request, so `joinFailed` checks for itself
    // whether this model has a join under way.
    _services.meetingJoinManager->events().joinFailed.subscribe(
        _lifetime, [weak](const clientcore::MeetingJoinFailureReason& reason) {
            if (auto self = weak.lock())
                self->joinFailed(reason);
        });
    initializeFromUserDefaults();
}

void JoinViewViewModel::setMeetingID(const std::string& text)
{
    // The text is stored as typed first, and that stands when it is no link; the passcode and
    // cluster then stay as they were. For a link, the ID, passcode and cluster it carries replace
    // all three, so a passcode left from another meeting does not stay behind.
    _meetingID->setValue(text);
    auto link = _services.meetingLinkParser->parseMeetingLink(text);
    if (!link)
        return;
    _meetingID->setValue(link->meetingId);
    _passcode->setValue(link->passcode);
    _clusterSelectionViewModel->selectCluster(link->cluster);
}

void JoinViewViewModel::setPasscode(const std::string& text)
{
    _passcode->setValue(text);
    // Static, so the pattern is compiled once and not on every keystroke.
    static const std::regex whitespace("\\s");
    // The second value is the one that stays: "a b1" ends as "ab1". Observers may see the typed
    // text in between. Clearing the field stores an empty string, not an absent value.
    _passcode->setValue(std::regex_replace(text, whitespace, ""));
}

void JoinViewViewModel::setName(const std::string& text)
{
    _name->setValue(text);
}

void JoinViewViewModel::viewDidAppear()
{
    // Focus is not asked for while the application is shutting down.
    if (!_services.applicationState->terminating()->value())
        _events.focusMeetingId.trigger();
    // Each appearance starts from the session's name, so a name that was typed but never saved by
    // a join is dropped.
    _name->setValue(_services.userSession->fullName()->value());
}

void JoinViewViewModel::joinMeeting(ZelkJoinMode joinMode)
{
    // The cleaned ID is a local copy: "123 456" is sent as "123456", while the property, and so
    // the field and the saved value, keeps the spaces. An absent ID stays absent.
    std::optional<std::string> meetingID;
    if (_meetingID->value())
        meetingID = basecore::removeWhitespacesAndNewlines(*_meetingID->value());
    // The values are matched to the structure's members by position, so their order here must
    // follow its declaration.
    ZelkJoinInformation information{std::nullopt,
                                    std::move(meetingID),
                                    _passcode->value(),
                                    _name->value(),
                                    _clusterSelectionViewModel->getClusterForSelection(),
                                    joinMode,
                                    MeetingStartSources::meetingID(),
                                    std::nullopt};
    // Set before the call, because the manager may run the callback or report a failure during it.
    // Set afterwards, the flag would stay true with no join under way.
    _joinPending = true;
    std::weak_ptr<JoinViewViewModel> weak = weak_from_this();
    _services.zelkMeetingJoinManager->joinMeeting(std::move(information), [weak] {
        if (auto self = weak.lock()) {
            self->_joinPending = false;
            // Saves what the model holds when the callback runs, which may be some time after the
            // click.
            self->saveToUserDefaults();
        }
    });
    // A mode picked from the menu is an explicit choice and does not wait. The request has to be
    // handed over first, so that there is a join whose delay can be skipped.
    if (joinMode != ZelkJoinMode::useAudioPreference)
        _services.zelkMeetingJoinManager->skipJoinDelay();
}

void JoinViewViewModel::initializeFromUserDefaults()
{
    // Writes the properties directly and not through the setters, so the stored text is not parsed
    // as a link and the cluster selected in the constructor stays.
    _meetingID->setValue(_services.userDefaultsManager->lastEnteredMeetingID()->value());
    _passcode->setValue(_services.userDefaultsManager->lastEnteredPasscode()->value());
}

void JoinViewViewModel::saveToUserDefaults()
{
    // Absent values are stored as empty strings. Read back, an empty ID still leaves the join
    // button disabled.
    _services.userDefaultsManager->lastEnteredMeetingID()->setValue(_meetingID->value().value_or(""));
    _services.userDefaultsManager->lastEnteredPasscode()->setValue(_passcode->value().value_or(""));
    _services.userSession->storeDisplayName(_name->value());
    _clusterSelectionViewModel->persistCurrentlySelectedCluster();
}

void JoinViewViewModel::joinFailed(clientcore::MeetingJoinFailureReason reason)
{
    // Without a join of this model under way, the failure belongs to another one and must not move
    // the focus here.
    if (!_joinPending)
        return;
    // Cleared for every reason, so one join raises at most one passcode request. Joining again
    // sets the flag anew.
    _joinPending = false;
    if (reason == clientcore::MeetingJoinFailureReason::passcodeRequired ||
        reason == clientcore::MeetingJoinFailureReason::invalidPasscode)
        _events.passcodeNeeded.trigger(reason);
}

} // namespace app
