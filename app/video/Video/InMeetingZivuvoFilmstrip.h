/*
 * Declares a controller for a strip of five participant tiles and another for a single video view.
 * The strip's controller owns its view model, and the model holds the helper that maps tile
 * positions to streams. Both controllers build on ContainerPassingViewController and override the
 * same two hooks, one for the view and one for the work that needs the container.
 */
#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/video/Video/InMeetingZivuvoVideoHelper.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace basecore {
class Container;
}

namespace app {

class MetadataLabels;
class VideoView;

// A row of five participants (streams 1 to 5, never the speaker) beside content.
class InMeetingZivuvoFilmstripViewModel final {
public:
    explicit InMeetingZivuvoFilmstripViewModel(basecore::Container& container);
    void position(const std::shared_ptr<VideoView>& videoView, int position);
    const InMeetingZivuvoVideoHelper& helper() const { return *_helper; }
    const std::shared_ptr<const talvo::Property<bool>>& videoMetadataVisible() const
    {
        return _videoMetadataVisible;
    }

private:
    std::shared_ptr<const talvo::Property<bool>> _videoMetadataVisible;
    // Must be non-null before helper() is called, as that accessor dereferences it without a
    // check.
    std::shared_ptr<InMeetingZivuvoVideoHelper> _helper;
};

class InMeetingZivuvoFilmstripViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingZivuvoFilmstripViewController";

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    const std::array<std::shared_ptr<VideoView>, 5>& filmstrips() const { return _filmstrips; }

private:
    std::unique_ptr<InMeetingZivuvoFilmstripViewModel> _model;
    std::array<std::shared_ptr<VideoView>, 5> _filmstrips;
    std::vector<std::shared_ptr<MetadataLabels>> _metadataLabelsContainers;
    // Declared last, so it is destroyed first, while the model and the views above still exist.
    talvo::TalvoUpdater _updater;
};

// One view of the speaker's stream (stream 0) for screens without tiles; as a filmstrip the picture
// fills the view instead of fitting in it.
class InMeetingBasicVideoViewController final : public ContainerPassingViewController {
public:
    // Stores the flag and nothing more; the call itself does not touch a view that is already
    // loaded.
    void setFilmstrip(bool filmstrip) { _filmstrip = filmstrip; }
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    const std::shared_ptr<VideoView>& videoView() const { return _videoView; }

private:
    bool _filmstrip = false;
    std::shared_ptr<VideoView> _videoView;
};

} // namespace app
