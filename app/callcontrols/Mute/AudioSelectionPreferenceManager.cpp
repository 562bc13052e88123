/*
 * Keeps the audio-connection preference in step with the user defaults and with the account
 * owner's attribute. `create` builds the manager and then calls `start`, which reads the stored
 * text and subscribes to owner changes. Each such change runs `appOwnerChanged`, whose answer goes
 * through `apply` to `saveAudioSelectionPreference`, which updates the property and the defaults
 * together. Overlapping fetches share three counters: `_fetchesStarted` and `_newestAnswered` sort
 * out late answers, and `_fetchesPending` decides when fetching ends.
 */
#include "app/callcontrols/Mute/AudioSelectionPreferenceManager.h"

#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/AppOwner.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyValue.h"

namespace app {

using common::CommonUserDefaultsKeys;

namespace {

// Turns the owner's attribute into a preference to impose. A missing attribute and `none` both
// give an empty result, which `apply` takes as nothing to impose, so the current preference
// stands.
std::optional<AudioSelectionPreference>
ownerPreference(const std::optional<basecore::AudioConnectionPreference>& value)
{
    if (!value)
        return std::nullopt;
    switch (*value) {
    case basecore::AudioConnectionPreference::none:
        return std::nullopt;
    case basecore::AudioConnectionPreference::ask:
        return AudioSelectionPreference::ask;
    case basecore::AudioConnectionPreference::computer:
        return AudioSelectionPreference::computer;
    case basecore::AudioConnectionPreference::phone:
        return AudioSelectionPreference::phone;
    }
    // Reached only by a value outside the enumerators; without it the function would run off its
    // end, which is undefined behaviour.
    return std::nullopt;
}

} // namespace

std::shared_ptr<AudioSelectionPreferenceManager> AudioSelectionPreferenceManager::create(
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager)
{
    // Plain `new`, because `std::make_shared` cannot reach the private constructor.
    auto manager = std::shared_ptr<AudioSelectionPreferenceManager>(new AudioSelectionPreferenceManager(
        std::move(appOwnerManager), std::move(userDefaults), std::move(firstTimeMeetingLaunchManager)));
    // Kept out of the constructor because `start` uses `weak_from_this`, which yields an empty
    // pointer until a shared_ptr owns the object.
    manager->start();
    return manager;
}

AudioSelectionPreferenceManager::AudioSelectionPreferenceManager(
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager)
    : _appOwnerManager(std::move(appOwnerManager))
    , _userDefaults(std::move(userDefaults))
    , _firstTimeMeetingLaunchManager(std::move(firstTimeMeetingLaunchManager))
    , _audioSelectionPreference(std::make_shared<talvo::StoredProperty<AudioSelectionPreference>>(
          AudioSelectionPreference::unasked))
    , _fetchingAttribute(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    if (!_appOwnerManager || !_userDefaults || !_firstTimeMeetingLaunchManager)
        foundation::fatalError("The audio-connection preference is missing one of its services");
    // The function-local static registers the class once per process, however many managers are
    // made.
    static const bool reflected = foundation::reflectClass(
        "AudioSelectionPreferenceManager",
        foundation::StoredProperties<AudioSelectionPreferenceManager>()
            .add("audioSelectionPreference", &AudioSelectionPreferenceManager::_audioSelectionPreference)
            .add("fetchingAttribute", &AudioSelectionPreferenceManager::_fetchingAttribute)
            .add("loading", &AudioSelectionPreferenceManager::_loading)
            .add("fetchesStarted", &AudioSelectionPreferenceManager::_fetchesStarted)
            .add("newestAnswered", &AudioSelectionPreferenceManager::_newestAnswered)
            .add("fetchesPending", &AudioSelectionPreferenceManager::_fetchesPending));
    (void)reflected;
}

void AudioSelectionPreferenceManager::start()
{
    const auto stored = _userDefaults->string(CommonUserDefaultsKeys::AudioSelection).value_or(std::string());
    // Set on the property directly and not through `saveAudioSelectionPreference`, so that reading
    // an unknown text does not overwrite it in the defaults. It also comes before the
    // subscription, so an owner change is compared with the stored choice.
    _audioSelectionPreference->setValue(
        kAudioSelectionPreferences.fromRawValue(stored).value_or(AudioSelectionPreference::unasked));
    // True while at least one source is busy: with no launch awaited and the owner loaded, a
    // running fetch alone still gives true.
    _loading = talvo::DerivedProperty<bool>::create(
        _firstTimeMeetingLaunchManager->waitingForFirstTimeMeetingLaunch(), _appOwnerManager->loading(),
        _fetchingAttribute,
        [](bool waiting, bool ownerLoading, bool fetching) { return waiting || ownerLoading || fetching; });
    // The handler holds the manager weakly; a strong pointer in a subscription tied to the
    // manager's own `_lifetime` could keep it alive for good.
    std::weak_ptr<AudioSelectionPreferenceManager> weakSelf = weak_from_this();
    _appOwnerManager->events().appOwnerEnterpriseChanged.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->appOwnerChanged();
    });
}

