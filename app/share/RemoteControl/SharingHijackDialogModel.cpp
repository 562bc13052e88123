/*
 * Derives the text of the take-over question from live meeting state and sends each answer to the
 * manager whose dialog flag is up when the button is clicked. Nothing here remembers which flow
 * opened the question: both answers read the flags afresh, so they stay right if the held action
 * changes or ends while the dialog shows.
 */
#include "app/share/RemoteControl/SharingHijackDialogModel.h"

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/share/RemoteControl/RDCDialogTexts.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Log.h"

namespace app {

using ParticipantPtr = std::shared_ptr<clientcore::Participant>;

SharingHijackDialogModel::SharingHijackDialogModel(basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
    , _contentReceiveUIManager(container.resolveRequired<ContentReceiveUIManagerProtocol>())
    , _rdcControllerUIManager(container.resolveRequired<RDCControllerUIManagerProtocol>())
    , _rdcBystanderManager(container.resolveRequired<clientcore::RDCBystanderManagerProtocol>())
{
    auto presenter = _contentReceiveUIManager->currentPresenter();
    // The presenter's name may arrive or change while the question is up.
    auto presenterName = talvo::MultilevelOptionalProperty<std::optional<std::string>>::create(
        presenter, [](const ParticipantPtr& participant) { return participant->name(); });
    // The lambda leaves the name argument unread. It is an input so that a changed name runs the
    // derivation again, while the text itself is built from the participant.
    _sharingDisclaimerDetails = talvo::derive(
        presenter, presenterName, _rdcBystanderManager->sessionActive(),
        [](const ParticipantPtr& presenter, const std::optional<std::optional<std::string>>&,
           bool controlSessionRunning) { return rdctexts::takeOver(presenter, controlSessionRunning); });
}

void SharingHijackDialogModel::cancelHijack()
{
    // The else-if lets one click answer at most one manager. With both flags up, only
    // cancelSelection runs and cancelRequest is not called.
    if (_contentShareUIManager->showContentShareHijackDialog()->value()) {
        _contentShareUIManager->cancelSelection();
    } else if (_rdcControllerUIManager->showRDCControllerHijackDialog()->value()) {
        _rdcControllerUIManager->cancelRequest();
    } else {
        LOG_INFO("Take-over: cancelled with nothing held (the other share ended meanwhile)");
    }
}

void SharingHijackDialogModel::continueHijack()
{
    // Keep the tests in the same order as in cancelHijack; otherwise, with both flags up, Cancel
    // and Continue would go to different managers.
    if (_contentShareUIManager->showContentShareHijackDialog()->value()) {
        _contentShareUIManager->continueSharingScreen();
    } else if (_rdcControllerUIManager->showRDCControllerHijackDialog()->value()) {
        _rdcControllerUIManager->continueRequestControl();
    } else {
        LOG_INFO("Take-over: confirmed with nothing held (the other share ended meanwhile)");
    }
}

} // namespace app
