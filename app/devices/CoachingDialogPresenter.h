#pragma once

#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Container;
}
namespace kit {
class ViewController;
}

namespace app {

class MediaPermissionsDialogUIManagerProtocol;

// Presents the out-of-meeting coaching over a screen (the dashboards): the microphone variant for the
// microphone and the combined dialog, else the camera variant, while their flags say so. Owned by the
// presenting controller. Main thread only.
class CoachingDialogPresenter final {
public:
    CoachingDialogPresenter(std::weak_ptr<kit::ViewController> presenter,
                            std::shared_ptr<basecore::Container> container);
    ~CoachingDialogPresenter();

private:
    enum class Variant { none, microphone, camera };
    void show(Variant variant);

    std::weak_ptr<kit::ViewController> _presenter;
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _manager;
    Variant _shown = Variant::none;
    std::shared_ptr<kit::ViewController> _host;
    talvo::TalvoUpdater _updater;
};

} // namespace app
