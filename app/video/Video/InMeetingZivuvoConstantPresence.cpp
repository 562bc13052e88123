/*
 * Shows up to nine participants as equal tiles, stacked in three rows of three, and sizes them by
 * the number of active streams. The view model derives each row's visibility from its three tiles
 * and the tile fraction from the stream list. The controller's loadView builds a room view that
 * marks the usable area, with the stacks centred in it. containerSetAndViewDidLoad then ties the
 * room to the tile room, connects labels and videos to the helper, and binds presence before
 * sizes. Each change of presence or proportion rebuilds the tiles' size constraints, measured
 * against the room.
 */
#include "app/video/Video/InMeetingZivuvoConstantPresence.h"

#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>

namespace app {

namespace {
namespace Metrics {
// Only the starting size of the root view; the room and the tiles are measured against its current
// size.
constexpr kit::CGFloat kContentWidth = 960;
constexpr kit::CGFloat kContentHeight = 540;
// The tile is this much larger than its video, except when one tile fills the gallery.
constexpr kit::CGFloat kPadding = 1.1;
} // namespace Metrics
} // namespace

// The same fraction is used for both sides, so a tile keeps the shape of the room. Two tiles at
// 0.5 fill a side exactly, and three at 0.33 take 0.99 of it.
VideoFrameProportion videoFrameProportion(int count)
{
    if (count == 1)
        return {1.0, 1.0};
    if (count >= 2 && count <= 4)
        return {0.5, 0.5};
    // Reached for five or more streams and also for none, so an empty gallery still has a valid,
    // non-zero fraction.
    return {0.33, 0.33};
}

InMeetingZivuvoConstantPresenceViewModel::InMeetingZivuvoConstantPresenceViewModel(
    basecore::Container& container)
{
    auto debug = container.resolveRequired<clientcore::DebugPreferenceManagerProtocol>();
    _videoMetadataVisible = talvo::passThrough(debug->videoMetadataEnabled());
    // The range starts at 1, so entry i of the helper's lists belongs to position i + 1.
    _helper = InMeetingZivuvoVideoHelper::create(container, 1, 9, galleryStreamIndex);
    const auto& visible = _helper->videosVisible();
    for (std::size_t row = 0; row < 3; ++row) {
        // Row 1, for example, reads entries 3, 4 and 5, which are positions 4 to 6. One visible
        // tile is enough to keep the row.
        _rowsVisible[row] = talvo::derive(visible[row * 3], visible[row * 3 + 1], visible[row * 3 + 2],
                                          [](bool a, bool b, bool c) { return a || b || c; });
    }
    _videoFrameProportion =
        talvo::derive(_helper->relevantActiveStreams(), [](const std::vector<int>& streams) {
            // The qualifier is needed: inside this class the plain name finds the member function,
            // which hides the free one.
            return app::videoFrameProportion(static_cast<int>(streams.size()));
        });
    // Registered once, on the first construction; later view models skip the call.
    static const bool reflected = foundation::reflectClass(
        "InMeetingZivuvoConstantPresenceViewModel",
        foundation::StoredProperties<InMeetingZivuvoConstantPresenceViewModel>()
            .add("videoMetadataVisible", &InMeetingZivuvoConstantPresenceViewModel::_videoMetadataVisible)
            .add("rowsVisible", &InMeetingZivuvoConstantPresenceViewModel::_rowsVisible)
            .add("videoFrameProportion", &InMeetingZivuvoConstantPresenceViewModel::_videoFrameProportion));
    (void)reflected;
}

void InMeetingZivuvoConstantPresenceViewModel::position(const std::shared_ptr<VideoView>& videoView,
                                                        int position)
{
    _helper->position(videoView, position);
}

std::shared_ptr<PaddedVideoView> PaddedVideoView::make()
{
    // The constructor is private, out of reach of std::make_shared, hence the plain new. awake()
    // attaches the video only after a shared_ptr owns the tile, so a tile has to be made through
    // here.
    std::shared_ptr<PaddedVideoView> view(new PaddedVideoView());
    view->awake();
    return view;
}

PaddedVideoView::PaddedVideoView()
    : kit::View(kit::Rect::zero())
{
    _videoView = VideoView::make();
    _videoView->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void PaddedVideoView::awake()
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_videoView);
    // The tile is 1.1 times its video, so a tile 352 wide holds a video 320 wide with a margin of
    // 16 at each side. These two are starting values that updateAllVideoFramesConstraint replaces,
    // while the centring below stays for the tile's life.
    widthConstraintRelativeToVideoView =
        widthAnchor().constraint(_videoView->widthAnchor(), Metrics::kPadding);
    heightConstraintRelativeToVideoView =
        heightAnchor().constraint(_videoView->heightAnchor(), Metrics::kPadding);
    kit::LayoutConstraint::activate({widthConstraintRelativeToVideoView, heightConstraintRelativeToVideoView,
                                     centerXAnchor().constraint(_videoView->centerXAnchor()),
                                     centerYAnchor().constraint(_videoView->centerYAnchor())});
}

