/*
 * Connects the phone-audio feature to the rest of the app: it registers services in a container
 * and ties in-meeting dialog cases to the controllers that show them. Service registration only
 * stores factories, so an object is made when something resolves it; the eager function exists to
 * force that for the remembered phone choices. Registration must therefore come before the eager
 * call.
 */
#include "app/phoneaudio/PhoneAudioRegistrations.h"

#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"
#include "app/phoneaudio/PSTNDefaultsManager.h"
#include "app/phoneaudio/PSTNDialOutUIManager.h"
#include "app/phoneaudio/PSTNDial_Out_State_Dialogs/PSTNDialOutStateDialogs.h"
#include "app/phoneaudio/PhoneAudioDialogs.h"
#include "app/phoneaudio/RoomSystemAndSuccessDialogs.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"

namespace app {

void registerPhoneAudioServices(basecore::Container& container)
{
    basecore::addService<PSTNDefaultsManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return PSTNDefaultsManager::create(r.resolveRequired<basecore::UserDefaultsProtocol>(),
                                               r.resolveRequired<basecore::UserSessionProtocol>());
        });
}

void initEagerPhoneAudioObjects(basecore::Container& container)
{
    // The result is dropped on purpose: resolving is what creates the manager, and container scope
    // keeps the instance for later users. It needs registerPhoneAudioServices to have run on this
    // container.
    container.resolveRequired<PSTNDefaultsManagerProtocol>();
}

void registerPhoneAudioMeetingServices(basecore::Container& container)
{
    // The factory resolves both managers from the same container, so they must be available there
    // by the time this service is first resolved.
    basecore::addService<PSTNDialOutUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return PSTNDialOutUIManager::create(
                r.resolveRequired<clientcore::PairedConnectionManagerProtocol>(),
                r.resolveRequired<clientcore::ResiliencyManagerProtocol>());
        });
}

namespace {
template <typename Content> void presentFor(InMeetingDialog dialog)
{
    // The inner lambda builds a new controller whenever it is called, so no state carries over
    // from one showing to the next. Content needs a default constructor.
    InMeetingDialogPresenters::registerDialog(
        dialog, InMeetingDialogPresenters::presenting<Content>([] { return std::make_shared<Content>(); }));
}
} // namespace

void registerPhoneAudioInterfaceFiles()
{
    DialogViewController::registerStoryboardIfNeeded();
    presentFor<PSTNDialogViewController>(InMeetingDialog::phoneSelection);
    presentFor<PSTNDialOutCallingViewController>(InMeetingDialog::calling);
    presentFor<PSTNDialOutConnectingViewController>(InMeetingDialog::connecting);
    presentFor<PSTNDialOutDisconnectedViewController>(InMeetingDialog::disconnected);
    presentFor<AudioSelectionSuccessDialogViewController>(InMeetingDialog::connected);
    presentFor<JoinWithRoomSystemDialogViewController>(InMeetingDialog::joinWithRoomSystem);
}

} // namespace app
