/*
 * Declares the side-by-side stage as a view model, which takes the meeting's video state from the
 * container, and a view controller that shows it. The controller owns the model and creates it
 * only once its container is set.
 */
#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace basecore {
// Forward declarations are enough here, as these types are used only through references and shared
// pointers.
class Container;
}

namespace clientcore {
class MeetingSessionProtocol;
class VideoAbsenceManagerProtocol;
} // namespace clientcore

namespace talvo {
template <typename T> class Property;
}

namespace app {

class VideoView;

class InMeetingFiftyFiftyViewModel final {
public:
    explicit InMeetingFiftyFiftyViewModel(basecore::Container& container);
    // The meeting shows tiled video (read once).
    bool useZivuvoViews() const { return _useZivuvoViews; }
    // Nobody sends video.
    const std::shared_ptr<const talvo::Property<bool>>& showNoVideo() const { return _showNoVideo; }

private:
    // The two services must stay declared above the values read from them: members are initialised
    // in declaration order.
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::VideoAbsenceManagerProtocol> _videoAbsenceManager;
    bool _useZivuvoViews = false;
    std::shared_ptr<const talvo::Property<bool>> _showNoVideo;
};

// People's video and the received content side by side, the video half covered while nobody sends
// video.
class InMeetingFiftyFiftyViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingFiftyFiftyViewController";
    // Registers once, however often called.
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    // The three container views are null until `loadView` has run; the video controller and
    // content view stay null until `containerSetAndViewDidLoad`.
    const std::shared_ptr<kit::View>& videoViewContainer() const { return _videoViewContainer; }
    const std::shared_ptr<kit::View>& noVideoView() const { return _noVideoView; }
    const std::shared_ptr<kit::View>& contentViewContainer() const { return _contentViewContainer; }
    const std::shared_ptr<kit::ViewController>& videoController() const { return _videoController; }
    const std::shared_ptr<VideoView>& contentView() const { return _contentView; }

private:
    // Meant to run once per controller: a second call would add another video child and content
    // view over the first.
    void addAppropriateVideoAndContentViews();

    std::unique_ptr<InMeetingFiftyFiftyViewModel> _model;
    std::shared_ptr<kit::View> _videoViewContainer;
    std::shared_ptr<kit::View> _noVideoView;
    std::shared_ptr<kit::View> _contentViewContainer;
    std::shared_ptr<kit::ViewController> _videoController;
    std::shared_ptr<VideoView> _contentView;
    // Declared last and so destroyed first, while the model and view pointers above still exist.
    talvo::TalvoUpdater _updater;
};

} // namespace app
