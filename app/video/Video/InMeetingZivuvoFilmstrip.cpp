/*
 * Builds a low band of up to five participant tiles beside a corner kept free for the self view,
 * and a separate controller that shows a single video. In the filmstrip, loadView makes the tiles
 * and constraints, and containerSetAndViewDidLoad creates the view model and connects each tile to
 * the helper's lists. Tile sizes come from constraints alone: the row's height sets the widths,
 * and the lane's width limits the height. The single-video controller works without a view model
 * and attaches its view straight to the video view manager.
 */
#include "app/video/Video/InMeetingZivuvoFilmstrip.h"

#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/StackView.h"

#include <cassert>

namespace app {

namespace {
namespace Metrics {
// Only the starting size of the band; the constraints follow its real height and width.
constexpr kit::CGFloat kWidth = 960;
constexpr kit::CGFloat kHeight = 120;
constexpr kit::CGFloat kSpacing = 8;
// Width over height, used for the tiles and for the self view's corner alike.
constexpr kit::CGFloat kTileAspect = 16.0 / 9.0;
} // namespace Metrics
} // namespace

InMeetingZivuvoFilmstripViewModel::InMeetingZivuvoFilmstripViewModel(basecore::Container& container)
{
    auto debug = container.resolveRequired<clientcore::DebugPreferenceManagerProtocol>();
    _videoMetadataVisible = talvo::passThrough(debug->videoMetadataEnabled());
    // The range starts at 1, so the lists have five entries and entry t is position t + 1.
    _helper = InMeetingZivuvoVideoHelper::create(container, 1, 5, filmstripStreamIndex);
    // The static initialiser registers the class once, however many filmstrips are made.
    static const bool reflected = foundation::reflectClass(
        "InMeetingZivuvoFilmstripViewModel",
        foundation::StoredProperties<InMeetingZivuvoFilmstripViewModel>().add(
            "videoMetadataVisible", &InMeetingZivuvoFilmstripViewModel::_videoMetadataVisible));
    (void)reflected;
}

void InMeetingZivuvoFilmstripViewModel::position(const std::shared_ptr<VideoView>& videoView, int position)
{
    _helper->position(videoView, position);
}

// In a band of 960 by 120 the corner is 213.3 wide, so the lane is 738.7 long and, with its
// insets, 104 high. Five tiles at full height would need about 956, so they shrink to (738.7 - 32)
// / 5 = 141.3 wide and 79.5 high. Three tiles need about 571 and keep the full 104.
void InMeetingZivuvoFilmstripViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::kWidth, Metrics::kHeight}});
    // The band's trailing corner is the docked self view's, as high as the band and of the camera's
    // shape; the tiles keep to the lane before it.
    auto selfViewCorner = std::make_shared<kit::View>(kit::Rect::zero());
    auto lane = std::make_shared<kit::View>(kit::Rect::zero());
    auto row = std::make_shared<kit::StackView>(kit::Rect::zero());
    row->setOrientation(kit::LayoutOrientation::horizontal);
    // Gives the tiles the row's height, from which each one's width follows through its aspect
    // constraint.
    row->setAlignment(kit::LayoutAttribute::height);
    row->setSpacing(Metrics::kSpacing);
    for (const std::shared_ptr<kit::View>& view : {selfViewCorner, lane, std::shared_ptr<kit::View>(row)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // As high as the band while the lane is wide enough, lower (and so narrower) when it is not.
    auto fullHeight = row->heightAnchor().constraint(root->heightAnchor());
    // Not required, because the row must also stay inside the lane. Those limits win: the row is
    // pulled towards the band's height but stops at the lane's, or lower when the widths run out.
    fullHeight->setPriority(kit::LayoutPriority(750));
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        selfViewCorner->trailingAnchor().constraint(root->trailingAnchor()),
        selfViewCorner->topAnchor().constraint(root->topAnchor()),
        selfViewCorner->bottomAnchor().constraint(root->bottomAnchor()),
        selfViewCorner->widthAnchor().constraint(selfViewCorner->heightAnchor(), Metrics::kTileAspect),
        lane->leadingAnchor().constraint(root->leadingAnchor()),
        lane->trailingAnchor().constraint(selfViewCorner->leadingAnchor(), -Metrics::kSpacing),
        // The tiles keep off the band's edges, the window's bottom one among them.
        lane->topAnchor().constraint(root->topAnchor(), Metrics::kSpacing),
        lane->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::kSpacing),
        row->centerXAnchor().constraint(lane->centerXAnchor()),
        row->centerYAnchor().constraint(lane->centerYAnchor()),
        row->leadingAnchor().constraintGreaterThanOrEqual(lane->leadingAnchor()),
        row->trailingAnchor().constraintLessThanOrEqual(lane->trailingAnchor()),
        row->topAnchor().constraintGreaterThanOrEqual(lane->topAnchor()),
        row->bottomAnchor().constraintLessThanOrEqual(lane->bottomAnchor()),
        fullHeight,
    };
    int position = 1;
    for (auto& tile : _filmstrips) {
        tile = VideoView::make();
        tile->setTranslatesAutoresizingMaskIntoConstraints(false);
        tile->setAccessibilityIdentifier("contentFilmstripVideo" + std::to_string(position++));
        row->addArrangedSubview(tile);
        // Required, so a tile that must become narrower also becomes lower and keeps its 16:9
        // shape.
        constraints.push_back(tile->widthAnchor().constraint(tile->heightAnchor(), Metrics::kTileAspect));
    }
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void InMeetingZivuvoFilmstripViewController::containerSetAndViewDidLoad()
{
    // The model needs the container, so it is made here and not in loadView, which has already
    // created the tiles used below.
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
        // The loop index selects the tile and the helper's entries; the position passed on is one
        // higher.
        _model->position(tile, static_cast<int>(t) + 1);
        // Bound to the helper's flag directly, with no check of the current layout.
        bindVisibility(_updater, tile, helper.videosVisible()[t]);
        tile->layer()->setBackgroundColor(kit::Color(0, 0, 0, 0));
    }
}

void InMeetingBasicVideoViewController::loadView()
{
    _videoView = VideoView::make({{0, 0}, {960, 540}});
    _videoView->setAccessibilityIdentifier("basicVideo");
    // The video view is itself the controller's root, so it takes whatever size the controller's
    // view is given, with no constraints of its own.
    setView(_videoView);
}

void InMeetingBasicVideoViewController::containerSetAndViewDidLoad()
{
    // Asks the container for the manager here, because loadView does not use the container.
    auto wrapper = container()->resolveRequired<clientcore::VideoViewManagerWrapperProtocol>();
    // The resize mode is chosen before the stream is attached: fill for use in a filmstrip, fit
    // otherwise.
    _videoView->setResizeMode(_filmstrip ? VideoResizeMode::fill : VideoResizeMode::fit);
    _videoView->attachTo(wrapper, clientcore::VideoStreamType::participants, 0);
}

} // namespace app
