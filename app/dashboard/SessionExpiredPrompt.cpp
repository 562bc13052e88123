/*
 * Puts the session-expired sheet on a window while the shared flag is true and no sheet is up,
 * then passes its closing on through a callback.
 */
#include "app/dashboard/SessionExpiredPrompt.h"

#include "frameworks/talvo/Property.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"

namespace app {

SessionExpiredPrompt::SessionExpiredPrompt(std::shared_ptr<const talvo::Property<bool>> owed,
                                           std::function<void()> acknowledge)
    : _owed(std::move(owed))
    , _acknowledge(std::move(acknowledge))
{
}

void SessionExpiredPrompt::showIfOwed(kit::Window* window)
{
    if (!window || _alert || !_owed->value())
        return;
    _alert = std::make_shared<kit::Alert>();
    _alert->setMessageText(foundation::localized("Your session has expired. Please log in again."));
    std::weak_ptr<SessionExpiredPrompt> weakSelf = weak_from_this();
    _alert->beginSheetModal(*window, [weakSelf](kit::ModalResponse) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Cleared before the callback runs, so that a call to `showIfOwed` made during it is not
        // turned away on account of the closed sheet.
        self->_alert.reset();
        if (self->_acknowledge)
            self->_acknowledge();
    });
}

} // namespace app
