#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>
#include <string_view>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// How the user wants meeting audio connected; `unasked` until the user (or the account owner) chose.
enum class AudioSelectionPreference { computer, phone, ask, unasked };

inline constexpr foundation::EnumTable<AudioSelectionPreference, 4> kAudioSelectionPreferences{{{
    {AudioSelectionPreference::computer, "computer"},
    {AudioSelectionPreference::phone, "phone"},
    {AudioSelectionPreference::ask, "ask"},
    {AudioSelectionPreference::unasked, "unasked"},
}}};

inline std::string_view rawValue(AudioSelectionPreference preference)
{
    return kAudioSelectionPreferences.rawValue(preference);
}

struct AudioSelectionPreferenceChange {
    AudioSelectionPreference previous;
    AudioSelectionPreference current;
    bool operator==(const AudioSelectionPreferenceChange&) const = default;
};

class AudioSelectionPreferenceManagerEvents final {
public:
    // The account owner's preference replaced the user's.
    basecore::EventWithMetadata<AudioSelectionPreferenceChange> appliedEnterprisePreference;
};

// The saved audio-connection preference, which the account owner may override. App scope; main thread
// only.
class AudioSelectionPreferenceManagerProtocol {
public:
    virtual ~AudioSelectionPreferenceManagerProtocol() = default;
    // Notifies on every change.
    virtual std::shared_ptr<const talvo::Property<AudioSelectionPreference>>
    audioSelectionPreference() const = 0;
    // True while the preference may still change by itself (first launch wait, owner loading or
    // fetched).
    virtual std::shared_ptr<const talvo::Property<bool>> loading() const = 0;
    virtual const AudioSelectionPreferenceManagerEvents& events() const = 0;
    virtual void saveAudioSelectionPreference(AudioSelectionPreference preference) = 0;
};

} // namespace app
