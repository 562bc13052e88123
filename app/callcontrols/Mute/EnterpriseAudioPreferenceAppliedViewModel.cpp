/*
 * Turns the applied preference that the user has not yet acknowledged into an icon and a name, and
 * passes the dialog's clicks to two services. Both outputs derive from the same source property,
 * so they change together and cannot describe different preferences. The model keeps no preference
 * of its own: acknowledging goes to the UI manager, and the outputs then follow whatever its
 * property holds.
 */
#include "app/callcontrols/Mute/EnterpriseAudioPreferenceAppliedViewModel.h"

#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/PreferencesDisplayManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"

namespace app {

using Preference = std::optional<AudioSelectionPreference>;

EnterpriseAudioPreferenceAppliedViewModel::EnterpriseAudioPreferenceAppliedViewModel()
    : EnterpriseAudioPreferenceAppliedViewModel(appContainer())
{
}

// `container` is dereferenced at once and so must not be null; the controller falls back to the
// application's container before it gets here.
EnterpriseAudioPreferenceAppliedViewModel::EnterpriseAudioPreferenceAppliedViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _audioSelectionPreferenceUIManager(
          container->resolveRequired<AudioSelectionPreferenceUIManagerProtocol>())
    , _preferencesDisplayManager(container->resolveRequired<PreferencesDisplayManagerProtocol>())
{
    auto applied = _audioSelectionPreferenceUIManager->unacknowledgedAppliedEnterprisePreference();
    _icon = talvo::DerivedProperty<std::shared_ptr<kit::Image>>::createWithEquality(
        {}, applied, [](const Preference& preference) -> std::shared_ptr<kit::Image> {
            // Comparing an optional with a plain value is false when the optional is empty, so no
            // separate check is needed. An empty preference and `unasked` both fall through to the
            // null image.
            if (preference == AudioSelectionPreference::computer)
                return kit::Image::named("computer_audio_small");
            if (preference == AudioSelectionPreference::phone)
                return kit::Image::named("join_mode_phone");
            if (preference == AudioSelectionPreference::ask)
                return kit::Image::named("always_ask");
            return nullptr;
        });
    // Its cases must match those of `_icon`: `phone` gives "join_mode_phone" with "Phone audio",
    // and an empty preference gives no image with "None". A new preference has to be added to
    // both.
    _text = talvo::derive(applied, [](const Preference& preference) {
        if (preference == AudioSelectionPreference::computer)
            return foundation::localized("Computer audio", "Audio connection option - computer");
        if (preference == AudioSelectionPreference::phone)
            return foundation::localized("Phone audio", "Audio connection option - phone");
        if (preference == AudioSelectionPreference::ask)
            return foundation::localized("Always ask", "Audio connection option - ask every time");
        return foundation::localized("None", "Audio connection option - none");
    });
    static const bool reflected = foundation::reflectClass(
        "EnterpriseAudioPreferenceAppliedViewModel",
        foundation::StoredProperties<EnterpriseAudioPreferenceAppliedViewModel>().add(
            "text", &EnterpriseAudioPreferenceAppliedViewModel::_text));
    (void)reflected;
}

EnterpriseAudioPreferenceAppliedViewModel::~EnterpriseAudioPreferenceAppliedViewModel() = default;

void EnterpriseAudioPreferenceAppliedViewModel::changePreferencesClicked()
{
    // Does not acknowledge, so the pending preference, and with it the icon and text, stays as it
    // is.
    _preferencesDisplayManager->showPreferences();
}

void EnterpriseAudioPreferenceAppliedViewModel::gotItClicked()
{
    _audioSelectionPreferenceUIManager->acknowledgeEnterprisePreferenceAppliedDialog();
}

void EnterpriseAudioPreferenceAppliedViewModel::dialogUnderlayClicked()
{
    // Routed through the button's handler so that both ways of dismissing the notice stay alike.
    gotItClicked();
}

} // namespace app
