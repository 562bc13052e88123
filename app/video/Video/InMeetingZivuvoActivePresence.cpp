/*
 * Fills the view with the current speaker and lays a row of up to five smaller tiles over its
 * lower part. The view model takes positions 0 to 5 from InMeetingZivuvoVideoHelper and narrows
 * their visibility to the continuous-presence layout. The controller's loadView builds the views
 * and constraints, and containerSetAndViewDidLoad then connects them to the model, so it relies on
 * the tiles being there. After that updateLane moves the end of the row's lane when the tile room
 * changes, and viewDidLayout hides the row when its tiles have become too narrow.
 */
#include "app/video/Video/InMeetingZivuvoActivePresence.h"

#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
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
#include "platform/kit/views/StackView.h"

#include <algorithm>

namespace app {

namespace {
namespace Metrics {
// Only the starting size, 16:9. Later sizes reach the speaker through its autoresizing mask and
// the row through constraints.
constexpr kit::CGFloat kContentWidth = 960;
constexpr kit::CGFloat kContentHeight = 540;
// A filmstrip tile is this fraction of the view's width, 16:9, in a row this far above the bottom.
constexpr kit::CGFloat kTileWidthFraction = 0.16;
// In a view 960 wide a tile's full share is 153.6, so five tiles and four gaps need 768 + 32 =
// 800. The tiles start to shrink once the lane is shorter than that.
constexpr kit::CGFloat kTileSpacing = 8;
constexpr kit::CGFloat kRowBottom = 16;
// Narrower than this a tile cannot show its picture beside its name band and icons: the row is left
// out (the speaker fills a small view, such as the floating widget's, alone).
constexpr kit::CGFloat kMinimumTileWidth = 64;
} // namespace Metrics
} // namespace

InMeetingZivuvoActivePresenceViewModel::InMeetingZivuvoActivePresenceViewModel(basecore::Container& container)
{
    auto debug = container.resolveRequired<clientcore::DebugPreferenceManagerProtocol>();
    _inMeetingLayoutUIManager = container.resolveRequired<InMeetingLayoutUIManagerProtocol>();
    _videoMetadataVisible = talvo::passThrough(debug->videoMetadataEnabled());
    // The range starts at 0, so the helper's lists are indexed by position itself, with no offset.
    _helper = InMeetingZivuvoVideoHelper::create(container, 0, 5, activePresenceStreamIndex);
    auto layout = _inMeetingLayoutUIManager->currentVideoLayout();
    for (const auto& visible : _helper->videosVisible()) {
        // Both inputs must agree: a participant the helper reports as visible still gives false in
        // another layout. Entry 0 is narrowed in the same way, but the controller binds visibility
        // from entry 1 on, so this flag does not hide the speaker.
        _videosVisible.push_back(talvo::derive(visible, layout, [](bool shown, InMeetingVideoLayout current) {
            return shown && current == InMeetingVideoLayout::continuousPresence;
        }));
    }
    // A function-local static is initialised once, so the class is registered with the first view
    // model and not again for later ones.
    static const bool reflected = foundation::reflectClass(
        "InMeetingZivuvoActivePresenceViewModel",
        foundation::StoredProperties<InMeetingZivuvoActivePresenceViewModel>()
            .add("videoMetadataVisible", &InMeetingZivuvoActivePresenceViewModel::_videoMetadataVisible)
            .add("videosVisible", &InMeetingZivuvoActivePresenceViewModel::_videosVisible));
    (void)reflected;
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
    // Added before the row, so that the row, a later sibling, lies over the picture.
    root->addSubview(_activeSpeaker);

    // The docked self view's corner and the lane before it and the trailing strip (see `updateLane`);
    // the row stands centred in the lane.
    _selfViewCorner = std::make_shared<kit::View>(kit::Rect::zero());
    auto lane = std::make_shared<kit::View>(kit::Rect::zero());
    for (const auto& view : {_selfViewCorner, lane}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    auto row = std::make_shared<kit::StackView>(kit::Rect::zero());
    _row = row;
    row->setOrientation(kit::LayoutOrientation::horizontal);
    row->setSpacing(Metrics::kTileSpacing);
    row->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(row);
    // Both start at zero, which leaves the corner without a size until updateLane runs. They are
    // kept as members because updateLane replaces them, while the two lane limits below only get a
    // new constant.
    _selfViewCornerHeight = _selfViewCorner->heightAnchor().constraint(0);
    _selfViewCornerAspect = _selfViewCorner->widthAnchor().constraint(_selfViewCorner->heightAnchor(), 0);
    _laneBeforeStrip = lane->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor());
    _laneBeforeCorner = lane->trailingAnchor().constraintLessThanOrEqual(_selfViewCorner->leadingAnchor());
    // As far as the corner and the strip let it.
    auto laneAsWideAsItMay = lane->trailingAnchor().constraint(root->trailingAnchor());
    // A low priority makes this a pull towards the trailing edge that yields to the two required
    // limits. Without it those limits would only cap the lane, and its width would be left open.
    laneAsWideAsItMay->setPriority(kit::LayoutPriority(250));
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        _selfViewCorner->trailingAnchor().constraint(root->trailingAnchor()),
        _selfViewCorner->bottomAnchor().constraint(root->bottomAnchor()),
        _selfViewCornerHeight,
        _selfViewCornerAspect,
        lane->leadingAnchor().constraint(root->leadingAnchor()),
        lane->topAnchor().constraint(root->topAnchor()),
        lane->bottomAnchor().constraint(root->bottomAnchor()),
        _laneBeforeCorner,
        _laneBeforeStrip,
        laneAsWideAsItMay,
        row->centerXAnchor().constraint(lane->centerXAnchor()),
        row->leadingAnchor().constraintGreaterThanOrEqual(lane->leadingAnchor()),
        row->trailingAnchor().constraintLessThanOrEqual(lane->trailingAnchor()),
        row->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::kRowBottom),
    };
    // Numbers the identifiers by position, filmstripVideo1 to filmstripVideo5, since position 0 is
    // the speaker.
    int position = 1;
    for (auto& tile : _filmstrips) {
        tile = VideoView::make();
        tile->setTranslatesAutoresizingMaskIntoConstraints(false);
        tile->setAccessibilityIdentifier("filmstripVideo" + std::to_string(position++));
        row->addArrangedSubview(tile);
        // A share of the view's width while the lane has room for it, all of one size.
        auto width = tile->widthAnchor().constraint(root->widthAnchor(), Metrics::kTileWidthFraction);
        // Below required, so the share gives way when the row reaches the ends of its lane. As a
        // required width it would conflict with those ends in a short lane.
        width->setPriority(kit::LayoutPriority(750));
        constraints.push_back(width);
        // The equal widths are required, so a short lane narrows the tiles together instead of
        // squeezing one of them.
        if (tile != _filmstrips.front())
            constraints.push_back(tile->widthAnchor().constraint(_filmstrips.front()->widthAnchor()));
        constraints.push_back(tile->heightAnchor().constraint(tile->widthAnchor(), 9.0 / 16.0));
    }
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void InMeetingZivuvoActivePresenceViewController::containerSetAndViewDidLoad()
{
    _model = std::make_unique<InMeetingZivuvoActivePresenceViewModel>(*container());
    // updateLane reads the property without a null check, so a default TileRoom stands in when
    // none was set. This has to come before the updater is given the property.
    if (!_tileRoom)
        _tileRoom = std::make_shared<talvo::StoredProperty<TileRoom>>(TileRoom{});
    _updater.keepUpToDate({_tileRoom}, [this] { updateLane(); });
    const auto& helper = _model->helper();
    _model->position(_activeSpeaker, 0);
    _activeSpeakerMetadataLabelsContainer = _activeSpeaker->addMetadataLabels();
    _activeSpeakerMetadataLabelsContainer->resolution()->connect(helper.resolution()[0]);

    // The tile array starts at position 1 and the helper's lists at position 0: position 3 uses
    // _filmstrips[2] but entry 3 of each list.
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

void InMeetingZivuvoActivePresenceViewController::viewDidLayout()
{
    // The base class goes first, and the width is read after it.
    ContainerPassingViewController::viewDidLayout();
    // Every tile of the row has the first one's width, shown or not.
    const bool tooSmall = _filmstrips.front()->frame().width() < Metrics::kMinimumTileWidth;
    // Sets the flag only when it changes, so an ordinary layout pass leaves the row alone. The
    // tiles' width constraints stay active while the row is hidden, which lets a later, wider
    // layout bring it back. With the lane free, the limit of 64 is met from a view width of 64 /
    // 0.16 = 400.
    if (_row->isHidden() != tooSmall)
        _row->setHidden(tooSmall);
}

// Turns the tile room into the lane's end. For a 960 by 540 view, a band of 0.2 and an aspect of
// 16:9 give a corner 108 high and 192 wide, so the lane ends at 960 - 192 - 8 = 760 and five tiles
// shrink to (760 - 32) / 5 = 145.6 each.
void InMeetingZivuvoActivePresenceViewController::updateLane()
{
    const auto& room = _tileRoom->value();
    const auto& root = view();
    // The old pair is switched off before the new one is made, since two different required
    // heights for one corner cannot both hold.
    for (auto* constraint : {&_selfViewCornerHeight, &_selfViewCornerAspect})
        (*constraint)->setActive(false);
    _selfViewCornerHeight = _selfViewCorner->heightAnchor().constraint(
        root->heightAnchor(), std::clamp<kit::CGFloat>(room.selfViewBand, 0, 1));
    _selfViewCornerAspect =
        _selfViewCorner->widthAnchor().constraint(_selfViewCorner->heightAnchor(), room.selfViewAspect);
    _selfViewCornerHeight->setActive(true);
    _selfViewCornerAspect->setActive(true);
    // The strip is a length, not a fraction like the band. Trailing insets are negative constants,
    // and a strip below zero counts as none.
    _laneBeforeStrip->setConstant(-std::max<kit::CGFloat>(room.trailingStrip, 0));
    // Without a self view the corner has no size and sits at the trailing edge, so the gap is
    // dropped too and the lane may reach that edge.
    _laneBeforeCorner->setConstant(room.selfViewBand > 0 ? -Metrics::kTileSpacing : 0);
}

} // namespace app
