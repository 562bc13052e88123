#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/views/ImageView.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// The self view's network-quality icon. `networkLevel` picks the image (1 "badNetwork", 2 "okNetwork",
// 3 "goodNetwork", 4 and 5 "greatNetwork", no image for any other number) and an absent level keeps the
// image shown; while `networkLost` is true no image shows, and when it falls the current level's image
// comes back. Made with `create`. Main thread only.
class SelfViewAnimatedNetworkLevelView final : public kit::ImageView {
public:
    static std::shared_ptr<SelfViewAnimatedNetworkLevelView> create();
    using kit::ImageView::ImageView;

    const std::shared_ptr<talvo::ConnectableProperty<std::optional<int>>> networkLevel =
        std::make_shared<talvo::ConnectableProperty<std::optional<int>>>(std::nullopt);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> networkLost =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    // The name of the image on show; none while no image shows.
    const std::optional<std::string>& imageName() const { return _imageName; }

private:
    void update();

    // The image of the last level given, kept while the level is absent or the network is lost.
    std::optional<std::string> _levelImageName;
    std::optional<std::string> _imageName;
    talvo::TalvoUpdater _updater;
};

} // namespace app
