/*
 * Turns the state of the two content share managers into the values the border follows: whether a
 * choice is being confirmed, which screen holds the shared content, and what the message says. The
 * constructor wires everything up once; after that the properties derive from their sources, and
 * no method here has to be called to refresh them.
 */
#include "app/share/Border/ScreenShareBorderViewModel.h"

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/share/SharedContentScreen.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

ScreenShareBorderViewModel::ScreenShareBorderViewModel(basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
    , _contentShareManager(container.resolveRequired<clientcore::ContentShareManagerProtocol>())
{
    // True in the `confirming` state alone; every other selection state gives false.
    _confirmingScreen =
        talvo::derive(_contentShareUIManager->selectingState(),
                      [](ContentSelectionState state) { return state == ContentSelectionState::confirming; });
    _screen = sharedContentScreen(*_contentShareManager);
    _messageText =
        talvo::derive(_contentShareManager->isSharingApp(), _contentShareManager->isSharingWindow(),
                      [](bool app, bool window) {
                          // The order decides the text: with both flags true the app message wins,
                          // and the window message needs `app` false. With both false the screen
                          // message is used, even if nothing is being shared.
                          if (app)
                              return foundation::localized("You are sharing your app now",
                                                           "screen share - started sharing app");
                          if (window)
                              return foundation::localized("You are sharing your window now",
                                                           "screen share - started sharing window");
                          return foundation::localized("You are sharing your screen now",
                                                       "screen share - started sharing screen");
                      });
    // A function-local static, so the class is registered once, by the first model constructed,
    // and later ones skip it.
    static const bool reflected =
        foundation::reflectClass("ScreenShareBorderViewModel",
                                 foundation::StoredProperties<ScreenShareBorderViewModel>()
                                     .add("confirmingScreen", &ScreenShareBorderViewModel::_confirmingScreen)
                                     .add("messageText", &ScreenShareBorderViewModel::_messageText));
    (void)reflected;
}

} // namespace app
