#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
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
}

namespace app {

class MetadataLabels;
class VideoView;
class VideoViewLabels;

// A tile's size as a fraction of the gallery's size.
struct VideoFrameProportion {
    double width = 0;
    double height = 0;
    bool operator==(const VideoFrameProportion&) const = default;
};

// The tile size for `count` streams: the whole gallery for one, half for two to four, 0.33 otherwise.
VideoFrameProportion videoFrameProportion(int count);

// Up to nine participants as equal tiles in up to three rows of three (positions 1 to 9).
class InMeetingZivuvoConstantPresenceViewModel final {
public:
    explicit InMeetingZivuvoConstantPresenceViewModel(basecore::Container& container);

    void position(const std::shared_ptr<VideoView>& videoView, int position);

    const InMeetingZivuvoVideoHelper& helper() const { return *_helper; }
    // Nine entries; entry i is position i + 1.
    const InMeetingZivuvoVideoHelper::Properties<bool>& videosVisible() const
    {
        return _helper->videosVisible();
    }
    // A row has at least one visible tile.
    const std::array<std::shared_ptr<const talvo::Property<bool>>, 3>& rowsVisible() const
    {
        return _rowsVisible;
    }
    const std::shared_ptr<const talvo::Property<VideoFrameProportion>>& videoFrameProportion() const
    {
        return _videoFrameProportion;
    }
    const std::shared_ptr<const talvo::Property<bool>>& videoMetadataVisible() const
    {
        return _videoMetadataVisible;
    }

private:
    std::shared_ptr<const talvo::Property<bool>> _videoMetadataVisible;
    std::shared_ptr<InMeetingZivuvoVideoHelper> _helper;
    std::array<std::shared_ptr<const talvo::Property<bool>>, 3> _rowsVisible;
    std::shared_ptr<const talvo::Property<VideoFrameProportion>> _videoFrameProportion;
};

// A gallery tile: its video centred at 1 / 1.1 of the tile, or filling it when the gallery shows one
// tile.
class PaddedVideoView final : public kit::View {
public:
    static std::shared_ptr<PaddedVideoView> make();
    const std::shared_ptr<VideoView>& videoView() const { return _videoView; }
    const std::shared_ptr<VideoViewLabels>& labelViews() const { return _labelViews; }
    void setLabelViews(std::shared_ptr<VideoViewLabels> labels) { _labelViews = std::move(labels); }

    std::shared_ptr<kit::LayoutConstraint> horizontalConstraint;
    std::shared_ptr<kit::LayoutConstraint> verticalConstraint;
    std::shared_ptr<kit::LayoutConstraint> widthConstraintRelativeToVideoView;
    std::shared_ptr<kit::LayoutConstraint> heightConstraintRelativeToVideoView;

private:
    PaddedVideoView();
    void awake();
    std::shared_ptr<VideoView> _videoView;
    std::shared_ptr<VideoViewLabels> _labelViews;
};

// A stack of rows or tiles whose hidden members leave it; no spacing.
class ProportionalDynamicVisibilityStackView final : public DynamicVisibilityStackView {
public:
    ProportionalDynamicVisibilityStackView();
};

class InMeetingZivuvoConstantPresenceViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingZivuvoConstantPresenceViewController";
    static constexpr std::string_view ClassName = "InMeetingZivuvoConstantPresenceViewController";

    // What stands over the gallery's edges; set before the view loads. The tiles share the room left
    // above the docked self view's band and before the trailing strip. Without it they share it all.
    void setTileRoom(TileRoomProperty room) { _tileRoom = std::move(room); }

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::array<std::shared_ptr<PaddedVideoView>, 9>& videos() const { return _videos; }
    // The part of the view the tiles share.
    const std::shared_ptr<kit::View>& room() const { return _room; }
    const std::array<std::shared_ptr<ProportionalDynamicVisibilityStackView>, 3>& rowStacks() const
    {
        return _row;
    }
    const std::shared_ptr<ProportionalDynamicVisibilityStackView>& rows() const { return _rows; }
    const InMeetingZivuvoConstantPresenceViewModel* model() const { return _model.get(); }

private:
    void applyVideoViewsAndLabels();
    void updateAllVideoFramesConstraint();
    void updateRoom();

    TileRoomProperty _tileRoom;
    std::unique_ptr<InMeetingZivuvoConstantPresenceViewModel> _model;
    std::shared_ptr<kit::View> _room;
    std::shared_ptr<kit::LayoutConstraint> _roomHeight;
    std::shared_ptr<kit::LayoutConstraint> _roomTrailing;
    std::shared_ptr<ProportionalDynamicVisibilityStackView> _rows;
    std::array<std::shared_ptr<ProportionalDynamicVisibilityStackView>, 3> _row;
    std::array<std::shared_ptr<PaddedVideoView>, 9> _videos;
    std::vector<std::shared_ptr<MetadataLabels>> _metadataLabelsContainers;
    talvo::TalvoUpdater _updater;
};

} // namespace app