std::shared_ptr<const talvo::Property<AudioSelectionPreference>>
AudioSelectionPreferenceManager::audioSelectionPreference() const
{
    return _audioSelectionPreference;
}

// Used for the user's choice and for the owner's alike. It raises no event; `apply` does that
// itself.
void AudioSelectionPreferenceManager::saveAudioSelectionPreference(AudioSelectionPreference preference)
{
    _audioSelectionPreference->setValue(preference);
    _userDefaults->set(foundation::PropertyValue(std::string(rawValue(preference))),
                       CommonUserDefaultsKeys::AudioSelection);
}

void AudioSelectionPreferenceManager::appOwnerChanged()
{
    LOG_DEBUG("App owner changed, fetching audio preference attribute");
    // Fetches are numbered from 1, so the first answer always exceeds the initial
    // `_newestAnswered` of 0.
    const std::uint64_t generation = ++_fetchesStarted;
    // Counted before the request goes out, so that an answer arriving within the call would still
    // find its own fetch pending.
    ++_fetchesPending;
    _fetchingAttribute->setValue(true);
    std::weak_ptr<AudioSelectionPreferenceManager> weakSelf = weak_from_this();
    _appOwnerManager->requestAttributes(
        {basecore::AttributeName::audioConnectionPreference},
        [weakSelf, generation](const basecore::AttributeInfo& info) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // An answer to an older fetch than one already answered is stale: the owner changed since.
            if (generation > self->_newestAnswered) {
                // With fetches 1 and 2 running and 2 answering first, this becomes 2; when 1
                // answers later, 1 > 2 fails and its value is dropped, yet it still counts as
                // ended below.
                self->_newestAnswered = generation;
                self->apply(info);
            }
            // After `apply`, so that whoever waits for loading to end finds the new preference
            // already in place.
            self->fetchEnded();
        },
        [weakSelf](const std::optional<foundation::ErrorValue>&) {
            // A failed fetch leaves the preference as it is, but must still be counted off or
            // loading would never end.
            if (auto self = weakSelf.lock())
                self->fetchEnded();
        });
}

void AudioSelectionPreferenceManager::apply(const basecore::AttributeInfo& info)
{
    // Read before saving, since the event needs the value being replaced.
    const auto previous = _audioSelectionPreference->value();
    const auto applied = ownerPreference(info.audioConnectionPreference);
    // With `ask` current, an owner's `ask` ends here without a write or an event, while `phone` is
    // saved and announced as `ask` to `phone`.
    if (!applied || *applied == previous)
        return;
    LOG_DEBUG("Applying app owner audio preference attribute {}",
              info.audioConnectionPreference ? std::string(basecore::kAudioConnectionPreferences.rawValue(
                                                   *info.audioConnectionPreference))
                                             : std::string("nil"));
    saveAudioSelectionPreference(*applied);
    _events.appliedEnterprisePreference.trigger({previous, *applied});
}

void AudioSelectionPreferenceManager::fetchEnded()
{
    // Keeps the count from going negative, which would make the test for zero below miss.
    if (_fetchesPending > 0)
        --_fetchesPending;
    // Overlapping fetches: the preference is still loading until the last of them has answered.
    if (_fetchesPending == 0)
        _fetchingAttribute->setValue(false);
}

} // namespace app
