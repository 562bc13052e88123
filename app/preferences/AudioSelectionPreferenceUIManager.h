#pragma once

#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class AudioSelectionPreferenceManagerProtocol;

// Asks for the audio-connection preference while it is `unasked` and no longer loading (while it loads,
// the owner may still set it); saving an answer ends the prompt. Keeps the owner's preference that
// replaced the user's own choice until the user acknowledges it; an override of `unasked` (the user had
// chosen nothing) is not worth a notice.
class AudioSelectionPreferenceUIManager final : public AudioSelectionPreferenceUIManagerProtocol {
public:
    explicit AudioSelectionPreferenceUIManager(
        const std::shared_ptr<AudioSelectionPreferenceManagerProtocol>& audioSelectionPreferenceManager);
    ~AudioSelectionPreferenceUIManager() override;

    std::shared_ptr<const talvo::Property<bool>> showPreferenceDialog() const override
    {
        return _showPreferenceDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> decidingWhetherToShowPreferenceDialog() const override
    {
        return _deciding;
    }
    std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>>
    unacknowledgedAppliedEnterprisePreference() const override;
    std::shared_ptr<const talvo::Property<bool>> showEnterprisePreferenceAppliedDialog() const override
    {
        return _showDialog;
    }
    void onClickSaveAndContinue(AudioSelectionPreference audioSelection) override;
    void acknowledgeEnterprisePreferenceAppliedDialog() override;

private:
    std::shared_ptr<AudioSelectionPreferenceManagerProtocol> _preferenceManager;
    std::shared_ptr<const talvo::Property<bool>> _didUserAnswer;
    std::shared_ptr<const talvo::Property<bool>> _deciding;
    std::shared_ptr<const talvo::Property<bool>> _showPreferenceDialog;
    std::shared_ptr<talvo::StoredProperty<std::optional<AudioSelectionPreference>>> _unacknowledged;
    std::shared_ptr<const talvo::Property<bool>> _showDialog;
    talvo::Lifetime _lifetime;
};

} // namespace app
