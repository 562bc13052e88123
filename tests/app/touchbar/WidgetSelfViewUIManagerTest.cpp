/*
 * Drives a WidgetSelfViewUIManager through its inputs (join mode, sharing state, content layout,
 * reported widget width and the frame saved in defaults) and reads its properties back. The
 * fixture holds those inputs as members and make() builds a manager from whatever they hold at
 * that moment, so a test that swaps one does it before make(). After that the tests change the
 * same objects and expect the properties to have followed by the next line, with no clock to
 * advance. The order of steps carries meaning: width and expansion are set before sharing starts
 * where a test looks at what a show resets.
 */
#include "tests/support/foundation/LogCapture.h"

#include "app/touchbar/WidgetFrame.h"
#include "app/touchbar/WidgetSelfViewUIManager.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

using app::InMeetingContentLayout;
using app::WidgetSelfViewUIManager;
using clientcore::JoinMode;

std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    // Numbers the suites, so that two tests in one run do not read each other's saved frame.
    static int counter = 0;
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.widgettest" + std::to_string(++counter));
    // The counter starts again with each process, so an earlier run may have stored values under
    // the same suite name; they are dropped before the store is handed out.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// Only the content layout matters to the widget.
class ContentLayouts final : public app::InMeetingLayoutUIManagerProtocol {
public:
    // Public so that a test can set the layout directly; nullopt stands for no content layout at
    // all.
    std::shared_ptr<talvo::StoredProperty<std::optional<InMeetingContentLayout>>> content =
        std::make_shared<talvo::StoredProperty<std::optional<InMeetingContentLayout>>>(std::nullopt);

    std::shared_ptr<const talvo::Property<app::InMeetingVideoLayout>> currentVideoLayout() const override
    {
        return _video;
    }
    std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>>
    currentContentLayout() const override
    {
        return content;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const override { return _fit; }
    std::shared_ptr<const talvo::Property<app::LayoutControlsYOffset>> layoutControlsYOffset() const override
    {
        return _offset;
    }
    // The setters do nothing, so the layout changes solely through `content` and the other three
    // properties keep their starting values.
    void selectContentLayout(InMeetingContentLayout) override {}
    void selectVideoLayout(app::InMeetingVideoLayout) override {}
    void setFitVideoToView(bool) override {}
    void setLayoutControlsYOffSet(double) override {}

private:
    std::shared_ptr<talvo::StoredProperty<app::InMeetingVideoLayout>> _video =
        std::make_shared<talvo::StoredProperty<app::InMeetingVideoLayout>>(
            app::InMeetingVideoLayout::currentSpeaker);
    std::shared_ptr<talvo::StoredProperty<bool>> _fit = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<app::LayoutControlsYOffset>> _offset =
        std::make_shared<talvo::StoredProperty<app::LayoutControlsYOffset>>(app::LayoutControlsYOffset{});
};

class WidgetSelfViewUIManagerTest : public ::testing::Test {
protected:
    // Passes the members as they stand at the call, which lets the table tests put a new joinMode
    // or share in place for each case.
    std::unique_ptr<WidgetSelfViewUIManager> make()
    {
        return std::make_unique<WidgetSelfViewUIManager>(joinMode, share, layouts, defaults);
    }
    void shareScreen() { share->share(clientcore::ShareableScreen{0, "Screen 1"}, false); }

