#pragma once

#include "app/share/Picker/ScreenShareOverlays.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Container;
}
namespace kit {
class Screen;
class WindowController;
} // namespace kit

namespace app {

class ScreenShareBorderViewModel;

// The green band round the display that holds what this participant shares, click-through and left out
// of every screen picture. While the share flow confirms the choice, a panel in the middle says what is
// shared over a faint dim; when confirming ends the panel fades out over a second and the dim goes at
// once. The border follows the shared content from display to display, always framing the whole
// display; while the content's display is not known it stays where it is, and one made then starts on
// the main display. The message is the one of the moment the view loaded.
//
// The in-meeting root makes it with the meeting container, keeps the window controller that
// `createWindowWithController()` returns and closes it to remove the border. Main thread only.
class ScreenShareBorderController final : public ScreenShareCommonBaseController {
public:
    static constexpr double kFadeOutDuration = 1.0;

    explicit ScreenShareBorderController(const std::shared_ptr<basecore::Container>& container);
    ~ScreenShareBorderController() override;

    void viewDidLoad() override;
    std::shared_ptr<kit::WindowController> createWindowWithController() override;
    void updateMessageAndBackground();

    const std::shared_ptr<ScreenShareBorderViewModel>& model() const { return _model; }

private:
    explicit ScreenShareBorderController(std::shared_ptr<ScreenShareBorderViewModel> model);
    void updateWindowPosition();

    std::shared_ptr<ScreenShareBorderViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
