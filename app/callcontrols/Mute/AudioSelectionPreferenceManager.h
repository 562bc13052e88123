#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"

#include <cstdint>
#include <memory>

namespace basecore {
struct AttributeInfo;
class AppOwnerManagerProtocol;
class UserDefaultsProtocol;
} // namespace basecore
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class FirstTimeMeetingLaunchManagerProtocol;

// The user's audio-connection preference, stored under the common key "AudioSelection" (an unknown or
// missing text reads as `unasked`). Whenever the account owner changes, the owner's audio-connection
// attribute is fetched; one that names a preference different from the current one replaces it and is
// announced with the previous and the new value. Fetches may overlap: the preference stays loading
// until the last has answered, and an answer older than one already taken is dropped. Main thread only.
class AudioSelectionPreferenceManager final
    : public AudioSelectionPreferenceManagerProtocol,
      public std::enable_shared_from_this<AudioSelectionPreferenceManager> {
public:
    // Every service must be present; a missing one is a wiring fault.
    static std::shared_ptr<AudioSelectionPreferenceManager>
    create(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
           std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
           std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager);

    std::shared_ptr<const talvo::Property<AudioSelectionPreference>>
    audioSelectionPreference() const override;
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    const AudioSelectionPreferenceManagerEvents& events() const override { return _events; }
    void saveAudioSelectionPreference(AudioSelectionPreference preference) override;

private:
    AudioSelectionPreferenceManager(
        std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
        std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
        std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager);
    void start();
    void appOwnerChanged();
    void apply(const basecore::AttributeInfo& info);
    void fetchEnded();

    std::shared_ptr<basecore::AppOwnerManagerProtocol> _appOwnerManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> _firstTimeMeetingLaunchManager;
    std::shared_ptr<talvo::StoredProperty<AudioSelectionPreference>> _audioSelectionPreference;
    std::shared_ptr<talvo::StoredProperty<bool>> _fetchingAttribute;
    std::shared_ptr<const talvo::Property<bool>> _loading;
    AudioSelectionPreferenceManagerEvents _events;
    std::uint64_t _fetchesStarted = 0;
    std::uint64_t _newestAnswered = 0;
    int _fetchesPending = 0;
    talvo::Lifetime _lifetime;
};

} // namespace app