    std::shared_ptr<clientcore::JoinModeManager> joinMode =
        std::make_shared<clientcore::JoinModeManager>(JoinMode::Case::allCapabilities);
    std::shared_ptr<clientcore::ContentShareManager> share =
        std::make_shared<clientcore::ContentShareManager>(true, [] { return false; });
    std::shared_ptr<ContentLayouts> layouts = std::make_shared<ContentLayouts>();
    // GoogleTest builds a new fixture object for each test, so each test starts with an empty
    // suite.
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
};

TEST_F(WidgetSelfViewUIManagerTest, showsWhileSharingOtherThanTheWhiteboardOrWithContentOnlyAndVideoReceived)
{
    enum class Sharing { nothing, screen, whiteboard, screenAndWhiteboard };
    struct Case {
        const char* name;
        JoinMode::Case mode;
        Sharing sharing;
        std::optional<InMeetingContentLayout> layout;
        // Kept apart from `shown` because the two can differ either way: a whiteboard in the
        // content-only layout gives false and true, a screen in screen-share-only mode gives true
        // and false.
        bool sharingButNotWhiteboarding;
        bool shown;
    };
    // The rows add up to one rule: the widget shows when something other than the whiteboard is
    // shared or the layout is content only, and in neither case when the mode is screen share
    // only. A whiteboard started after a screen counts as whiteboarding.
    const Case cases[] = {
        {"nothing shared", JoinMode::Case::allCapabilities, Sharing::nothing, std::nullopt, false, false},
        {"a screen", JoinMode::Case::allCapabilities, Sharing::screen, std::nullopt, true, true},
        {"the whiteboard", JoinMode::Case::allCapabilities, Sharing::whiteboard, std::nullopt, false, false},
        {"a screen, then the whiteboard", JoinMode::Case::allCapabilities, Sharing::screenAndWhiteboard,
         InMeetingContentLayout::contentAndPeople, false, false},
        {"the whiteboard, content only", JoinMode::Case::allCapabilities, Sharing::whiteboard,
         InMeetingContentLayout::contentOnly, false, true},
        {"nothing shared, content only", JoinMode::Case::allCapabilities, Sharing::nothing,
         InMeetingContentLayout::contentOnly, false, true},
        {"nothing shared, content and people", JoinMode::Case::allCapabilities, Sharing::nothing,
         InMeetingContentLayout::contentAndPeople, false, false},
        {"a screen, phone audio (video still received)", JoinMode::Case::phone, Sharing::screen, std::nullopt,
         true, true},
        {"a screen, screen share only", JoinMode::Case::screenShareOnly, Sharing::screen, std::nullopt, true,
         false},
        {"content only, screen share only", JoinMode::Case::screenShareOnly, Sharing::nothing,
         InMeetingContentLayout::contentOnly, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New managers for each case, so that neither the mode nor a share left running by the
        // previous row carries over.
        joinMode = std::make_shared<clientcore::JoinModeManager>(c.mode);
        share = std::make_shared<clientcore::ContentShareManager>(true, [] { return false; });
        layouts->content->setValue(c.layout);
        // Made after the layout is set but before anything is shared: the layout reaches the
        // manager as a starting value, the sharing as a change.
        auto manager = make();
        // Two separate conditions rather than a choice, so that screenAndWhiteboard passes through
        // both, the screen first.
        if (c.sharing == Sharing::screen || c.sharing == Sharing::screenAndWhiteboard)
            shareScreen();
        if (c.sharing == Sharing::whiteboard || c.sharing == Sharing::screenAndWhiteboard)
            share->startWhiteboard();
        EXPECT_EQ(manager->isSharingButNotWhiteboarding()->value(), c.sharingButNotWhiteboarding);
        EXPECT_EQ(manager->showWidget()->value(), c.shown);
    }
}

TEST_F(WidgetSelfViewUIManagerTest, followsTheSharingStateAsItChanges)
{
    auto manager = make();
    EXPECT_FALSE(manager->showWidget()->value());
    shareScreen();
    EXPECT_TRUE(manager->showWidget()->value());
    // The screen is still shared here, so the change of mode alone takes the widget away.
    joinMode->setJoinMode(JoinMode::Case::screenShareOnly);
    EXPECT_FALSE(manager->showWidget()->value()) << "no video received, no widget";
    // The mode is restored before sharing stops; otherwise the widget would be hidden already and
    // the next check would prove nothing about the sharing.
    joinMode->setJoinMode(JoinMode::Case::allCapabilities);
    share->stopSharing();
    EXPECT_FALSE(manager->showWidget()->value());
    EXPECT_FALSE(manager->isSharingButNotWhiteboarding()->value());
}

TEST_F(WidgetSelfViewUIManagerTest, selfViewWidthIsFourteenPercentOfTheWidgetAndNeverUnderEighty)
{
    auto manager = make();
    // Straddles the point where 14% passes the floor of 80: 571 gives 79.94 and is raised to 80,
    // 572 gives 80.08 and stands, while 240 would give just 33.6.
    const std::pair<double, double> widths[] = {{240, 80.0}, {571, 80.0}, {572, 80.08}, {1000, 140.0}};
    for (const auto& [widget, selfView] : widths) {
        manager->trackWidgetWidth(widget);
        EXPECT_DOUBLE_EQ(manager->widgetWidth()->value(), widget);
        EXPECT_NEAR(manager->presenterVideoContainerWidth()->value(), selfView, 1e-9) << "widget " << widget;
    }
}

TEST_F(WidgetSelfViewUIManagerTest, minimisedAtUpTo1100PointsUnlessExpandedAndTheRatioFollowsTheExpansion)
{
    auto manager = make();
    struct Case {
        double width;
        bool expanded;
        bool minimized;
        double ratio;
    };
    // 1100 itself still counts as small and 1100.5 does not. The ratio depends on the expansion
    // alone: it stays 1.778 on both sides of the limit and becomes 8:9 when expanded, whatever the
    // width.
    const Case cases[] = {
        {240, false, true, 1.778},
        {1100.0, false, true, 1.778},
        {1100.5, false, false, 1.778},
        {240, true, false, 0.888888888888889},
        {1100.0, true, false, 0.888888888888889},
    };
    for (const auto& c : cases) {
        // One manager serves all rows, so each row sets both inputs and inherits nothing from the
        // row before.
        manager->trackWidgetWidth(c.width);
        manager->setIsSelfVideoViewExpanded(c.expanded);
        EXPECT_EQ(manager->minimizedAtSmallSize()->value(), c.minimized) << c.width << " " << c.expanded;
        EXPECT_DOUBLE_EQ(manager->aspectRatio()->value(), c.ratio);
    }
}

TEST_F(WidgetSelfViewUIManagerTest, eachShowStartsSmallWithTheSavedWidthAndHidingChangesNothing)
{
    // The saved width of 400 differs from the 1000 tracked below, so the checks can tell which of
    // the two a show took.
    app::saveWidgetFrame(*defaults, kit::Rect{100, 200, 400, 225});
    auto manager = make();
    manager->trackWidgetWidth(1000);
    manager->setIsSelfVideoViewExpanded(true);

    testsupport::LogCapture log;
    shareScreen();
    EXPECT_TRUE(log.contains(foundation::LogLevel::info, "Widget visiblity changed to true"));
    EXPECT_FALSE(manager->isSelfVideoViewExpanded()->value())
        << "a new widget starts with the small self view";
    EXPECT_DOUBLE_EQ(manager->widgetWidth()->value(), 400);
    // 14% of 400 is 56, so the floor of 80 applies.
    EXPECT_DOUBLE_EQ(manager->presenterVideoContainerWidth()->value(), 80.0);

    // Moves both values away from what a show sets, so that a reset on hiding would be noticed.
    manager->setIsSelfVideoViewExpanded(true);
    manager->trackWidgetWidth(1000);
    share->stopSharing();
    EXPECT_TRUE(log.contains(foundation::LogLevel::info, "Widget visiblity changed to false"));
    EXPECT_TRUE(manager->isSelfVideoViewExpanded()->value());
    EXPECT_DOUBLE_EQ(manager->widgetWidth()->value(), 1000);
    EXPECT_DOUBLE_EQ(manager->presenterVideoContainerWidth()->value(), 140.0);

    shareScreen();
    EXPECT_FALSE(manager->isSelfVideoViewExpanded()->value()) << "reset again on the next show";
    EXPECT_DOUBLE_EQ(manager->widgetWidth()->value(), 400);
}

TEST_F(WidgetSelfViewUIManagerTest, withoutAReadableSavedFrameTheWidthsFallBack)
{
    struct Case {
        const char* name;
        std::optional<foundation::PropertyValue> stored;
    };
    // Each row gets one stage further before it fails: no value, a value of the wrong type, bytes
    // that do not unarchive, and an archive that opens but holds a boolean instead of a frame.
    const Case cases[] = {
        {"nothing stored", std::nullopt},
        {"not data", foundation::PropertyValue(std::string("400x225"))},
        {"data that is no archive", foundation::PropertyValue(foundation::Data{'x', 'y'})},
        {"an archive of something else",
         foundation::PropertyValue(foundation::KeyedArchiver::archivedData(foundation::PropertyValue(true)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written under the raw key, because saveWidgetFrame() takes a rectangle and could not
        // store these values.
        defaults->set(c.stored, "widgetFrameSaved");
        // A new share manager makes each case go from hidden to shown again, and it is the show
        // that looks up the saved width.
        share = std::make_shared<clientcore::ContentShareManager>(true, [] { return false; });
        auto manager = make();
        // Tracked first so that the 0 expected below can only come from the show replacing it, not
        // from a width that was never set.
        manager->trackWidgetWidth(1000);
        shareScreen();
        ASSERT_TRUE(manager->showWidget()->value());
        EXPECT_DOUBLE_EQ(manager->widgetWidth()->value(), 0);
        // With a width of 0 the 14% is 0 as well, and the floor of 80 still holds.
        EXPECT_DOUBLE_EQ(manager->presenterVideoContainerWidth()->value(), 80.0);
    }
}

} // namespace
