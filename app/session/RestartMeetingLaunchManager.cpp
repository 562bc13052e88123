#include "app/session/RestartMeetingLaunchManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "app/session/LaunchURL.h"
#include "app/session/RejoinMeetingInfo.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <charconv>

namespace app {

namespace {

constexpr std::string_view kKey = UserDefaultsKeys::LaunchMeetingInfo;

// A decimal whole number within 64 bits, an optional sign first.
bool isWholeNumber(const std::string& text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    std::int64_t value = 0;
    const std::string_view signedText =
        text.front() == '+' ? std::string_view(text).substr(1) : std::string_view(text);
    const auto [end, error] =
        std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    return error == std::errc() && end == signedText.data() + signedText.size();
}

} // namespace

std::shared_ptr<RestartMeetingLaunchManager> RestartMeetingLaunchManager::create(
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
    std::shared_ptr<basecore::KeychainManager> keychain,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
    std::shared_ptr<ApplicationRestartProtocol> applicationState)
{
    foundation::precondition(defaults && keychain && meetingJoinManager && zelkMeetingJoinManager &&
                                 applicationState,
                             "RestartMeetingLaunchManager needs every one of its services");
    auto manager = std::shared_ptr<RestartMeetingLaunchManager>(new RestartMeetingLaunchManager(
        std::move(defaults), std::move(keychain), std::move(meetingJoinManager),
        std::move(zelkMeetingJoinManager), std::move(applicationState)));
    manager->subscribe();
    return manager;
}

RestartMeetingLaunchManager::RestartMeetingLaunchManager(
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
    std::shared_ptr<basecore::KeychainManager> keychain,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
    std::shared_ptr<ApplicationRestartProtocol> applicationState)
    : _defaults(std::move(defaults))
    , _keychain(std::move(keychain))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _zelkMeetingJoinManager(std::move(zelkMeetingJoinManager))
    , _applicationState(std::move(applicationState))
{
    static const bool reflected = foundation::reflectClass(
        "RestartMeetingLaunchManager", foundation::StoredProperties<RestartMeetingLaunchManager>().add(
                                           "joinInfo", &RestartMeetingLaunchManager::_joinInfo));
    (void)reflected;
}

void RestartMeetingLaunchManager::subscribe()
{
    std::weak_ptr<RestartMeetingLaunchManager> weakSelf = weak_from_this();
    _meetingJoinManager->events().beforeJoining.subscribe(
        _lifetime, [weakSelf](const clientcore::JoinInformation& info) {
            if (auto self = weakSelf.lock())
                self->_joinInfo = info;
        });
    std::weak_ptr<const talvo::Property<clientcore::MeetingState>> weakState =
        _meetingJoinManager->meetingState();
    _meetingJoinManager->meetingState()->onChange(_lifetime, [weakSelf, weakState] {
        auto self = weakSelf.lock();
        auto state = weakState.lock();
        if (self && state && state->value() == clientcore::MeetingState::idle)
            self->_joinInfo.reset();
    });
}

std::string RestartMeetingLaunchManager::joinModeText(clientcore::ClientJoinMode mode)
{
    switch (mode) {
    case clientcore::ClientJoinMode::computer:
        return "computer";
    case clientcore::ClientJoinMode::phone:
        return "phone";
    case clientcore::ClientJoinMode::screenShareOnly:
        return "screenShareOnly";
    case clientcore::ClientJoinMode::roomSystem:
        return "roomSystem";
    case clientcore::ClientJoinMode::undetermined:
        break;
    }
    return "undetermined";
}

void RestartMeetingLaunchManager::restartIntoMeeting()
{
    if (!_joinInfo) {
        LOG_WARNING("Couldn't restart app, there is no meeting join information");
        return;
    }
    RejoinMeetingInfo record;
    record.meetingID = _joinInfo->meetingID;
    if (_joinInfo->cluster)
        record.cluster = _joinInfo->cluster->webURL().absoluteString();
    record.joinMode = joinModeText(_joinInfo->clientJoinMode);
    record.name = _joinInfo->name;

    const auto item = passcodeKeychainItem();
    std::optional<foundation::ErrorValue> keychainError;
    if (_joinInfo->passcode && !_joinInfo->passcode->empty())
        keychainError = _keychain->savePassword(item, *_joinInfo->passcode);
    else
        keychainError = _keychain->deletePassword(item);
    if (keychainError)
        LOG_WARNING("Couldn't keep the meeting passcode in the keychain for the restart: {}",
                    keychainError->localizedDescription());

    _defaults->set(foundation::PropertyValue(record.jsonText()), kKey);
    LOG_INFO("Restarting app into meeting ID: {}", _joinInfo->meetingID.value_or("?"));
    _applicationState->restartApplication();
}

bool RestartMeetingLaunchManager::shouldJoinMeeetingAfterRestart() const
{
    const auto text = _defaults->string(kKey);
    return text && !text->empty();
}

void RestartMeetingLaunchManager::forgetRecord()
{
    _defaults->removeObject(kKey);
    if (auto error = _keychain->deletePassword(passcodeKeychainItem()))
        LOG_WARNING("Couldn't remove the rejoin passcode from the keychain: {}",
                    error->localizedDescription());
}

void RestartMeetingLaunchManager::joinMeetingAfterRestart()
{
    const auto text = _defaults->string(kKey);
    const auto record = text ? RejoinMeetingInfo::fromJsonText(*text)
                             : foundation::JsonResult<RejoinMeetingInfo>(foundation::JsonError{});
    if (!record) {
        LOG_WARNING(
            "Couldn't launch into meeting, defaults value LaunchMeetingInfo is unrecognizeable as json");
        forgetRecord();
        return;
    }
    const auto& info = record.value();
    if (!info.meetingID || !isWholeNumber(*info.meetingID)) {
        LOG_WARNING("Couldn't launch into meeting, no meetingID");
        forgetRecord();
        return;
    }
    const auto clusterURL = info.cluster ? foundation::URL::fromString(*info.cluster) : std::nullopt;
    // The record is only a settings value: its cluster passes the check of a launched meeting's.
    if (clusterURL && !isAllowedMeetingApi(*clusterURL)) {
        LOG_WARNING("Couldn't launch into meeting, invalid cluster in meeting launch");
        forgetRecord();
        return;
    }
    auto cluster = clusterURL ? basecore::Cluster::withWebURL(*clusterURL)
                              : basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    const auto joinMode = (info.joinMode ? kZelkJoinModes.fromRawValue(*info.joinMode) : std::nullopt)
                              .value_or(ZelkJoinMode::useAudioPreference);

    std::optional<std::string> passcode = info.passcode;
    if (!passcode) {
        auto stored = _keychain->readPassword(passcodeKeychainItem());
        if (stored)
            passcode = stored.value();
        else
            LOG_WARNING("Couldn't read the rejoin passcode from the keychain: {}",
                        stored.error().localizedDescription());
    }

    LOG_INFO("Launching into meeting ID: {}", *info.meetingID);
    ZelkJoinInformation join{
        .meetingTitle = std::nullopt,
        .meetingID = *info.meetingID,
        .passcode = std::move(passcode),
        .name = info.name,
        .cluster = std::move(cluster),
        .joinMode = joinMode,
        .source = MeetingStartSources::restartIntoMeetingLaunch(),
        .meetingEnterpriseID = std::nullopt,
    };
    // The record goes before the join is handed over: a join flow that restarts again must not find it.
    forgetRecord();
    _zelkMeetingJoinManager->joinMeeting(std::move(join), [] {});
}

} // namespace app