ProportionalDynamicVisibilityStackView::ProportionalDynamicVisibilityStackView()
    : DynamicVisibilityStackView(kit::Rect::zero())
{
    // The fractions leave no room for gaps: two tiles at 0.5 already use the whole side. The
    // visible margin comes from the padding inside each tile.
    setSpacing(0);
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

void InMeetingZivuvoConstantPresenceViewController::loadView()
{
    auto root =
        std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::kContentWidth, Metrics::kContentHeight}});
    // The layer is asked for before its background is set. The black shows wherever no tile covers
    // the view.
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::black());
    // The tiles' room: from the top leading corner, as much of the view as the tile room leaves.
    _room = std::make_shared<kit::View>(kit::Rect::zero());
    _room->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_room);
    // Both start with the whole view. They are kept because updateRoom replaces the height, whose
    // factor is given when the constraint is made, and changes only the constant of the trailing
    // edge.
    _roomHeight = _room->heightAnchor().constraint(root->heightAnchor());
    _roomTrailing = _room->trailingAnchor().constraint(root->trailingAnchor());
    // The stack is centred in the room but gets no size of its own here; its extent follows from
    // the rows and tiles in it.
    _rows = std::make_shared<ProportionalDynamicVisibilityStackView>();
    _rows->setOrientation(kit::LayoutOrientation::vertical);
    root->addSubview(_rows);
    kit::LayoutConstraint::activate({_room->topAnchor().constraint(root->topAnchor()),
                                     _room->leadingAnchor().constraint(root->leadingAnchor()), _roomHeight,
                                     _roomTrailing, _rows->centerXAnchor().constraint(_room->centerXAnchor()),
                                     _rows->centerYAnchor().constraint(_room->centerYAnchor())});
    for (std::size_t row = 0; row < 3; ++row) {
        _row[row] = std::make_shared<ProportionalDynamicVisibilityStackView>();
        _row[row]->setOrientation(kit::LayoutOrientation::horizontal);
        _rows->addView(_row[row], kit::StackViewGravity::center);
        for (std::size_t column = 0; column < 3; ++column) {
            auto tile = PaddedVideoView::make();
            tile->setAccessibilityIdentifier("galleryVideo" + std::to_string(row * 3 + column + 1));
            // Row by row, so index / 3 gives the row again: row 1, column 2 is index 5 and
            // identifier galleryVideo6.
            _videos[row * 3 + column] = tile;
            _row[row]->addView(tile, kit::StackViewGravity::center);
        }
    }
    setView(root);
}

void InMeetingZivuvoConstantPresenceViewController::containerSetAndViewDidLoad()
{
    _model = std::make_unique<InMeetingZivuvoConstantPresenceViewModel>(*container());
    // updateRoom dereferences the property, so it must exist before the updater is given it. A
    // default TileRoom stands in when none was set.
    if (!_tileRoom)
        _tileRoom = std::make_shared<talvo::StoredProperty<TileRoom>>(TileRoom{});
    _updater.keepUpToDate({_tileRoom}, [this] { updateRoom(); });
    applyVideoViewsAndLabels();
}

// With a band of 0.2 and a strip of 240, a 960 by 540 view leaves a room of 720 by 432. At 0.33 a
// tile is then 237.6 wide and its video 216. Only the room changes here; the tiles follow, since
// their sizes are fractions of it.
void InMeetingZivuvoConstantPresenceViewController::updateRoom()
{
    // A whole band: the tiles are of one size, so the corner's row gives up the self view's height.
    const auto& room = _tileRoom->value();
    const auto& root = view();
    _roomHeight->setActive(false);
    // The clamp keeps the factor between 0 and 1, so a band out of range cannot give a negative
    // height or one larger than the view.
    _roomHeight = _room->heightAnchor().constraint(root->heightAnchor(),
                                                   1 - std::clamp<kit::CGFloat>(room.selfViewBand, 0, 1));
    _roomHeight->setActive(true);
    _roomTrailing->setConstant(-std::max<kit::CGFloat>(room.trailingStrip, 0));
}

