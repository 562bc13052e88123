/*
 * Covers the video tiles from the rules that map streams to positions up to the layouts built on
 * them. Active streams set on the stream manager pass through a helper that filters and sorts
 * them, then attaches the view at each position to its stream, while a recording manager notes the
 * attachments. Another group of tests follows single frames through a view's sink, its scaling and
 * its layer, and checks when a tile takes frames at all. Scaling may happen on a worker thread, so
 * those tests wait with `settle` before they read the result.
 */
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Video/InMeetingZivuvoActivePresence.h"
#include "app/video/Video/InMeetingZivuvoConstantPresence.h"
#include "app/video/Video/InMeetingZivuvoFilmstrip.h"
#include "app/video/Video/InMeetingZivuvoMainVideo.h"
#include "app/video/Video/InMeetingZivuvoVideoHelper.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/StackView.h"
#include "platform/media/VideoFrameLayer.h"
#include "tests/app/support/VideoFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace app;
using clientcore::StreamResolution;
using clientcore::VideoStreamType;
using videotest::stored;

namespace {

// Details whose five properties the test sets.
class FakeStreamDetails final : public clientcore::StreamDetailsProtocol {
public:
    // The name is an optional inside an optional. The outer one is filled here, so a stream exists
    // and has a name; stream 3, for example, is called "P3". The explicit type argument keeps both
    // levels, which deduction from the argument would reduce to one.
    explicit FakeStreamDetails(int index)
        : nameValue(stored<std::optional<std::optional<std::string>>>(
              std::optional<std::string>("P" + std::to_string(index))))
    {
    }
    // An absent outer value means that there is no name at all, and a tile then hides its name
    // band. A present outer value with an absent inner one means a participant whose name is not
    // known, shown as "Unknown".
    std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>> name() const override
    {
        return nameValue;
    }
    std::shared_ptr<const talvo::Property<std::optional<bool>>> muted() const override { return mutedValue; }
    std::shared_ptr<const talvo::Property<std::optional<bool>>> remoteMuted() const override
    {
        return remoteValue;
    }
    std::shared_ptr<const talvo::Property<std::optional<int>>> networkLevel() const override
    {
        return networkValue;
    }
    std::shared_ptr<const talvo::Property<StreamResolution>> resolution() const override
    {
        return resolutionValue;
    }

    std::shared_ptr<talvo::StoredProperty<std::optional<std::optional<std::string>>>> nameValue;
    std::shared_ptr<talvo::StoredProperty<std::optional<bool>>> mutedValue =
        stored(std::optional<bool>(false));
    std::shared_ptr<talvo::StoredProperty<std::optional<bool>>> remoteValue =
        stored(std::optional<bool>(false));
    // Level 4 and an unmuted microphone are ordinary values, so a position without a stream, whose
    // details are absent, can be told from one that shows a stream.
    std::shared_ptr<talvo::StoredProperty<std::optional<int>>> networkValue = stored(std::optional<int>(4));
    std::shared_ptr<talvo::StoredProperty<StreamResolution>> resolutionValue =
        stored(StreamResolution{640, 360});
};

// Creates the details of a stream when they are first asked for and returns the same object from
// then on. A test's write to `details(3)` therefore reaches a helper that asked for stream 3
// earlier.
class FakeStreamDetailsManager final : public clientcore::StreamDetailsManagerProtocol {
public:
    std::shared_ptr<clientcore::StreamDetailsProtocol> streamDetails(int index) override
    {
        return details(index);
    }
    std::shared_ptr<FakeStreamDetails> details(int index)
    {
        // Indexing the map inserts a null entry for a new stream, and the reference lets the next
        // lines fill that entry in place.
        auto& slot = _details[index];
        if (!slot)
            slot = std::make_shared<FakeStreamDetails>(index);
        return slot;
    }

private:
    std::map<int, std::shared_ptr<FakeStreamDetails>> _details;
};

class FakeLayoutManager final : public InMeetingLayoutUIManagerProtocol {
public:
    // Starts in the one layout that shows the filmstrip beside the speaker, so tests that never
    // touch it see those tiles.
    std::shared_ptr<talvo::StoredProperty<InMeetingVideoLayout>> layout =
        stored(InMeetingVideoLayout::continuousPresence);
    std::shared_ptr<const talvo::Property<InMeetingVideoLayout>> currentVideoLayout() const override
    {
        return layout;
    }
    std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>>
    currentContentLayout() const override
    {
        return _content;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const override { return _fit; }
    std::shared_ptr<const talvo::Property<LayoutControlsYOffset>> layoutControlsYOffset() const override
    {
        return _offset;
    }
    // The selecting calls are ignored; a test changes the layout by writing the `layout` property
    // itself.
    void selectContentLayout(InMeetingContentLayout) override {}
    void selectVideoLayout(InMeetingVideoLayout) override {}
    void setFitVideoToView(bool) override {}
    void setLayoutControlsYOffSet(double) override {}

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<InMeetingContentLayout>>> _content =
        stored(std::optional<InMeetingContentLayout>());
    std::shared_ptr<talvo::StoredProperty<bool>> _fit = stored(false);
    std::shared_ptr<talvo::StoredProperty<LayoutControlsYOffset>> _offset = stored(LayoutControlsYOffset{});
};

// Records which streams the video views were attached to, by the view's sink.
class RecordingVideoManager final : public clientcore::VideoViewManagerWrapperProtocol {
public:
    std::shared_ptr<const talvo::Property<std::vector<int>>> activeStreams() const override
    {
        return core.activeStreams();
    }
    // Notes the attachment and then passes it on, so the real manager still delivers frames and
    // reports which streams are visible.
    void attach(const std::shared_ptr<clientcore::VideoSink>& sink, VideoStreamType type, int index) override
    {
        ++attachments;
        // Keyed by the sink's address, which serves for comparison only. A later attachment of the
        // same sink overwrites the earlier one.
        attachedTo[sink.get()] = index;
        core.attach(sink, type, index);
    }
    // Forwarded without being counted, so `attachments` covers only the calls made through
    // `attach`.
    void attachSink(std::shared_ptr<clientcore::VideoSink> sink, VideoStreamType type, int index) override
    {
        core.attachSink(std::move(sink), type, index);
    }
    void detach(const std::shared_ptr<clientcore::VideoSink>& sink) override { core.detach(sink); }
    std::shared_ptr<const talvo::Property<bool>> isVisible(VideoStreamType type, int index) override
    {
        return core.isVisible(type, index);
    }
    // Gives the stream of the view's last recorded attachment. Detaching does not erase the
    // record, so a result tells where the view was attached last, not that it still is; a view
    // that was never attached gives nothing.
    std::optional<int> streamOf(const VideoView& view) const
    {
        auto found = attachedTo.find(view.sink().get());
        return found == attachedTo.end() ? std::nullopt : std::optional<int>(found->second);
    }

