#pragma once

#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class AudioSelectionPreferenceManagerProtocol;

// Keeps the owner's preference that replaced the user's own choice until the user acknowledges it; an
// override of `unasked` (the user had chosen nothing) is not worth a notice.
class AudioSelectionPreferenceUIManager final : public AudioSelectionPreferenceUIManagerProtocol {
public:
    explicit AudioSelectionPreferenceUIManager(
        const std::shared_ptr<AudioSelectionPreferenceManagerProtocol>& audioSelectionPreferenceManager);
    ~AudioSelectionPreferenceUIManager() override;

    std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>>
    unacknowledgedAppliedEnterprisePreference() const override;
    std::shared_ptr<const talvo::Property<bool>> showEnterprisePreferenceAppliedDialog() const override
    {
        return _showDialog;
    }
    void acknowledgeEnterprisePreferenceAppliedDialog() override;

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<AudioSelectionPreference>>> _unacknowledged;
    std::shared_ptr<const talvo::Property<bool>> _showDialog;
    talvo::Lifetime _lifetime;
};

} // namespace app