void InMeetingZivuvoConstantPresenceViewController::applyVideoViewsAndLabels()
{
    const auto& helper = _model->helper();
    for (std::size_t tile = 0; tile < _videos.size(); ++tile) {
        const auto& video = _videos[tile]->videoView();
        auto metadata = video->addMetadataLabels();
        _metadataLabelsContainers.push_back(metadata);
        metadata->resolution()->connect(helper.resolution()[tile]);
        bindVisibility(_updater, metadata, _model->videoMetadataVisible());

        auto labels = video->addLabels();
        labels->name()->connect(helper.videosName()[tile]);
        labels->muted()->connect(helper.videosMuted()[tile]);
        labels->remoteMuted()->connect(helper.audiosRemoteMuted()[tile]);
        labels->networkLevel()->connect(helper.videosNetworkLevel()[tile]);
        _videos[tile]->setLabelViews(labels);
        // The helper counts positions from 1, while the arrays and its lists count from 0.
        _model->position(video, static_cast<int>(tile) + 1);
    }
    // Rows and tiles are bound separately: a tile leaves its row, and a row whose three tiles are
    // all hidden leaves the outer stack.
    for (std::size_t row = 0; row < 3; ++row)
        _rows->addVisibility(_model->rowsVisible()[row], _row[row], kit::StackViewGravity::center, false);
    for (std::size_t tile = 0; tile < _videos.size(); ++tile)
        _row[tile / 3]->addVisibility(_model->videosVisible()[tile], _videos[tile],
                                      kit::StackViewGravity::center, false);

    // The sizes follow the proportion and every tile's presence: the presence bindings above run first,
    // so a tile that joins its row is in it when its size constraints are made.
    talvo::Dependencies dependencies{_model->videoFrameProportion()};
    // Visibility is a dependency of its own, because a tile can join or leave while the proportion
    // stays the same, as between five and six streams.
    dependencies.insert(dependencies.end(), _model->videosVisible().begin(), _model->videosVisible().end());
    _updater.keepUpToDate(dependencies, [this] { updateAllVideoFramesConstraint(); });
}

// Rebuilds the size constraints of all nine tiles: old ones off first, then new ones for the tiles
// that are in a row. It can run any number of times, since each pass begins by switching off what
// the last one made.
void InMeetingZivuvoConstantPresenceViewController::updateAllVideoFramesConstraint()
{
    auto proportion = _model->videoFrameProportion()->value();
    for (const auto& tile : _videos) {
        for (auto* constraint :
             {&tile->horizontalConstraint, &tile->verticalConstraint,
              &tile->widthConstraintRelativeToVideoView, &tile->heightConstraintRelativeToVideoView}) {
            // The first two are null until a tile has been sized once. The other two exist from
            // awake(), and their 1.1 would conflict with the factor 1.0 of a single tile if left
            // active.
            if (*constraint)
                (*constraint)->setActive(false);
        }
        // A tile that has left its row shares no view tree with the room, so a constraint between
        // them could not be activated. Its visibility is a dependency, so it gets new constraints
        // on the pass after it returns.
        if (!tile->superview())
            continue;
        tile->horizontalConstraint = tile->widthAnchor().constraint(_room->widthAnchor(), proportion.width);
        tile->verticalConstraint = tile->heightAnchor().constraint(_room->heightAnchor(), proportion.height);
        tile->horizontalConstraint->setActive(true);
        tile->verticalConstraint->setActive(true);
        // Comparing with 1.0 exactly works because videoFrameProportion returns that literal for a
        // single stream. The video then fills the tile with no margin.
        double factor = proportion.width == 1.0 && proportion.height == 1.0 ? 1.0 : Metrics::kPadding;
        const auto& video = tile->videoView();
        // The same rule one level down: the video is sized against its tile only while it is in a
        // view.
        if (!video->superview())
            continue;
        tile->widthConstraintRelativeToVideoView =
            tile->widthAnchor().constraint(video->widthAnchor(), factor);
        tile->heightConstraintRelativeToVideoView =
            tile->heightAnchor().constraint(video->heightAnchor(), factor);
        tile->widthConstraintRelativeToVideoView->setActive(true);
        tile->heightConstraintRelativeToVideoView->setActive(true);
    }
}

} // namespace app