    clientcore::VideoViewManagerWrapper core;
    std::map<const clientcore::VideoSink*, int> attachedTo;
    int attachments = 0;
};

// The factories capture `this` and return the fixture's own objects, so the fixture must not be
// copied or moved, and a test can change a service after a controller has resolved it.
struct TileFixture {
    TileFixture()
    {
        container->registerService<clientcore::VideoViewManagerWrapperProtocol>(
            [this](basecore::Resolver&) { return video; });
        container->registerService<clientcore::StreamDetailsManagerProtocol>(
            [this](basecore::Resolver&) { return details; });
        container->registerService<clientcore::DebugPreferenceManagerProtocol>(
            [this](basecore::Resolver&) { return debug; });
        container->registerService<InMeetingLayoutUIManagerProtocol>(
            [this](basecore::Resolver&) { return layout; });
    }
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<RecordingVideoManager> video = std::make_shared<RecordingVideoManager>();
    std::shared_ptr<FakeStreamDetailsManager> details = std::make_shared<FakeStreamDetailsManager>();
    std::shared_ptr<clientcore::DebugPreferenceManager> debug =
        std::make_shared<clientcore::DebugPreferenceManager>();
    std::shared_ptr<FakeLayoutManager> layout = std::make_shared<FakeLayoutManager>();
};

// Both ends are included: range(1, 3) gives 1, 2, 3. A last value below the first gives an empty
// list, which the gallery test uses for no participants with range(1, 0).
std::vector<int> range(int first, int last)
{
    std::vector<int> list;
    for (int index = first; index <= last; ++index)
        list.push_back(index);
    return list;
}

} // namespace

// Runs the three layouts' rules as plain functions, without views. The speaker layout counts its
// positions from 0, the gallery and the filmstrip from 1, so each case names its first position.
TEST(StreamToTileMappingTest, PositionRules)
{
    using Rule = std::optional<int> (*)(int, const std::vector<int>&);
    struct Case {
        const char* name;
        Rule rule;
        std::vector<int> streams;
        // Expected stream per position, from position `first` on.
        int first;
        // An absent entry is a position that stays empty. Its length is also the number of
        // positions the layout has, which the check past the end relies on.
        std::vector<std::optional<int>> expected;
    };
    const auto none = std::nullopt;
    // The speaker's position 0 has stream 0 even when it is not in the list, so {4} gives 0 and
    // then 4. The gallery numbers its tiles across three rows of three and fills the rows by
    // count: three streams make rows of 2 and 1, so {1, 2, 5} leaves position 3 empty and puts 5
    // at position 4. Seven make 3, 2 and 2, which skips positions 6 and 9.
    const std::vector<Case> cases = {
        {"speaker: no streams", activePresenceStreamIndex, {}, 0, {0, none, none, none, none, none}},
        {"speaker: 0, 2, 3", activePresenceStreamIndex, {0, 2, 3}, 0, {0, 2, 3, none, none, none}},
        {"speaker: 0 inserted", activePresenceStreamIndex, {4}, 0, {0, 4, none, none, none, none}},
        {"gallery: none", galleryStreamIndex, {}, 1, {none, none, none, none, none, none, none, none, none}},
        {"gallery: 1, 2, 5", galleryStreamIndex, {1, 2, 5}, 1, {1, 2, none, 5, none, none, none, none, none}},
        {"gallery: seven", galleryStreamIndex, range(1, 7), 1, {1, 2, 3, 4, 5, none, 6, 7, none}},
        {"gallery: nine", galleryStreamIndex, range(1, 9), 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // A longer list than the gallery has tiles shows its first nine.
        {"gallery: twelve", galleryStreamIndex, range(1, 12), 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"filmstrip: 2", filmstripStreamIndex, {2}, 1, {2, none, none, none, none}},
        {"filmstrip: five", filmstripStreamIndex, range(1, 5), 1, {1, 2, 3, 4, 5}},
        {"filmstrip: none", filmstripStreamIndex, {}, 1, {none, none, none, none, none}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::optional<int>> actual;
        for (std::size_t k = 0; k < test.expected.size(); ++k)
            actual.push_back(test.rule(test.first + static_cast<int>(k), test.streams));
        EXPECT_EQ(actual, test.expected);
        // Positions outside the layout's range have no stream.
        EXPECT_EQ(test.rule(test.first + static_cast<int>(test.expected.size()), test.streams), std::nullopt);
    }
}

TEST(StreamToTileMappingTest, ParticipantsToRowsAndTileProportion)
{
    struct Case {
        int count;
        std::array<int, 3> rows;
        double proportion;
    };
    // The proportion is the share of the width and of the height that one tile takes: 1 for a
    // single tile, 0.5 for up to two columns, 0.33 for three. Two participants also get half the
    // height although they fill one row. Counts above nine are treated as nine, and zero or less
    // gives no rows with the proportion 0.33.
    const std::vector<Case> cases = {
        {0, {0, 0, 0}, 0.33}, {1, {1, 0, 0}, 1.0},  {2, {2, 0, 0}, 0.5},   {3, {2, 1, 0}, 0.5},
        {4, {2, 2, 0}, 0.5},  {5, {3, 2, 0}, 0.33}, {6, {3, 3, 0}, 0.33},  {7, {3, 2, 2}, 0.33},
        {8, {3, 3, 2}, 0.33}, {9, {3, 3, 3}, 0.33}, {15, {3, 3, 3}, 0.33}, {-1, {0, 0, 0}, 0.33},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        EXPECT_EQ(participantsToRows(test.count), test.rows);
        EXPECT_EQ(videoFrameProportion(test.count), (VideoFrameProportion{test.proportion, test.proportion}));
    }
}

// Runs one helper through a sequence of stream lists. Each step depends on the attachments left by
// the one before, so a step cannot be moved by itself.
TEST(StreamToTileMappingTest, HelperFiltersSortsAndAttachesOnlyOnARealChange)
{
    TileFixture fixture;
    // Takes streams 1 to 5 only and places them by the filmstrip's rule, the lowest stream at
    // position 1.
    auto helper = InMeetingZivuvoVideoHelper::create(*fixture.container, 1, 5, filmstripStreamIndex);
    auto first = VideoView::make();
    auto second = VideoView::make();
    helper->position(first, 1);
    helper->position(second, 2);
    EXPECT_EQ(fixture.video->attachments, 0) << "no stream yet: nothing to attach";

    // Unsorted, with 0 and 7 outside the range: what remains is 1, 3, 5 in rising order, so the
    // first view gets 1 and the second gets 3.
    fixture.video->core.setActiveStreams({0, 7, 5, 1, 3});
    EXPECT_EQ(helper->relevantActiveStreams()->value(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(fixture.video->streamOf(*first), 1);
    EXPECT_EQ(fixture.video->streamOf(*second), 3);
    // Remembered so that the next check is about new attach calls. Reattaching the same stream
    // would leave `streamOf` unchanged and could not be seen there.
    int attachments = fixture.video->attachments;
    fixture.video->core.setActiveStreams({1, 3, 5, 8});
    EXPECT_EQ(fixture.video->attachments, attachments) << "an index outside the range changes nothing";

    // These lists count from 0 while positions count from 1, so entry 0 belongs to position 1, and
    // entry 1 to position 2, which shows stream 3 here.
    EXPECT_TRUE(helper->videosVisible()[0]->value());
    EXPECT_EQ(helper->videosName()[1]->value(), std::optional<std::optional<std::string>>("P3"));
    fixture.details->details(3)->mutedValue->setValue(true);
    EXPECT_EQ(helper->videosMuted()[1]->value(), true) << "follows the shown stream's own changes";

    // Stream 3 leaves: position 2 shows 5 now; position 3 has none and is invisible with empty details.
    fixture.video->core.setActiveStreams({1, 5});
    EXPECT_EQ(fixture.video->streamOf(*second), 5);
    // Stream 3 was muted above and stream 5 never was, so false proves that the position reads the
    // details of its new stream.
    EXPECT_EQ(helper->videosMuted()[1]->value(), false);
    EXPECT_FALSE(helper->videosVisible()[2]->value());
    EXPECT_EQ(helper->videosName()[2]->value(), std::nullopt);
    EXPECT_EQ(helper->resolution()[2]->value(), (StreamResolution{0, 0}));

    // Position 2 loses its stream: the view keeps its attachment and only hides.
    fixture.video->core.setActiveStreams({1});
    // Stream 5 has left the list but is still the last one recorded for the view. Hiding is
    // enough, and the same stream could return without a new attachment.
    EXPECT_EQ(fixture.video->streamOf(*second), 5);
    EXPECT_FALSE(helper->videosVisible()[1]->value());

    // A newer view for a position replaces the older one.
    auto replacement = VideoView::make();
    helper->position(replacement, 1);
    fixture.video->core.setActiveStreams({2});
    EXPECT_EQ(fixture.video->streamOf(*replacement), 2);
    // The older view keeps its last stream, 1: the helper no longer moves it once another view
    // holds its position.
    EXPECT_EQ(fixture.video->streamOf(*first), 1);
}

// Checks the pure functions behind the overlays. The name size in the last table fits a fifth of
// the height, at most 35, divided by 1.5 and never below 8: height 100 gives 20 / 1.5 = 13.33,
// height 400 is capped at 35 / 1.5, and height 26 would give 3.47 and so gets 8.
TEST(TileOverlaysTest, MicrophoneNetworkAndResolutionTexts)
{
    struct Mic {
        std::optional<bool> muted;
        std::optional<bool> remote;
        std::optional<std::string> image;
    };
    // The participant's own mute comes first: with both mutes on, the image is the plain
    // "mic_off". If the own state is absent there is no image, even when the moderator's mute is
    // known.
    const std::vector<Mic> microphones = {
        {std::nullopt, true, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {true, true, "mic_off"},
        {true, false, "mic_off"},
        {false, true, "mic_moderator_off"},
        {false, false, "mic_white"},
        {false, std::nullopt, "mic_white"},
    };
    for (const auto& test : microphones)
        EXPECT_EQ(microphoneImageName(test.muted, test.remote), test.image);

    // The position in the list is the level. Levels 0 and 6 lie outside the known range and have
    // no image, and levels 4 and 5 share the best one.
    const std::vector<std::optional<std::string>> networks = {
        std::nullopt, "badNetwork", "okNetwork", "goodNetwork", "greatNetwork", "greatNetwork", std::nullopt};
    for (int level = 0; level < static_cast<int>(networks.size()); ++level)
        EXPECT_EQ(networkLevelImageName(level), networks[static_cast<std::size_t>(level)]) << level;

    // Whole numbers keep one decimal, 640 becoming "640.0", while 2.25 keeps both of its own. The
    // values that are not finite are there to show that the text is formed for them too.
    const std::vector<std::pair<StreamResolution, std::string>> resolutions = {
        {{640, 360}, "640.0 x 360.0"},        {{0, 0}, "0.0 x 0.0"},
        {{1.5, 2.25}, "1.5 x 2.25"},          {{std::nan(""), INFINITY}, "nan x inf"},
        {{-INFINITY, 1920}, "-inf x 1920.0"},
    };
    for (const auto& [resolution, text] : resolutions)
        EXPECT_EQ(resolutionText(resolution), text);

    // The size follows the tile, but a name is never too small to read.
    for (const auto& [height, size] : std::vector<std::pair<double, double>>{
             {0, 8}, {26, 8}, {60, 8}, {75, 10}, {100, 20 / 1.5}, {400, 35 / 1.5}})
        EXPECT_NEAR(VideoViewLabels::nameFontSize(height), size, 1e-9) << height;
}

TEST(TileOverlaysTest, NameBandAndIconsFollowTheirInputs)
{
    auto labels = VideoViewLabels::make();
    EXPECT_TRUE(labels->nameBackground()->isHidden()) << "no name at all";
    EXPECT_TRUE(labels->muteImageView()->isHidden());

    // The outer optional is filled and the inner one is empty: a participant is present, but
    // without a known name. The band must show for that, unlike for the absent value the labels
    // start with.
    auto name = stored<std::optional<std::optional<std::string>>>(std::optional<std::string>(std::nullopt));
    labels->name()->connect(name);
    EXPECT_FALSE(labels->nameBackground()->isHidden());
    EXPECT_EQ(labels->nameField()->stringValue(), "Unknown");
    name->setValue(std::optional<std::string>("Erin Ellis"));
    EXPECT_EQ(labels->nameField()->stringValue(), "Erin Ellis");

    // The image depends on both inputs. The own mute has to be present, even as false, before the
    // moderator's mute can show.
    labels->muted()->connect(std::optional<bool>(false));
    labels->remoteMuted()->connect(std::optional<bool>(true));
    EXPECT_EQ(labels->muteImageName(), "mic_moderator_off");
    EXPECT_FALSE(labels->muteImageView()->isHidden());

    auto level = stored<std::optional<int>>(3);
    labels->networkLevel()->connect(level);
    EXPECT_EQ(labels->networkImageName(), "goodNetwork");
    // An absent level differs from one outside the range: it leaves the last icon standing, so the
    // icon does not flicker while no value is known.
    level->setValue(std::nullopt);
    EXPECT_EQ(labels->networkImageName(), "goodNetwork") << "absent keeps the image";

    auto metadata = MetadataLabels::make();
    EXPECT_EQ(metadata->resolutionLabel()->stringValue(), "0.0 x 0.0");
    metadata->resolution()->connect(StreamResolution{1280, 720});
    EXPECT_EQ(metadata->resolutionLabel()->stringValue(), "1280.0 x 720.0");
}

namespace {
std::shared_ptr<const media::VideoFrame> solidFrame(std::uint32_t argb, int width = 2, int height = 1)
{
    auto frame = media::VideoFrame::make(width, height);
    for (int y = 0; y < height; ++y) {
        // A row may be longer than its pixels, so each pixel is found by the stride and then by
        // four bytes per column. memcpy writes the value without assuming anything about the
        // alignment of the byte buffer.
        for (int x = 0; x < width; ++x)
            std::memcpy(frame->mutableData() + y * frame->stride() + x * 4, &argb, 4);
    }
    return frame;
}

// A window that shows `view` where it stands: a tile takes frames only while it shows in a window.
std::shared_ptr<kit::Window> showInWindow(const std::shared_ptr<kit::View>& view)
{
    // The tests keep the returned window for as long as they send frames, since a tile outside a
    // window takes none.
    auto window = kit::Window::make({{0, 0}, {800, 600}});
    window->contentView()->addSubview(view);
    return window;
}

// Runs the main queue until no frame of `views` is being scaled (a frame delivered on the main thread
// is scaled on a worker) or waits to be shown.
void settle(foundation::TestClock& clock, std::initializer_list<const VideoView*> views)
{
    // Tells whether any of the views has a frame between its delivery and its showing. It is asked
    // again on each round because a worker may finish at any time.
    const auto onTheWay = [&] {
        return std::any_of(views.begin(), views.end(),
                           [](const VideoView* view) { return view->frameLayer()->hasFramesOnTheWay(); });
    };
    clock.runUntilIdle();
    // An idle main queue is not proof of the end: a worker may still be scaling and will queue its
    // result later. Each round gives the worker a chance to run and then shows whatever it has
    // queued.
    while (onTheWay()) {
        std::this_thread::yield();
        clock.runUntilIdle();
    }
}
} // namespace

// A tile draws through the media layer's frame path, as the camera's preview does: its picture is a
// frame layer whose contents map the newest frame.
TEST(VideoViewTest, ShowsTheNewestFrameOnTheMainQueueAndCountsTheOnesReplaced)
{
    // Declared before the views, so it is destroyed after them and work they queued still has its
    // clock.
    foundation::TestClock clock;
    auto view = VideoView::make({{0, 0}, {320, 180}});
    const auto window = showInWindow(view);
    ASSERT_EQ(view->actualVideoView()->layer(), view->frameLayer());
    auto red = solidFrame(0xffff0000);
    auto blue = solidFrame(0xff0000ff);
    view->sink()->receiveFrame(red);
    // Arrives before the main queue has run, so it takes the place of the red frame. That one is
    // never shown and counts as dropped.
    view->sink()->receiveFrame(blue);
    EXPECT_EQ(view->currentFrame(), nullptr) << "shown on the main queue, not inside the delivery";
    clock.runUntilIdle();
    EXPECT_EQ(view->currentFrame(), blue) << "the frame itself, not a copy";
    EXPECT_EQ(view->framesShown(), 1u);
    EXPECT_EQ(view->framesDropped(), 1u);
    const auto& contents = view->frameLayer()->contents();
    ASSERT_TRUE(contents && contents->bitmap());
    EXPECT_EQ(contents->bitmap()->colorAt(1, 0), kit::Color(0, 0, 1, 1));

    // A frame after the show queues a new one.
    view->sink()->receiveFrame(red);
    clock.runUntilIdle();
    EXPECT_EQ(view->framesShown(), 2u);
    EXPECT_EQ(view->currentFrame(), red);

    // A frame bigger than its picture in the view is scaled down to that picture's size before it is
    // shown, each pixel the average of those it covers; a frame no bigger is shown as it is.
    auto small = VideoView::make({{400, 0}, {10, 10}});
    // Placed at x = 400, to the right of the first view's 320 points, so neither tile covers the
    // other and both take frames.
    window->contentView()->addSubview(small);
    // 80 x 40 in a view of 10 x 10 shrinks by 8 to 10 x 5. Each result pixel then covers eight
    // columns, four white and four black, whose average is about 128.
    auto large = media::VideoFrame::make(80, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t colour = x % 2 == 0 ? 0xffffffff : 0xff000000;
            std::memcpy(large->mutableData() + y * large->stride() + x * 4, &colour, 4);
        }
    small->sink()->receiveFrame(large);
    // The worker has to finish first; a single run of the main queue could end before the scaled
    // frame was queued.
    settle(clock, {small.get()});
    ASSERT_TRUE(small->currentFrame());
    EXPECT_EQ(small->currentFrame()->width(), 10);
    EXPECT_EQ(small->currentFrame()->height(), 5);
    const std::uint32_t grey = small->currentFrame()->pixel(5, 2);
    EXPECT_NEAR(double(grey & 0xff), 128, 16) << "white and black columns average to grey";
    EXPECT_EQ(grey >> 24, 0xffu);
    EXPECT_EQ(small->currentFrame()->captureTime(), large->captureTime());
    // Delivered on the main thread, the frame was scaled on a worker; delivered on a stream's own
    // thread, it is scaled there and waits scaled for the main queue.
    EXPECT_EQ(small->frameLayer()->framesScaledOffTheMainThread(), 1u);
    // Joined at once, so the scaling on that thread is complete before the next line and no wait
    // for a worker is needed.
    std::thread([&] { small->sink()->receiveFrame(solidFrame(0xff0000ff, 80, 40)); }).join();
    EXPECT_TRUE(small->frameLayer()->hasFramesOnTheWay());
    clock.runUntilIdle();
    ASSERT_TRUE(small->currentFrame());
    EXPECT_EQ(small->currentFrame()->width(), 10) << "scaled on the delivering thread";
    // Still 1 from the first frame: the counter covers frames handed from the main thread to a
    // worker, not those scaled on the thread that delivered them.
    EXPECT_EQ(small->frameLayer()->framesScaledOffTheMainThread(), 1u);
    view->sink()->receiveFrame(large);
    clock.runUntilIdle();
    // 80 x 40 fits within 320 x 180, so the very same frame object is shown and no copy is made.
    EXPECT_EQ(view->currentFrame(), large) << "a frame no bigger than the view is shown as it is";
    small->setResizeMode(VideoResizeMode::fill);
    small->sink()->receiveFrame(large);
    settle(clock, {small.get()});
    // To cover 10 x 10, the larger of 10 / 80 and 10 / 40 counts. A quarter of 80 x 40 is 20 x 10,
    // and the surplus width is cropped by the layer.
    EXPECT_EQ(small->currentFrame()->width(), 20) << "filling the view, the frame covers it";
    EXPECT_EQ(small->currentFrame()->height(), 10);
    small->setResizeMode(VideoResizeMode::fit);

    // How the picture fills the view: whole and letterboxed, or filling it and cropped.
    EXPECT_EQ(view->frameLayer()->contentsGravity(), kit::ContentsGravity::resizeAspect);
    view->setResizeMode(VideoResizeMode::fill);
    EXPECT_EQ(view->frameLayer()->contentsGravity(), kit::ContentsGravity::resizeAspectFill);
    EXPECT_TRUE(view->frameLayer()->masksToBounds());
}

// A tile that is hidden, or inside a hidden view, takes no frame further: nothing is scaled or
// shown until it shows again.
TEST(VideoViewTest, AHiddenTileNeitherScalesNorShowsFrames)
{
    foundation::TestClock clock;
    for (const bool hideTheStage : {false, true}) {
        SCOPED_TRACE(hideTheStage ? "the stage hidden" : "the tile hidden");
        auto stage = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 300}});
        auto shown = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 300}});
        auto tile = VideoView::make({{0, 0}, {160, 90}});
        stage->addSubview(tile);
        const auto window = showInWindow(stage);
        // Lies over the stage and is just as large, yet it has no background and therefore hides
        // nothing of the tile beneath it.
        window->contentView()->addSubview(shown);
        const auto deliver = [&] {
            // Four times the tile's width and height, so a frame that gets through would need
            // scaling, and a width of 160 later shows that it was done.
            tile->sink()->receiveFrame(solidFrame(0xff00ff00, 640, 360));
            settle(clock, {tile.get()});
        };
        deliver();
        ASSERT_EQ(tile->framesShown(), 1u);
        // One reference stands for the tile or its parent, so both rounds of the loop run the same
        // steps. A tile under a hidden parent must refuse frames though its own flag says it is
        // visible.
        kit::View& hidden = hideTheStage ? *stage : *tile;
        hidden.setHidden(true);
        deliver();
        deliver();
        EXPECT_EQ(tile->framesShown(), 1u);
        EXPECT_EQ(tile->framesSkipped(), 2u);
        hidden.setHidden(false);
        deliver();
        EXPECT_EQ(tile->framesShown(), 2u);
        EXPECT_EQ(tile->framesSkipped(), 2u);
        EXPECT_EQ(tile->currentFrame()->width(), 160);
        // Moved out of a hidden stage into one that shows, it shows frames again.
        if (hideTheStage) {
            // Hidden again before the move, so the tile can only show because its new parent does.
            stage->setHidden(true);
            shown->addSubview(tile);
            deliver();
            EXPECT_EQ(tile->framesShown(), 3u);
        }
        tile->setFrame({{0, 0}, {64, 36}});
        deliver();
        EXPECT_EQ(tile->currentFrame()->width(), 64) << "a resized tile takes frames of its new size";
        EXPECT_EQ(tile->currentFrame()->height(), 36);
    }
}

