#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/video/Video/InMeetingZivuvoVideoHelper.h"
#include "app/video/Video/TileRoom.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace basecore {
class Container;
}

namespace kit {
class LayoutConstraint;
class View;
} // namespace kit

namespace app {

class InMeetingLayoutUIManagerProtocol;
class MetadataLabels;
class VideoView;

// The current speaker large (position 0) with a row of up to five further participants (positions
// 1 to 5) that shows only in the continuous-presence layout, and only while its tiles have the room to
// show their pictures.
class InMeetingZivuvoActivePresenceViewModel final {
public:
    explicit InMeetingZivuvoActivePresenceViewModel(basecore::Container& container);

    void position(const std::shared_ptr<VideoView>& videoView, int position);

    // Six entries, index = position; a filmstrip tile shows only in continuous presence.
    const InMeetingZivuvoVideoHelper::Properties<bool>& videosVisible() const { return _videosVisible; }
    const InMeetingZivuvoVideoHelper& helper() const { return *_helper; }
    const std::shared_ptr<const talvo::Property<bool>>& videoMetadataVisible() const
    {
        return _videoMetadataVisible;
    }

private:
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutUIManager;
    std::shared_ptr<const talvo::Property<bool>> _videoMetadataVisible;
    std::shared_ptr<InMeetingZivuvoVideoHelper> _helper;
    InMeetingZivuvoVideoHelper::Properties<bool> _videosVisible;
};

class InMeetingZivuvoActivePresenceViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingZivuvoActivePresenceViewController";
    static constexpr std::string_view ClassName = "InMeetingZivuvoActivePresenceViewController";

    // What stands over the view's edges; set before the view loads. The row keeps to the lane before
    // the docked self view's corner and the trailing strip, its tiles narrower where the lane is short.
    void setTileRoom(TileRoomProperty room) { _tileRoom = std::move(room); }

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidLayout() override;

    const std::shared_ptr<VideoView>& activeSpeaker() const { return _activeSpeaker; }
    const std::array<std::shared_ptr<VideoView>, 5>& filmstrips() const { return _filmstrips; }
    const InMeetingZivuvoActivePresenceViewModel* model() const { return _model.get(); }

private:
    void updateLane();

    TileRoomProperty _tileRoom;
    std::unique_ptr<InMeetingZivuvoActivePresenceViewModel> _model;
    std::shared_ptr<kit::View> _selfViewCorner;
    std::shared_ptr<kit::View> _row;
    std::shared_ptr<kit::LayoutConstraint> _selfViewCornerHeight;
    std::shared_ptr<kit::LayoutConstraint> _selfViewCornerAspect;
    std::shared_ptr<kit::LayoutConstraint> _laneBeforeStrip;
    std::shared_ptr<kit::LayoutConstraint> _laneBeforeCorner;
    std::shared_ptr<VideoView> _activeSpeaker;
    std::array<std::shared_ptr<VideoView>, 5> _filmstrips;
    std::vector<std::shared_ptr<MetadataLabels>> _metadataLabelsContainers;
    std::shared_ptr<MetadataLabels> _activeSpeakerMetadataLabelsContainer;
    talvo::TalvoUpdater _updater;
};

} // namespace app
