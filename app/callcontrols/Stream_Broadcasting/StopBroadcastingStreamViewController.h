#pragma once

#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingManagerProtocol.h"
#include "app/ui/controls/DualButtonDialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace kit {
class Image;
}

namespace app {

class StreamBroadcastingUIManagerProtocol;

// The stop-live-stream confirmation's text and picture, which follow the running broadcast, and its
// two answers.
class StopBroadcastingStreamViewModel final {
public:
    explicit StopBroadcastingStreamViewModel(const std::shared_ptr<basecore::Container>& container);

    // Empty while no broadcast runs.
    std::shared_ptr<const talvo::Property<std::string>> message() const { return _message; }
    // The destination's picture; none while no broadcast runs.
    std::shared_ptr<const talvo::Property<std::string>> iconName() const { return _iconName; }

    // Hides the confirmation first, then stops the broadcast.
    void onClickEndLiveStream();
    void onClickNotNow();

    static std::string messageFor(std::optional<BroadcastDestination> destination);
    static std::string iconNameFor(std::optional<BroadcastDestination> destination);

private:
    std::shared_ptr<StreamBroadcastingManagerProtocol> _streamBroadcastingManager;
    std::shared_ptr<StreamBroadcastingUIManagerProtocol> _streamBroadcastingUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _message;
    std::shared_ptr<const talvo::Property<std::string>> _iconName;
};

// "This will stop the live stream to …" with END LIVE STREAM and NOT NOW; a click on the dimmed area
// answers NOT NOW.
class StopBroadcastingStreamViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override;

    const std::shared_ptr<StopBroadcastingStreamViewModel>& model() const { return _model; }

private:
    std::shared_ptr<StopBroadcastingStreamViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
