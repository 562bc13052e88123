/*
 * Turns the state of the audio preference manager into the flags that decide which dialog is
 * shown. Whether to prompt is derived from the manager's preference and loading properties, so it
 * follows them without being set here. The notice about an enterprise preference instead rests on
 * a stored value, filled by the manager's event and emptied by the user's acknowledgement.
 */
#include "app/preferences/AudioSelectionPreferenceUIManager.h"

#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

AudioSelectionPreferenceUIManager::AudioSelectionPreferenceUIManager(
    const std::shared_ptr<AudioSelectionPreferenceManagerProtocol>& audioSelectionPreferenceManager)
    : _preferenceManager(audioSelectionPreferenceManager)
    , _unacknowledged(
          std::make_shared<talvo::StoredProperty<std::optional<AudioSelectionPreference>>>(std::nullopt))
{
    // Has to come before the derivations, which dereference the manager at once.
    if (!audioSelectionPreferenceManager)
        foundation::fatalError("The audio-preference notice needs the audio-connection preference");
    _didUserAnswer = talvo::derive(
        audioSelectionPreferenceManager->audioSelectionPreference(),
        [](AudioSelectionPreference preference) { return preference != AudioSelectionPreference::unasked; });
    // For an unasked preference, loading gives deciding = true and no prompt; once loading ends,
    // deciding turns false and the prompt flag true. An answered preference makes both false,
    // whatever the loading state, so the two flags are never meant to be read as opposites.
    _deciding = talvo::derive(_didUserAnswer, audioSelectionPreferenceManager->loading(),
                              [](bool answered, bool loading) { return !answered && loading; });
    _showPreferenceDialog = talvo::derive(
        _didUserAnswer, _deciding, [](bool answered, bool deciding) { return !answered && !deciding; });
    _showDialog = talvo::derive(
        std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>>(_unacknowledged),
        [](const std::optional<AudioSelectionPreference>& value) { return value.has_value(); });
    // The subscription ends with this manager, which owns it.
    audioSelectionPreferenceManager->events().appliedEnterprisePreference.subscribe(
        _lifetime, [this](const AudioSelectionPreferenceChange& change) {
            // A change from phone to computer stores computer and raises the notice. A change from
            // unasked leaves the stored value as it was, and a second override before the
            // acknowledgement replaces the first.
            if (change.previous != AudioSelectionPreference::unasked)
                _unacknowledged->setValue(change.current);
        });
    static const bool reflected = foundation::reflectClass(
        "AudioSelectionPreferenceUIManager",
        foundation::StoredProperties<AudioSelectionPreferenceUIManager>()
            .add("didUserAnswer", &AudioSelectionPreferenceUIManager::_didUserAnswer)
            .add("deciding", &AudioSelectionPreferenceUIManager::_deciding)
            .add("showPreferenceDialog", &AudioSelectionPreferenceUIManager::_showPreferenceDialog)
            .add("unacknowledged", &AudioSelectionPreferenceUIManager::_unacknowledged)
            .add("showDialog", &AudioSelectionPreferenceUIManager::_showDialog));
    (void)reflected;
}

AudioSelectionPreferenceUIManager::~AudioSelectionPreferenceUIManager() = default;

std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>>
AudioSelectionPreferenceUIManager::unacknowledgedAppliedEnterprisePreference() const
{
    return _unacknowledged;
}

// Sets no flag here: the prompt flag turns false when the manager's preference property leaves
// unasked.
void AudioSelectionPreferenceUIManager::onClickSaveAndContinue(AudioSelectionPreference audioSelection)
{
    _preferenceManager->saveAudioSelectionPreference(audioSelection);
}

void AudioSelectionPreferenceUIManager::acknowledgeEnterprisePreferenceAppliedDialog()
{
    // Emptying the value turns the notice flag false through its derivation; repeating the call
    // changes nothing.
    _unacknowledged->setValue(std::nullopt);
}

} // namespace app
