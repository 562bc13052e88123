/*
 * Turns the kept disconnect reason into what the screen displays, and takes the screen down again
 * after a timeout. The visibility flag and message both come from the disconnect reason UI
 * manager, and both the user's dismissal and the timed one end in that manager's `dismiss`.
 * Clearing the reason there lowers the flag, so the model never sets visibility itself.
 */
#include "app/dashboard/DisconnectReasonViewModel.h"

#include "app/dashboard/DisconnectReasonUIManager.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"

namespace app {

std::shared_ptr<DisconnectReasonViewModel> DisconnectReasonViewModel::create(basecore::Container& container)
{
    return create(container.resolveRequired<OutOfMeetingMuteManagerProtocol>(),
                  container.resolveRequired<DisconnectReasonUIManagerProtocol>());
}

std::shared_ptr<DisconnectReasonViewModel> DisconnectReasonViewModel::create(
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager,
    std::shared_ptr<DisconnectReasonUIManagerProtocol> disconnectReasonUIManager)
{
    auto model = std::make_shared<DisconnectReasonViewModel>(Token{}, std::move(muteManager),
                                                             std::move(disconnectReasonUIManager));
    std::weak_ptr<DisconnectReasonViewModel> weak = model;
    // Attached here and not in the constructor because the weak pointer needs an owned object. The
    // flag changes in both directions, and only a change to true starts a timer.
    model->_showDisconnectReasonView->onChange(model->_lifetime, [weak] {
        if (auto self = weak.lock(); self && self->_showDisconnectReasonView->value())
            self->scheduleDismissal();
    });
    return model;
}

DisconnectReasonViewModel::DisconnectReasonViewModel(
    Token, std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager,
    std::shared_ptr<DisconnectReasonUIManagerProtocol> disconnectReasonUIManager)
    : _muteManager(std::move(muteManager))
    , _disconnectReasonUIManager(std::move(disconnectReasonUIManager))
{
    _showDisconnectReasonView =
        talvo::PassThroughProperty<bool>::create(_disconnectReasonUIManager->showDisconnectReason());
    // The `app::` prefix is needed because the member function of the same name would otherwise
    // hide the free function inside this class.
    _disconnectReasonMessage = talvo::derive(_disconnectReasonUIManager->lastMeetingDisconnectReason(),
                                             [](const std::optional<clientcore::DisconnectReason>& reason) {
                                                 return app::disconnectReasonMessage(reason);
                                             });
    _videoMuted = talvo::PassThroughProperty<bool>::create(_muteManager->videoMuted());
    static const bool reflected = foundation::reflectClass(
        "DisconnectReasonViewModel",
        foundation::StoredProperties<DisconnectReasonViewModel>()
            .add("showDisconnectReasonView", &DisconnectReasonViewModel::_showDisconnectReasonView)
            .add("disconnectReasonMessage", &DisconnectReasonViewModel::_disconnectReasonMessage)
            .add("videoMuted", &DisconnectReasonViewModel::_videoMuted)
            .add("showing", &DisconnectReasonViewModel::_showing));
    (void)reflected;
}

void DisconnectReasonViewModel::dismissDisconnectReasonScreen()
{
    _disconnectReasonUIManager->dismiss();
}

void DisconnectReasonViewModel::scheduleDismissal()
{
    // Numbers each showing so that an old timer can recognize itself. Shown at 0 s as number 1,
    // dismissed at 3 s and shown again at 5 s as number 2, the first timer fires at 7 s, finds 2
    // instead of 1 and does nothing; the second dismisses at 12 s.
    const unsigned showing = ++_showing;
    std::weak_ptr<DisconnectReasonViewModel> weak = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(kDismissTimeout, [weak, showing] {
        auto self = weak.lock();
        // The visibility check covers a screen hidden before the timeout and not shown again,
        // where the number still matches but there is nothing to take down.
        if (self && self->_showing == showing && self->_showDisconnectReasonView->value())
            self->_disconnectReasonUIManager->dismiss();
    });
}

} // namespace app
