#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/ui/foundation/DialogViewController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/editing/TextView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace kit {
class Button;
class ImageView;
class TextField;
class View;
} // namespace kit

namespace app {

class FTUEManagerProtocol;
class OutOfMeetingMuteManagerProtocol;
class PreferencesDisplayManagerProtocol;
class SimpleButton;

// What the reminder says of the settings future meetings start with: the picture of the combination
// and its two lines, fixed when it is made. Closing it in any way marks the reminder's hint shown, which
// ends it (the dashboards dismiss it when the chain stops asking); "Preferences" opens the preferences
// window and records the click, and leaves it up. Main thread only.
class PreferenceReminderDialogViewModel final {
public:
    struct Services {
        std::shared_ptr<FTUEManagerProtocol> ftueManager;
        std::shared_ptr<PreferencesDisplayManagerProtocol> preferencesDisplayManager;
        std::shared_ptr<basecore::Analytics> analytics;
    };
    // The three services from `container`, where they must be registered.
    static Services servicesFrom(basecore::Container& container);

    PreferenceReminderDialogViewModel(Services services, bool videoMutePreference, bool audioMutePreference,
                                      AudioSelectionPreference audioSelectionPreference);

    static std::string imageForPreferences(bool videoMutePreference, bool audioMutePreference,
                                           AudioSelectionPreference audioSelectionPreference);
    static std::string videoPreferenceLabelFor(bool videoMutePreference);
    static std::string audioPreferenceLabelFor(bool audioMutePreference,
                                               AudioSelectionPreference audioSelectionPreference);

    const std::string& preferenceImageName() const { return _preferenceImageName; }
    const std::string& audioPreferenceString() const { return _audioPreferenceString; }
    const std::string& videoPreferenceString() const { return _videoPreferenceString; }

    void exitClicked();
    void gotItClicked();
    void underlayClicked();
    void preferencesLinkClicked();

private:
    Services _s;
    std::string _preferenceImageName;
    std::string _audioPreferenceString;
    std::string _videoPreferenceString;
};

// The reminder's prompt: centred, read-only text whose link the dialog handles; it scrolls only while
// `scrollEnabled` (the dialog turns that off).
class PreferenceReminderDialogTextView final : public kit::TextView {
public:
    PreferenceReminderDialogTextView();
    void scrollWheel(const kit::Event& event) override;
    bool scrollEnabled = true;
};

// The preference reminder the dashboards show once after a meeting with audio and video: the picture
// and lines of the saved video and audio settings (read once, when its view loads), the prompt with its
// "Preferences" link, a close cross (its image follows the pointer) and "Got it!". Services come from
// `container`, which must have them. Main thread only.
class PreferenceReminderDialogViewController final : public kit::ViewController,
                                                     public DialogContentController,
                                                     public kit::TextViewDelegate {
public:
    static constexpr std::string_view NibName = "PreferenceReminderDialogViewController";
    // The link's value; never opened, the dialog handles every click on it.
    static constexpr std::string_view kPreferencesLink = "corvana-preferences";

    explicit PreferenceReminderDialogViewController(std::shared_ptr<basecore::Container> container);
    ~PreferenceReminderDialogViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void underlayClicked() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    bool textViewClickedOnLink(kit::TextView& textView, const std::string& link, std::size_t index) override;

    void exitClicked();
    void gotItClicked();

    const std::shared_ptr<PreferenceReminderDialogViewModel>& model() const { return _model; }
    std::optional<bool> audioMutePreference() const { return _audioMutePreference; }
    std::optional<bool> videoMutePreference() const { return _videoMutePreference; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> videoPreferenceLabel;
    std::shared_ptr<kit::TextField> computerAudioPreferenceLabel;
    std::shared_ptr<kit::ImageView> videoAudioPreferenceImage;
    std::shared_ptr<kit::Button> exitButton;
    std::shared_ptr<SimpleButton> gotItButton;
    std::shared_ptr<kit::View> separatorPipeView;
    std::shared_ptr<kit::View> preferencesContainerView;
    std::shared_ptr<PreferenceReminderDialogTextView> preferencePromptTextView;

private:
    void setupUI();

    std::optional<bool> _audioMutePreference;
    std::optional<bool> _videoMutePreference;
    std::optional<AudioSelectionPreference> _audioSelectionPreference;
    std::shared_ptr<PreferenceReminderDialogViewModel> _model;
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> _outOfMeetingMuteManager;
    std::shared_ptr<AudioSelectionPreferenceManagerProtocol> _audioSelectionPreferenceManager;
};

} // namespace app
