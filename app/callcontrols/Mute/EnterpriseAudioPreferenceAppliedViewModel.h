#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace kit {
class Image;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class AudioSelectionPreferenceUIManagerProtocol;
class PreferencesDisplayManagerProtocol;

// The notice that the organisation applied an audio preference: the icon and name of the preference
// in force, following the unacknowledged applied preference. "Got it!" and a click beside the dialog
// acknowledge it; "Change preferences" opens the preferences and leaves the notice due. Main thread only.
class EnterpriseAudioPreferenceAppliedViewModel final {
public:
    // From the application's container.
    EnterpriseAudioPreferenceAppliedViewModel();
    // Both services must be registered in `container`.
    explicit EnterpriseAudioPreferenceAppliedViewModel(const std::shared_ptr<basecore::Container>& container);
    ~EnterpriseAudioPreferenceAppliedViewModel();

    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> connectionIcon() const
    {
        return _icon;
    }
    std::shared_ptr<const talvo::Property<std::string>> connectionText() const { return _text; }

    void changePreferencesClicked();
    void gotItClicked();
    void dialogUnderlayClicked();

private:
    std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> _audioSelectionPreferenceUIManager;
    std::shared_ptr<PreferencesDisplayManagerProtocol> _preferencesDisplayManager;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _icon;
    std::shared_ptr<const talvo::Property<std::string>> _text;
};

} // namespace app
