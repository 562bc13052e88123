#include "app/video/Video/InMeetingZivuvoFilmstrip.h"

#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/StackView.h"

#include <cassert>

namespace app {

namespace {
namespace Metrics {
constexpr kit::CGFloat kWidth = 960;
constexpr kit::CGFloat kHeight = 120;
constexpr kit::CGFloat kSpacing = 8;
} // namespace Metrics
} // namespace

InMeetingZivuvoFilmstripViewModel::InMeetingZivuvoFilmstripViewModel(basecore::Container& container)
{
    auto debug = container.resolveRequired<clientcore::DebugPreferenceManagerProtocol>();
    _videoMetadataVisible = talvo::passThrough(debug->videoMetadataEnabled());
    _helper = InMeetingZivuvoVideoHelper::create(container, 1, 5, filmstripStreamIndex);
}

void InMeetingZivuvoFilmstripViewModel::position(const std::shared_ptr<VideoView>& videoView, int position)
{
    _helper->position(videoView, position);
}

void InMeetingZivuvoFilmstripViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::kWidth, Metrics::kHeight}});
    auto row = std::make_shared<kit::StackView>(kit::Rect::zero());
    row->setOrientation(kit::LayoutOrientation::horizontal);
    row->setSpacing(Metrics::kSpacing);
    row->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(row);
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        row->centerXAnchor().constraint(root->centerXAnchor()),
        row->topAnchor().constraint(root->topAnchor()),
        row->bottomAnchor().constraint(root->bottomAnchor()),
    };
    int position = 1;
    for (auto& tile : _filmstrips) {
        tile = VideoView::make();
        tile->setTranslatesAutoresizingMaskIntoConstraints(false);
        tile->setAccessibilityIdentifier("contentFilmstripVideo" + std::to_string(position++));
        row->addArrangedSubview(tile);
        constraints.push_back(tile->widthAnchor().constraint(tile->heightAnchor(), 16.0 / 9.0));
    }
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void InMeetingZivuvoFilmstripViewController::containerSetAndViewDidLoad()
{
    _model = std::make_unique<InMeetingZivuvoFilmstripViewModel>(*container());
    const auto& helper = _model->helper();
    for (std::size_t t = 0; t < _filmstrips.size(); ++t) {
        const auto& tile = _filmstrips[t];
        auto labels = tile->addLabels();
        auto metadata = tile->addMetadataLabels();
        _metadataLabelsContainers.push_back(metadata);
        metadata->resolution()->connect(helper.resolution()[t]);
        bindVisibility(_updater, metadata, _model->videoMetadataVisible());
        labels->name()->connect(helper.videosName()[t]);
        labels->muted()->connect(helper.videosMuted()[t]);
        labels->remoteMuted()->connect(helper.audiosRemoteMuted()[t]);
        labels->networkLevel()->connect(helper.videosNetworkLevel()[t]);
        _model->position(tile, static_cast<int>(t) + 1);
        bindVisibility(_updater, tile, helper.videosVisible()[t]);
        tile->layer()->setBackgroundColor(kit::Color(0, 0, 0, 0));
    }
}

void InMeetingBasicVideoViewController::loadView()
{
    _videoView = VideoView::make({{0, 0}, {960, 540}});
    _videoView->setAccessibilityIdentifier("basicVideo");
    setView(_videoView);
}

void InMeetingBasicVideoViewController::containerSetAndViewDidLoad()
{
    auto wrapper = container()->resolveRequired<clientcore::VideoViewManagerWrapperProtocol>();
    _videoView->setResizeMode(_filmstrip ? VideoResizeMode::fill : VideoResizeMode::fit);
    wrapper->attach(_videoView->sink(), clientcore::VideoStreamType::participants, 0);
}

} // namespace app
