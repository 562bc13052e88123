#include "app/video/Video/InMeetingZivuvoActivePresence.h"

#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/StackView.h"

namespace app {

namespace {
namespace Metrics {
constexpr kit::CGFloat kContentWidth = 960;
constexpr kit::CGFloat kContentHeight = 540;
// A filmstrip tile is this fraction of the view's width, 16:9, in a row this far above the bottom.
constexpr kit::CGFloat kTileWidthFraction = 0.16;
constexpr kit::CGFloat kTileSpacing = 8;
constexpr kit::CGFloat kRowBottom = 16;
} // namespace Metrics
} // namespace

InMeetingZivuvoActivePresenceViewModel::InMeetingZivuvoActivePresenceViewModel(basecore::Container& container)
{
    auto debug = container.resolveRequired<clientcore::DebugPreferenceManagerProtocol>();
    _inMeetingLayoutUIManager = container.resolveRequired<InMeetingLayoutUIManagerProtocol>();
    _videoMetadataVisible = talvo::passThrough(debug->videoMetadataEnabled());
    _helper = InMeetingZivuvoVideoHelper::create(container, 0, 5, activePresenceStreamIndex);
    auto layout = _inMeetingLayoutUIManager->currentVideoLayout();
    for (const auto& visible : _helper->videosVisible()) {
        _videosVisible.push_back(talvo::derive(visible, layout, [](bool shown, InMeetingVideoLayout current) {
            return shown && current == InMeetingVideoLayout::continuousPresence;
        }));
    }
}

void InMeetingZivuvoActivePresenceViewModel::position(const std::shared_ptr<VideoView>& videoView,
                                                      int position)
{
    _helper->position(videoView, position);
}

void InMeetingZivuvoActivePresenceViewController::loadView()
{
    auto root =
        std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::kContentWidth, Metrics::kContentHeight}});
    _activeSpeaker = VideoView::make(root->bounds());
    _activeSpeaker->setAutoresizingMask(kit::viewWidthSizable | kit::viewHeightSizable);
    _activeSpeaker->setAccessibilityIdentifier("activeSpeakerVideo");
    root->addSubview(_activeSpeaker);

    auto row = std::make_shared<kit::StackView>(kit::Rect::zero());
    row->setOrientation(kit::LayoutOrientation::horizontal);
    row->setSpacing(Metrics::kTileSpacing);
    row->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(row);
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        row->centerXAnchor().constraint(root->centerXAnchor()),
        row->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::kRowBottom),
    };
    int position = 1;
    for (auto& tile : _filmstrips) {
        tile = VideoView::make();
        tile->setTranslatesAutoresizingMaskIntoConstraints(false);
        tile->setAccessibilityIdentifier("filmstripVideo" + std::to_string(position++));
        row->addArrangedSubview(tile);
        constraints.push_back(
            tile->widthAnchor().constraint(root->widthAnchor(), Metrics::kTileWidthFraction));
        constraints.push_back(tile->heightAnchor().constraint(tile->widthAnchor(), 9.0 / 16.0));
    }
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void InMeetingZivuvoActivePresenceViewController::containerSetAndViewDidLoad()
{
    _model = std::make_unique<InMeetingZivuvoActivePresenceViewModel>(*container());
    const auto& helper = _model->helper();
    _model->position(_activeSpeaker, 0);
    _activeSpeakerMetadataLabelsContainer = _activeSpeaker->addMetadataLabels();
    _activeSpeakerMetadataLabelsContainer->resolution()->connect(helper.resolution()[0]);

    for (int position = 1; position <= 5; ++position) {
        const auto& tile = _filmstrips[static_cast<std::size_t>(position - 1)];
        auto index = static_cast<std::size_t>(position);
        auto metadata = tile->addMetadataLabels();
        _metadataLabelsContainers.push_back(metadata);
        metadata->resolution()->connect(helper.resolution()[index]);
        bindVisibility(_updater, metadata, _model->videoMetadataVisible());

        auto labels = tile->addLabels();
        labels->name()->connect(helper.videosName()[index]);
        labels->muted()->connect(helper.videosMuted()[index]);
        labels->remoteMuted()->connect(helper.audiosRemoteMuted()[index]);
        labels->networkLevel()->connect(helper.videosNetworkLevel()[index]);

        _model->position(tile, position);
        bindVisibility(_updater, tile, _model->videosVisible()[index]);
        tile->layer()->setBackgroundColor(kit::Color(0, 0, 0, 0));
    }
    bindVisibility(_updater, _activeSpeakerMetadataLabelsContainer, _model->videoMetadataVisible());
}

} // namespace app
