#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"

#include <memory>
#include <optional>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Whether the user is to be asked once for the audio-connection preference, and the account owner's
// audio preference that replaced one the user had chosen, until the user has acknowledged the notice
// of it. App scope; main thread only.
class AudioSelectionPreferenceUIManagerProtocol {
public:
    virtual ~AudioSelectionPreferenceUIManagerProtocol() = default;
    // The preference is `unasked` and can no longer change without the user.
    virtual std::shared_ptr<const talvo::Property<bool>> showPreferenceDialog() const = 0;
    // The preference is `unasked` and may still change without the user (it is loading).
    virtual std::shared_ptr<const talvo::Property<bool>> decidingWhetherToShowPreferenceDialog() const = 0;
    // None at first; the owner's new preference when it replaced one other than `unasked`.
    virtual std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>>
    unacknowledgedAppliedEnterprisePreference() const = 0;
    // True exactly while there is an unacknowledged applied preference.
    virtual std::shared_ptr<const talvo::Property<bool>> showEnterprisePreferenceAppliedDialog() const = 0;
    // Saves the user's answer to the prompt.
    virtual void onClickSaveAndContinue(AudioSelectionPreference audioSelection) = 0;
    // Back to none.
    virtual void acknowledgeEnterprisePreferenceAppliedDialog() = 0;
};

} // namespace app
