#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace basecore {
class Analytics;
}
namespace clientcore {
class GracefulDegradationManagerProtocol;
}

namespace app {

// Wants the audio-thread dialog from the meeting core's first report of a stuck audio thread until one
// of the dialog's actions; every report is recorded. Meeting scope; main thread only.
class AudioThreadDeadlockDialogUIManager final
    : public AudioThreadDeadlockDialogUIManagerProtocol,
      public std::enable_shared_from_this<AudioThreadDeadlockDialogUIManager> {
public:
    static std::shared_ptr<AudioThreadDeadlockDialogUIManager>
    create(std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> gracefulDegradationManager,
           std::shared_ptr<basecore::Analytics> analytics);

    std::shared_ptr<const talvo::Property<bool>> showAudioThreadDeadlockDialog() const override
    {
        return _show;
    }
    void dismissDialog() override { _show->setValue(false); }

private:
    AudioThreadDeadlockDialogUIManager(
        std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> manager,
        std::shared_ptr<basecore::Analytics> analytics);

    std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> _gracefulDegradationManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<talvo::StoredProperty<bool>> _show = std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::Lifetime _lifetime;
};

} // namespace app