// In a window a tile takes frames only while some part of it shows there: not hidden, inside the window
// and its clipping ancestors, and not wholly under opaque views drawn above it. The stream is told
// through the sink, and a tile that shows again takes frames at once.
TEST(VideoViewTest, OnlyATileThatShowsInItsWindowTakesFrames)
{
    foundation::TestClock clock;
    // A scene of layers from back to front: an opaque backdrop, a strip that holds the tile, and a
    // cover that stays hidden until a case asks for it. The tile spans x 10 to 170 and y 5 to 95.
    // The strip starts at the window's origin, so strip and window coordinates agree until a case
    // moves the strip.
    struct Stage {
        std::shared_ptr<kit::Window> window = kit::Window::make({{0, 0}, {800, 600}});
        std::shared_ptr<kit::View> below = std::make_shared<kit::View>(kit::Rect{{0, 0}, {800, 600}});
        std::shared_ptr<kit::View> strip = std::make_shared<kit::View>(kit::Rect{{0, 0}, {800, 100}});
        std::shared_ptr<VideoView> tile = VideoView::make({{10, 5}, {160, 90}});
        std::shared_ptr<kit::View> above = std::make_shared<kit::View>(kit::Rect{{0, 0}, {300, 600}});

        Stage()
        {
            auto content = window->contentView();
            below->setWantsLayer(true);
            below->layer()->setBackgroundColor(kit::Color::black());
            content->addSubview(below); // an opaque view beneath the strip covers nothing of it
            content->addSubview(strip);
            strip->addSubview(tile);
            above->setWantsLayer(true);
            above->layer()->setBackgroundColor(kit::Color::white());
            // Hidden at first, so in the case that changes nothing this opaque panel does not
            // count as a cover.
            above->setHidden(true);
            content->addSubview(above); // drawn above the strip, as a side panel over the stage
        }
        void cover(kit::Rect frame)
        {
            above->setFrame(frame);
            above->setHidden(false);
        }
    };
    struct Case {
        const char* name;
        std::function<void(Stage&)> change;
        bool takesFrames;
    };
    const std::vector<Case> cases = {
        {"in view", [](Stage&) {}, true},
        {"hidden", [](Stage& s) { s.tile->setHidden(true); }, false},
        {"in a hidden strip", [](Stage& s) { s.strip->setHidden(true); }, false},
        {"outside the window",
         [](Stage& s) {
             // The window is 800 points wide, so a strip that starts at 900 lies wholly outside
             // it, and the tile with it.
             s.strip->setFrameOrigin({900, 0});
         },
         false},
        {"scrolled out of its strip",
         [](Stage& s) {
             s.tile->setFrameOrigin({820, 5});
         },
         false},
        {"half out of its strip",
         [](Stage& s) {
             // The tile now spans 720 to 880 and the strip ends at 800, so half of it still shows,
             // which is enough to take frames.
             s.tile->setFrameOrigin({720, 5});
         },
         true},
        {"wholly under an opaque view",
         [](Stage& s) {
             s.cover({{0, 0}, {300, 600}});
         },
         false},
        {"partly under an opaque view",
         [](Stage& s) {
             // Covers x 0 to 100 and leaves the tile's 100 to 170 in sight.
             s.cover({{0, 0}, {100, 600}});
         },
         true},
        {"under two opaque views that together cover it",
         [](Stage& s) {
             s.cover({{0, 0}, {90, 600}});
             // Starts at 90, exactly where the first cover ends, and reaches 290. Neither covers
             // the tile's 10 to 170 alone, so the result depends on adding the two areas together.
             // It also has another parent than the first cover.
             auto second = std::make_shared<kit::View>(kit::Rect{{90, 0}, {200, 100}});
             second->setWantsLayer(true);
             second->layer()->setBackgroundColor(kit::Color::black());
             s.strip->addSubview(second);
         },
         false},
        {"under a view drawn at half strength",
         [](Stage& s) {
             s.cover({{0, 0}, {300, 600}});
             s.above->setAlphaValue(0.5);
         },
         true},
        {"under a translucent colour",
         [](Stage& s) {
             s.cover({{0, 0}, {300, 600}});
             // An opacity of 0.9 still lets the tile shine through, so only a fully opaque colour
             // counts as cover.
             s.above->layer()->setBackgroundColor(kit::Color(1, 1, 1, 0.9));
         },
         true},
        {"under a rounded view its size, the corners showing",
         [](Stage& s) {
             // Exactly the tile's own frame. Without the rounding on the next line it would cover
             // the tile completely, so the corners alone decide this case.
             s.cover({{10, 5}, {160, 90}});
             s.above->layer()->setCornerRadius(8);
         },
         true},
        {"under an opaque view of its own strip",
         [](Stage& s) {
             // Added to the strip after the tile and so drawn above it: a sibling can cover a tile
             // just as a view outside its strip can.
             auto badge = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 100}});
             badge->setWantsLayer(true);
             badge->layer()->setBackgroundColor(kit::Color::black());
             s.strip->addSubview(badge);
         },
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Stage stage;
        stage.window->layoutIfNeeded();
        test.change(stage);
        // The tile learns of the change from work on the main queue, so `wantsFrames` is read only
        // after that has run.
        clock.runUntilIdle();
        EXPECT_EQ(stage.tile->sink()->wantsFrames(), test.takesFrames);
        // Sent to the sink whether or not it wants frames. A tile out of sight must then count the
        // frame as skipped and not show it.
        stage.tile->sink()->receiveFrame(solidFrame(0xff00ff00, 320, 180));
        settle(clock, {stage.tile.get()});
        EXPECT_EQ(stage.tile->framesShown(), test.takesFrames ? 1u : 0u);
        EXPECT_EQ(stage.tile->framesSkipped(), test.takesFrames ? 0u : 1u);
    }

    // Uncovered, scrolled back or shown again, the tile takes frames from the next one on.
    for (const auto& test : cases) {
        // The cases that still take frames have nothing to come back from.
        if (test.takesFrames)
            continue;
        SCOPED_TRACE(std::string("back from ") + test.name);
        Stage stage;
        stage.window->layoutIfNeeded();
        test.change(stage);
        clock.runUntilIdle();
        ASSERT_FALSE(stage.tile->sink()->wantsFrames());
        stage.tile->removeFromSuperview();
        stage.tile->setHidden(false);
        // Undoes every kind of hiding at once: the tile leaves its old strip, and x 400 to 560 in
        // a new strip at y 200 lies clear of the cover, which reaches x = 300 at most.
        stage.tile->setFrameOrigin({400, 5});
        auto shownStrip = std::make_shared<kit::View>(kit::Rect{{0, 200}, {800, 100}});
        stage.window->contentView()->addSubview(shownStrip);
        shownStrip->addSubview(stage.tile);
        clock.runUntilIdle();
        EXPECT_TRUE(stage.tile->sink()->wantsFrames());
        stage.tile->sink()->receiveFrame(solidFrame(0xff00ff00, 320, 180));
        settle(clock, {stage.tile.get()});
        EXPECT_EQ(stage.tile->framesShown(), 1u);
    }
    {
        SCOPED_TRACE("the cover moved away");
        Stage stage;
        stage.cover({{0, 0}, {300, 600}});
        clock.runUntilIdle();
        ASSERT_FALSE(stage.tile->sink()->wantsFrames());
        // The tile itself is not touched here. Moving the cover to x 500 alone must tell the tile,
        // at x 10 to 170, that it shows again.
        stage.above->setFrameOrigin({500, 0});
        clock.runUntilIdle();
        EXPECT_TRUE(stage.tile->sink()->wantsFrames());
    }
}

