/*
 * Derives two booleans from the join mode and the side panel's current tab, and registers one of
 * them with the capture manager. The settings controller reads `hideDeviceSettings` to lay out its
 * sections, while `selfViewContributor` goes to the capture manager from construction to
 * destruction.
 */
#include "app/callcontrols/Settings/InMeetingSettingsViewModel.h"

#include "app/services/SidePanelUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

InMeetingSettingsViewModel::InMeetingSettingsViewModel(const std::shared_ptr<basecore::Container>& container)
    : _captureActivationManager(container->resolveRequired<clientcore::CaptureActivationManagerProtocol>())
    , _sidePanelUIManager(container->resolveRequired<SidePanelUIManagerProtocol>())
    , _joinModeManager(container->resolveRequired<clientcore::JoinModeManagerProtocol>())
{
    // Both halves must hold: the settings tab with a mode that only sends audio gives false, and
    // so does a video mode while another tab is current.
    _selfViewContributor = talvo::derive(_sidePanelUIManager->currentTab(), _joinModeManager->joinMode(),
                                         [](SidePanelTab tab, const clientcore::JoinMode& mode) {
                                             return tab == SidePanelTab::settings &&
                                                    (mode.allowVideoSend() || mode.previewSend());
                                         });
    // Audio counts here but not above, so an audio-only mode still shows the device section.
    _hideDeviceSettings = talvo::derive(_joinModeManager->joinMode(), [](const clientcore::JoinMode& mode) {
        return !mode.allowVideoSend() && !mode.previewSend() && !mode.allowAudioSend();
    });
    _captureActivationManager->addContributor(_selfViewContributor);
    static const bool reflected = foundation::reflectClass(
        "InMeetingSettingsViewModel",
        foundation::StoredProperties<InMeetingSettingsViewModel>()
            .add("selfViewContributor", &InMeetingSettingsViewModel::_selfViewContributor)
            .add("hideDeviceSettings", &InMeetingSettingsViewModel::_hideDeviceSettings));
    (void)reflected;
}

InMeetingSettingsViewModel::~InMeetingSettingsViewModel()
{
    // Hands back the very pointer that was added, which is why the property is kept in a field.
    _captureActivationManager->removeContributor(_selfViewContributor);
}

} // namespace app
