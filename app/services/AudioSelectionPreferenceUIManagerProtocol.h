#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"

#include <memory>
#include <optional>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The account owner's audio preference that replaced one the user had chosen, until the user has
// acknowledged the notice of it. App scope; main thread only.
class AudioSelectionPreferenceUIManagerProtocol {
public:
    virtual ~AudioSelectionPreferenceUIManagerProtocol() = default;
    // None at first; the owner's new preference when it replaced one other than `unasked`.
    virtual std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>>
    unacknowledgedAppliedEnterprisePreference() const = 0;
    // True exactly while there is an unacknowledged applied preference.
    virtual std::shared_ptr<const talvo::Property<bool>> showEnterprisePreferenceAppliedDialog() const = 0;
    // Back to none.
    virtual void acknowledgeEnterprisePreferenceAppliedDialog() = 0;
};

} // namespace app