// The core makes a stream's frames only while one of its sinks wants them, and hears when that changes.
TEST(VideoViewTest, TheCoreAsksOnlyForFramesThatShow)
{
    foundation::TestClock clock;
    auto window = kit::Window::make({{0, 0}, {800, 600}});
    auto tile = VideoView::make({{0, 0}, {160, 90}});
    auto cover = std::make_shared<kit::View>(kit::Rect{{0, 0}, {800, 600}});
    cover->setWantsLayer(true);
    cover->layer()->setBackgroundColor(kit::Color::black());
    window->contentView()->addSubview(tile);
    // Lets the tile find out that it shows before it is attached, so the attachment itself is the
    // first change the core reports.
    clock.runUntilIdle();
    clientcore::VideoViewManagerWrapper core;
    int demandChanges = 0;
    // Counts the reports, one for each change: attaching, covering, uncovering and detaching bring
    // it to 4.
    core.setDemandHandler([&] { ++demandChanges; });
    core.attach(tile->sink(), VideoStreamType::participants, 3);
    EXPECT_EQ(demandChanges, 1);
    EXPECT_TRUE(core.wantsFrames(VideoStreamType::participants, 3));
    EXPECT_TRUE(core.wantsAnyFrames());

    window->contentView()->addSubview(cover);
    clock.runUntilIdle();
    EXPECT_EQ(demandChanges, 2);
    EXPECT_TRUE(core.hasSink(VideoStreamType::participants, 3));
    EXPECT_FALSE(core.wantsFrames(VideoStreamType::participants, 3)) << "attached, but wholly covered";
    EXPECT_FALSE(core.wantsAnyFrames());
    core.deliver(VideoStreamType::participants, 3, solidFrame(0xff00ff00, 320, 180));
    settle(clock, {tile.get()});
    // Both counters stay at zero. A frame that reached the sink while the tile was covered would
    // have been counted as skipped, so this shows that the core held it back.
    EXPECT_EQ(tile->framesShown() + tile->framesSkipped(), 0u) << "not even handed over";

    cover->removeFromSuperview();
    clock.runUntilIdle();
    EXPECT_EQ(demandChanges, 3);
    EXPECT_TRUE(core.wantsFrames(VideoStreamType::participants, 3));
    core.deliver(VideoStreamType::participants, 3, solidFrame(0xff00ff00, 320, 180));
    settle(clock, {tile.get()});
    EXPECT_EQ(tile->framesShown(), 1u);

    core.detach(tile->sink());
    EXPECT_EQ(demandChanges, 4);
    EXPECT_FALSE(core.hasSinks());
    EXPECT_FALSE(core.wantsAnyFrames());
    // Covering the tile again changes what its sink wants, but the sink has been detached, so the
    // count has to stay at 4.
    window->contentView()->addSubview(cover);
    clock.runUntilIdle();
    EXPECT_EQ(demandChanges, 4) << "a detached sink tells the core nothing";
}

// A picture's size in a view of a given size, whole or covering it; nothing is enlarged.
TEST(VideoViewTest, ScaledFrameSizes)
{
    struct Case {
        int width, height;
        kit::Size target;
        bool fill;
        kit::Size expected;
    };
    // Filling 320 x 320 with 1280 x 720 takes the larger factor, 320 / 720, and 1280 times that is
    // 568.9, rounded to 569. A target of no size leaves the frame as it is. 1000 x 1 in 10 x 10
    // shrinks to a hundredth, but the height is kept at 1 so that a row of pixels remains.
    const Case cases[] = {
        {1280, 720, {320, 180}, false, {320, 180}}, {1280, 720, {320, 320}, false, {320, 180}},
        {1280, 720, {320, 320}, true, {569, 320}},  {640, 360, {1280, 720}, false, {640, 360}},
        {640, 480, {320, 180}, false, {240, 180}},  {640, 360, {0, 0}, false, {640, 360}},
        {1000, 1, {10, 10}, false, {10, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(media::scaledFrameSize(c.width, c.height, c.target, c.fill), c.expected)
            << c.width << " x " << c.height << " in " << c.target.width << " x " << c.target.height
            << (c.fill ? " filling" : "");
    }
}

// The still image of a stopped camera is a copy: it outlives the frame it was taken from.
TEST(VideoViewTest, AnImageFromAFrameCopiesItsPicture)
{
    auto frame = media::VideoFrame::make(3, 2);
    std::uint32_t green = 0xff00ff00;
    // One stride down and two pixels along: the green pixel is at x = 2, y = 1. The last column of
    // the last row would reveal swapped axes or a wrong stride.
    std::memcpy(frame->mutableData() + frame->stride() + 2 * 4, &green, 4);
    auto image = imageFromFrame(frame.get());
    // Gives up the test's reference before the image is read, so the checks below look at the
    // image's own pixels.
    frame.reset();
    ASSERT_TRUE(image && image->bitmap());
    EXPECT_EQ(image->size(), (kit::Size{3, 2}));
    EXPECT_EQ(image->bitmap()->colorAt(2, 1), kit::Color(0, 1, 0, 1));
    // A pixel the test never wrote comes out as opaque black, not as transparent.
    EXPECT_EQ(image->bitmap()->colorAt(0, 0), kit::Color(0, 0, 0, 1));
    // No frame gives an empty image and not a null pointer, so the result can be used without a
    // check.
    EXPECT_EQ(imageFromFrame(nullptr)->size(), (kit::Size{0, 0}));
}

TEST(ActivePresenceTest, FilmstripTilesShowOnlyInContinuousPresence)
{
    foundation::TestClock clock;
    TileFixture fixture;
    auto controller = std::make_shared<InMeetingZivuvoActivePresenceViewController>();
    controller->setContainer(fixture.container);
    controller->loadViewIfNeeded();
    // Stream 0 goes to the speaker and 3 to the first filmstrip tile, which leaves the other four
    // tiles without a stream and hidden.
    fixture.video->core.setActiveStreams({0, 3});

    EXPECT_EQ(fixture.video->streamOf(*controller->activeSpeaker()), 0);
    EXPECT_EQ(fixture.video->streamOf(*controller->filmstrips()[0]), 3);
    EXPECT_FALSE(controller->filmstrips()[0]->isHidden());
    for (std::size_t tile = 1; tile < 5; ++tile)
        EXPECT_TRUE(controller->filmstrips()[tile]->isHidden()) << tile;

    for (auto layout : {InMeetingVideoLayout::currentSpeaker, InMeetingVideoLayout::filmstrip,
                        InMeetingVideoLayout::constantPresence}) {
        // The stream list stays the same throughout, so the tile hides because of the layout
        // alone. As it remains attached to stream 3, a return to the layout needs no new
        // attachment.
        fixture.layout->layout->setValue(layout);
        EXPECT_TRUE(controller->filmstrips()[0]->isHidden());
        EXPECT_EQ(fixture.video->streamOf(*controller->filmstrips()[0]), 3) << "the stream stays attached";
    }
}

// Uses one controller for all counts, so rows and tiles are added to and taken from a gallery that
// already holds others, as happens during a meeting.
TEST(GalleryTest, RowsTilesAndSizesFollowTheStreams)
{
    foundation::TestClock clock;
    TileFixture fixture;
    auto window = kit::Window::make({{0, 0}, {900, 600}});
    auto controller = std::make_shared<InMeetingZivuvoConstantPresenceViewController>();
    controller->setContainer(fixture.container);
    controller->loadViewIfNeeded();
    controller->view()->setFrame({{0, 0}, {900, 600}});
    window->setContentView(controller->view());

    struct Case {
        int count;
        std::vector<int> tilesInRows; // tiles present in rows 1, 2 and 3; 0 = row absent
        double proportion;
    };
    const std::vector<Case> cases = {
        {0, {0, 0, 0}, 0.33}, {1, {1, 0, 0}, 1.0},  {2, {2, 0, 0}, 0.5},
        {3, {2, 1, 0}, 0.5},  {5, {3, 2, 0}, 0.33}, {9, {3, 3, 3}, 0.33},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        // Gives streams 1 to count, and no streams for a count of 0.
        fixture.video->core.setActiveStreams(range(1, test.count));
        window->layoutIfNeeded();
        for (std::size_t row = 0; row < 3; ++row) {
            const auto& stack = controller->rowStacks()[row];
            int present = test.tilesInRows[row];
            // A row without tiles leaves the view hierarchy altogether; hiding it would not
            // satisfy this check.
            EXPECT_EQ(stack->superview() != nullptr, present > 0) << "row " << row + 1;
            EXPECT_EQ(static_cast<int>(stack->arrangedSubviews().size()), present) << "row " << row + 1;
        }
        // Every present tile has the proportion's size, and its video sits inside at 1 / 1.1 (or fills it).
        for (const auto& tile : controller->videos()) {
            if (!tile->superview())
                continue;
            EXPECT_NEAR(tile->frame().size.width, 900 * test.proportion, 0.5);
            EXPECT_NEAR(tile->frame().size.height, 600 * test.proportion, 0.5);
            // With five streams a tile is 900 * 0.33 = 297 wide and its video 297 / 1.1 = 270,
            // which leaves a margin. A single tile has the factor 1, so its video fills it.
            double factor = test.proportion == 1.0 ? 1.0 : 1.1;
            EXPECT_NEAR(tile->videoView()->frame().size.width, tile->frame().size.width / factor, 0.5);
        }
    }

    // Two to three streams keep the proportion: the tile that joins row 2 still gets its size.
    fixture.video->core.setActiveStreams({1, 2});
    // Both counts have the proportion 0.5, so no change of proportion occurs to resize the tiles.
    // The new tile must get its size from joining.
    fixture.video->core.setActiveStreams({1, 2, 3});
    window->layoutIfNeeded();
    // Entry 3 is position 4, the first of row 2: three streams fill rows of 2 and 1, and position
    // 3 stays empty.
    const auto& joined = controller->videos()[3];
    ASSERT_TRUE(joined->superview());
    EXPECT_NEAR(joined->frame().size.width, 450, 0.5);
    EXPECT_NEAR(joined->frame().size.height, 300, 0.5);
}

TEST(MainVideoTest, GalleryOnlyInConstantPresenceAndChildrenAreKept)
{
    foundation::TestClock clock;
    TileFixture fixture;
    auto host = std::make_shared<InMeetingZivuvoMainVideoViewController>();
    host->setContainer(fixture.container);
    host->loadViewIfNeeded();
    EXPECT_EQ(host->currentViewControllerId(),
              std::string(InMeetingZivuvoActivePresenceViewController::ClassName));
    // Kept to compare instances later. An equal class name alone would not show whether the
    // controller had been built anew.
    auto speaker = host->currentViewController();

    fixture.layout->layout->setValue(InMeetingVideoLayout::currentSpeaker);
    fixture.layout->layout->setValue(InMeetingVideoLayout::filmstrip);
    EXPECT_EQ(host->currentViewController(), speaker) << "no switch among the speaker layouts";

    fixture.layout->layout->setValue(InMeetingVideoLayout::constantPresence);
    EXPECT_EQ(host->currentViewControllerId(),
              std::string(InMeetingZivuvoConstantPresenceViewController::ClassName));
    fixture.layout->layout->setValue(InMeetingVideoLayout::continuousPresence);
    EXPECT_EQ(host->currentViewController(), speaker) << "the same instance comes back";
}

// The band is a share of the tile's height where that holds the name's line; on a small tile it grows
// to hold the line whole, within the tile, and the network icon shrinks to stay clear of it.
TEST(TileOverlaysTest, NameBandLiesAlongTheBottomOfTheVideoAndHoldsTheName)
{
    // The heights pick out the band's three rules: 300 uses the share of the height, 60 and 26
    // grow the band for the text, and 8 is too low for the line.
    for (const double height : {300.0, 60.0, 26.0, 8.0}) {
        SCOPED_TRACE(height);
        auto window = kit::Window::make({{0, 0}, {400, height}});
        auto video = VideoView::make({{0, 0}, {400, height}});
        window->setContentView(video);
        auto labels = video->addLabels();
        auto metadata = video->addMetadataLabels();
        labels->name()->connect(
            std::optional<std::optional<std::string>>(std::optional<std::string>("Erin Ellis")));
        window->layoutIfNeeded();
        EXPECT_EQ(labels->frame(), video->bounds());
        EXPECT_EQ(metadata->frame(), video->bounds());
        const auto band = labels->nameBackground()->frame();
        const auto name = labels->nameField()->frame();
        EXPECT_EQ(band.origin, (kit::Point{0, 0}));
        EXPECT_EQ(band.size.width, 400);
        EXPECT_GT(name.size.width, 0);
        if (height == 300) {
            EXPECT_EQ(band.size.height, 48) << "0.16 of the tile";
        } else if (height == 8) {
            EXPECT_EQ(band.size.height, 8) << "no taller than the tile";
            // The smallest name size is 8 points and the checks below ask for a margin of 1 point
            // on both sides, so the line cannot fit here and only the cap on the band is checked.
            continue;
        } else {
            // At 60 the share would be 9.6 and at 26 just 4.16, both too little for a line of 8
            // points with its margins.
            EXPECT_GT(band.size.height, 0.16 * height) << "grown for the line";
        }
        EXPECT_GE(name.size.height, labels->nameField()->font().pointSize()) << "the whole line";
        // The band starts at y = 0 along the bottom and y grows upwards, so the icon's lower edge
        // has to be at or above the band's upper edge.
        EXPECT_GE(labels->networkIndicator()->frame().minY(), band.maxY())
            << "the network icon clears the band";
        EXPECT_GE(name.origin.y, 1);
        EXPECT_LE(name.origin.y + name.size.height, band.size.height - 1);
    }
}

TEST(FilmstripTest, TilesShowStreamsOneToFiveWhateverTheLayout)
{
    foundation::TestClock clock;
    TileFixture fixture;
    auto controller = std::make_shared<InMeetingZivuvoFilmstripViewController>();
    controller->setContainer(fixture.container);
    controller->loadViewIfNeeded();
    fixture.layout->layout->setValue(InMeetingVideoLayout::currentSpeaker);
    // Of these only 2 lies between 1 and 5, so it takes the first tile. The layout set before is
    // one that hides the tiles beside the speaker, which shows that this controller pays no heed
    // to it.
    fixture.video->core.setActiveStreams({0, 2, 7});
    EXPECT_EQ(fixture.video->streamOf(*controller->filmstrips()[0]), 2);
    EXPECT_FALSE(controller->filmstrips()[0]->isHidden());
    for (std::size_t tile = 1; tile < 5; ++tile)
        EXPECT_TRUE(controller->filmstrips()[tile]->isHidden()) << tile;

    auto basic = std::make_shared<InMeetingBasicVideoViewController>();
    // Set before the view is loaded; the view then shows stream 0 and fills its area.
    basic->setFilmstrip(true);
    basic->setContainer(fixture.container);
    basic->loadViewIfNeeded();
    EXPECT_EQ(fixture.video->streamOf(*basic->videoView()), 0);
    EXPECT_EQ(basic->videoView()->resizeMode(), VideoResizeMode::fill);
}

// A meeting's tiles go with the meeting; the core's stream manager lives on. Each view takes its sink
// out of every manager it was attached to as it goes, and leaves the other views' sinks in place.
TEST(VideoViewTest, AViewDetachesItsSinkFromEveryManagerAsItGoes)
{
    foundation::TestClock clock;
    auto videos = std::make_shared<clientcore::VideoViewManagerWrapper>();
    auto other = std::make_shared<clientcore::VideoViewManagerWrapper>();
    // The view that stays shows in a window, so that it takes the frames it is sent.
    auto window = kit::Window::make({{0, 0}, {320, 180}});
    auto stays = VideoView::make({{0, 0}, {160, 90}});
    window->contentView()->addSubview(stays);
    window->layoutIfNeeded();
    clock.runUntilIdle();
    stays->attachTo(videos, VideoStreamType::participants, 3);
    {
        auto goes = VideoView::make();
        goes->attachTo(videos, VideoStreamType::participants, 2);
        // The second attachment to the same manager replaces the first, as the checks below show,
        // while the attachment to `other` stands beside it. The view therefore has two managers to
        // leave.
        goes->attachTo(videos, VideoStreamType::participants, 3); // moves: one stream at a time
        goes->attachTo(other, VideoStreamType::ownVideo, 0);
        EXPECT_FALSE(videos->hasSink(VideoStreamType::participants, 2));
        EXPECT_TRUE(videos->hasSink(VideoStreamType::participants, 3));
        EXPECT_TRUE(other->hasSink(VideoStreamType::ownVideo, 0));
    }
    // `goes` was the only view on this manager, so no other sink can hide a failure to detach. On
    // `videos` stream 3 still has the sink of `stays`.
    EXPECT_FALSE(other->hasSink(VideoStreamType::ownVideo, 0));
    ASSERT_TRUE(videos->hasSink(VideoStreamType::participants, 3)) << "the view that stays keeps its sink";
    // Frames for the stream reach only the view that is left.
    videos->deliver(VideoStreamType::participants, 3, media::VideoFrame::make(16, 9));
    EXPECT_TRUE(stays->frameLayer()->hasFramesOnTheWay());

    // A manager gone first is no matter to a view that goes later.
    auto late = VideoView::make();
    {
        // Ends with the block, before `late` does. The view's destruction must cope with an
        // attachment whose manager no longer exists.
        auto shortLived = std::make_shared<clientcore::VideoViewManagerWrapper>();
        late->attachTo(shortLived, VideoStreamType::content, 0);
    }
    late.reset();
    // The window holds the view as a subview, so it must let go first; otherwise the reset on the
    // next line would not be the end of the view and its sink would stay attached.
    stays->removeFromSuperview();
    stays.reset();
    EXPECT_FALSE(videos->hasSink(VideoStreamType::participants, 3));
}
