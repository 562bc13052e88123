/*
 * Checks how the video layout and the content layout of a meeting are worked out together. The
 * inputs are the user's choices, the server's layout, whether content is being received, the join
 * mode and remote control; the results are two current layouts, requests to the server, remembered
 * defaults and analytics events. The central rule is that continuous presence beside content and
 * people becomes the filmstrip, and goes back when content ends or another content layout is
 * chosen. The fixture records requests and lets a test refuse them. Its defaults suite is shared
 * between fixtures, so each one clears the two keys it uses unless told to keep them.
 */
#include "app/video/InMeetingLayoutUIManager.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/VideoFakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using app::InMeetingContentLayout;
using app::InMeetingVideoLayout;
using clientcore::JoinMode;
using clientcore::ServerLayout;
using videotest::TrackedEvent;

namespace {

// The manager over the real server-layout stand-in (which records what was requested) and real
// defaults in a temporary home.
struct LayoutFixture {
    // Fresh removes the two stored keys first; kept leaves what an earlier fixture in the same
    // test wrote.
    enum class Defaults { fresh, kept };
    explicit LayoutFixture(std::optional<std::string> remembered = std::nullopt,
                           JoinMode::Case mode = JoinMode::Case::allCapabilities,
                           Defaults start = Defaults::fresh)
    {
        // The same suite name each time, so values outlast one fixture. That is what lets a test
        // play a second meeting, and why the others have to clear the keys.
        defaults = basecore::DefaultsStore::forSuite("com.corvananet.Zelk.layouttest");
        if (start == Defaults::fresh) {
            defaults->removeObject(app::UserDefaultsKeys::LastInMeetingContentLayout);
            defaults->removeObject(common::CommonUserDefaultsKeys::FitVideoToView);
        }
        // After the clearing, which would otherwise wipe it, and before the manager is made, so
        // that it finds the value.
        if (remembered)
            defaults->set(foundation::PropertyValue(*remembered),
                          app::UserDefaultsKeys::LastInMeetingContentLayout);
        // Reads accept at the moment of each request, so a test can change it after construction.
        // The lambda keeps this fixture's address, so the fixture must stay where it was built.
        server = std::make_shared<clientcore::ServerLayoutManager>([this](ServerLayout layout) {
            requests.push_back(layout);
            return accept;
        });
        joinMode = std::make_shared<clientcore::JoinModeManager>(JoinMode(mode));
        manager = app::InMeetingLayoutUIManager::create(
            {content, server, joinMode, analytics, defaults, nullptr, controlling});
    }

    // Reads the stored text and not the manager's state, so tests can tell what is shown from what
    // is remembered.
    std::optional<std::string> rememberedContentLayout() const
    {
        return defaults->string(app::UserDefaultsKeys::LastInMeetingContentLayout);
    }

    std::shared_ptr<basecore::DefaultsStore> defaults;
    // Declared before the server object whose callback writes to it, so it is destroyed after that
    // object.
    std::vector<ServerLayout> requests;
    bool accept = true;
    std::shared_ptr<videotest::FakeContentReceiveManager> content =
        std::make_shared<videotest::FakeContentReceiveManager>();
    std::shared_ptr<clientcore::ServerLayoutManager> server;
    std::shared_ptr<clientcore::JoinModeManager> joinMode;
    std::shared_ptr<videotest::RecordingAnalytics> analytics =
        std::make_shared<videotest::RecordingAnalytics>();
    std::shared_ptr<talvo::StoredProperty<bool>> controlling = videotest::stored(false);
    // Declared last and therefore destroyed first, while the objects it was given still exist.
    std::shared_ptr<app::InMeetingLayoutUIManager> manager;
};

} // namespace

TEST(InMeetingLayoutUIManagerTest, RememberedContentLayoutIsReadOnce)
{
    struct Case {
        std::optional<std::string> stored;
        InMeetingContentLayout expected;
    };
    // The stored text must match a known name exactly, including its case: "ContentOnly" and the
    // unknown "sideBySide" both fall back to content and people.
    const std::vector<Case> cases = {
        {std::nullopt, InMeetingContentLayout::contentAndPeople},
        {"", InMeetingContentLayout::contentAndPeople},
        {"sideBySide", InMeetingContentLayout::contentAndPeople},
        {"ContentOnly", InMeetingContentLayout::contentAndPeople},
        {"fiftyFifty", InMeetingContentLayout::fiftyFifty},
        {"contentOnly", InMeetingContentLayout::contentOnly},
        {"peopleOnly", InMeetingContentLayout::peopleOnly},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored.value_or("<absent>"));
        // A new fixture for each row, so that no choice is carried over from the row before.
        LayoutFixture fixture(test.stored);
        // Without content there is no content layout at all; the remembered one waits until
        // receiving becomes true.
        EXPECT_EQ(fixture.manager->currentContentLayout()->value(), std::nullopt) << "no content yet";
        fixture.content->receiving->setValue(true);
        EXPECT_EQ(fixture.manager->currentContentLayout()->value(), test.expected);
    }
}

// The combined rules, each as the state before, a step and what the service is asked for.
TEST(InMeetingLayoutUIManagerTest, RulesRequestTheServerLayout)
{
    enum class Step { selectVideo, selectContent, contentStarts, contentStops, serverPushes };
    struct Case {
        const char* name;
        ServerLayout serverBefore;
        bool contentBefore;
        InMeetingContentLayout contentLayoutBefore;
        Step step;
        // The next three fields are each read by one kind of step: the video choice, the content
        // choice and the pushed layout. The other steps ignore them.
        InMeetingVideoLayout video = InMeetingVideoLayout::continuousPresence;
        InMeetingContentLayout contentLayout = InMeetingContentLayout::contentAndPeople;
        ServerLayout pushed = ServerLayout::continuousPresence;
        // Empty means that no request may be sent; otherwise the requests must match in number and
        // order.
        std::vector<ServerLayout> expectedRequests;
        InMeetingVideoLayout expectedVideo;
    };
    using V = InMeetingVideoLayout;
    using C = InMeetingContentLayout;
    using S = ServerLayout;
    // Rows fill the fields by position, so each also gives values that its step does not use. For
    // example, "content starts beside continuous" begins with the server on continuous presence
    // and no content; when content starts, one filmstrip request goes out and the filmstrip is
    // current. The same start in fifty-fifty sends nothing.
    const std::vector<Case> cases = {
        {"gallery without content",
         S::continuousPresence,
         false,
         C::contentAndPeople,
         Step::selectVideo,
         V::constantPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {S::constantPresence},
         V::constantPresence},
        {"speaker without content",
         S::continuousPresence,
         false,
         C::contentAndPeople,
         Step::selectVideo,
         V::currentSpeaker,
         C::contentAndPeople,
         S::continuousPresence,
         {S::currentSpeaker},
         V::currentSpeaker},
        {"same layout sends nothing",
         S::currentSpeaker,
         false,
         C::contentAndPeople,
         Step::selectVideo,
         V::currentSpeaker,
         C::contentAndPeople,
         S::continuousPresence,
         {},
         V::currentSpeaker},
        {"continuous beside content is the filmstrip",
         S::currentSpeaker,
         true,
         C::contentAndPeople,
         Step::selectVideo,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {S::filmstrip},
         V::filmstrip},
        {"filmstrip already there sends nothing",
         S::filmstrip,
         true,
         C::contentAndPeople,
         Step::selectVideo,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {},
         V::filmstrip},
        {"content starts beside continuous",
         S::continuousPresence,
         false,
         C::contentAndPeople,
         Step::contentStarts,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {S::filmstrip},
         V::filmstrip},
        {"content starts in fifty-fifty",
         S::continuousPresence,
         false,
         C::fiftyFifty,
         Step::contentStarts,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {},
         V::continuousPresence},
        {"content stops during filmstrip",
         S::filmstrip,
         true,
         C::contentAndPeople,
         Step::contentStops,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {S::continuousPresence},
         V::continuousPresence},
        {"to fifty-fifty undoes the filmstrip",
         S::filmstrip,
         true,
         C::contentAndPeople,
         Step::selectContent,
         V::continuousPresence,
         C::fiftyFifty,
         S::continuousPresence,
         {S::continuousPresence},
         V::continuousPresence},
        {"to people only undoes the filmstrip",
         S::filmstrip,
         true,
         C::contentAndPeople,
         Step::selectContent,
         V::continuousPresence,
         C::peopleOnly,
         S::continuousPresence,
         {S::continuousPresence},
         V::continuousPresence},
        {"to content only undoes the filmstrip",
         S::filmstrip,
         true,
         C::contentAndPeople,
         Step::selectContent,
         V::continuousPresence,
         C::contentOnly,
         S::continuousPresence,
         {S::continuousPresence},
         V::continuousPresence},
        {"back to content and people asks for the filmstrip",
         S::continuousPresence,
         true,
         C::fiftyFifty,
         Step::selectContent,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {S::filmstrip},
         V::filmstrip},
        {"server pushes continuous beside content",
         S::currentSpeaker,
         true,
         C::contentAndPeople,
         Step::serverPushes,
         V::continuousPresence,
         C::contentAndPeople,
         S::continuousPresence,
         {S::filmstrip},
         V::filmstrip},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The content layout before the step is put in as the remembered text, so it takes effect
        // when content starts and needs no selection call.
        LayoutFixture fixture(std::string(app::kInMeetingContentLayouts.rawValue(test.contentLayoutBefore)));
        // The server's layout goes in first and content second, so both are in place before the
        // step.
        fixture.server->moderatorPushed(test.serverBefore, true);
        fixture.content->receiving->setValue(test.contentBefore);
        // Bringing about the starting state can itself cause requests, for instance when content
        // starts beside continuous presence. Clearing here leaves just those made by the step.
        fixture.requests.clear();

        switch (test.step) {
        case Step::selectVideo:
            fixture.manager->selectVideoLayout(test.video);
            break;
        case Step::selectContent:
            fixture.manager->selectContentLayout(test.contentLayout);
            break;
        case Step::contentStarts:
            // Rows with this step begin without content, so this is a real change of the property.
            fixture.content->receiving->setValue(true);
            break;
        case Step::contentStops:
            fixture.content->receiving->setValue(false);
            break;
        case Step::serverPushes:
            fixture.server->moderatorPushed(test.pushed, true);
            break;
        }
        EXPECT_EQ(fixture.requests, test.expectedRequests);
        // Read straight after the step, with no wait: the current layout follows the request at
        // once.
        EXPECT_EQ(fixture.manager->currentVideoLayout()->value(), test.expectedVideo);
    }
}

TEST(InMeetingLayoutUIManagerTest, JoinModeWithoutVideoReceiveForcesContinuousAndContentOnly)
{
    LayoutFixture fixture(std::nullopt, JoinMode::Case::screenShareOnly);
    fixture.server->moderatorPushed(ServerLayout::currentSpeaker, true);
    // The server says current speaker, but in this join mode its layout is overridden.
    EXPECT_EQ(fixture.manager->currentVideoLayout()->value(), InMeetingVideoLayout::continuousPresence);
    // Here there is a content layout although receiving was never set to true; the join mode
    // forces one.
    EXPECT_EQ(fixture.manager->currentContentLayout()->value(), InMeetingContentLayout::contentOnly);
    // The forced layout is what is remembered.
    fixture.manager->selectContentLayout(InMeetingContentLayout::fiftyFifty);
    EXPECT_EQ(fixture.rememberedContentLayout(), "contentOnly");

    // Lifting the limit brings back the server's current speaker without a new push: the forced
    // layout covered that value and did not replace it. With no content, the content layout is
    // empty again.
    fixture.joinMode->setJoinMode(JoinMode::Case::allCapabilities);
    EXPECT_EQ(fixture.manager->currentVideoLayout()->value(), InMeetingVideoLayout::currentSpeaker);
    EXPECT_EQ(fixture.manager->currentContentLayout()->value(), std::nullopt);
}

TEST(InMeetingLayoutUIManagerTest, PeopleOnlyIsRememberedAsContentAndPeopleAndNothingWrittenWithoutContent)
{
    LayoutFixture fixture("fiftyFifty");
    // The choice is held by the manager, but the stored text stays as it was while there is no
    // content layout.
    fixture.manager->selectContentLayout(InMeetingContentLayout::contentOnly);
    EXPECT_EQ(fixture.rememberedContentLayout(), "fiftyFifty") << "no content: nothing written";

    // When content starts, the choice made earlier becomes current, and only then is it written.
    fixture.content->receiving->setValue(true);
    EXPECT_EQ(fixture.rememberedContentLayout(), "contentOnly");
    // People only holds for now but is stored as content and people. Reading is not limited in the
    // same way: a stored "peopleOnly" is still accepted, as the table of remembered layouts shows.
    fixture.manager->selectContentLayout(InMeetingContentLayout::peopleOnly);
    EXPECT_EQ(fixture.rememberedContentLayout(), "contentAndPeople");
    fixture.manager->selectContentLayout(InMeetingContentLayout::fiftyFifty);
    EXPECT_EQ(fixture.rememberedContentLayout(), "fiftyFifty");
}

TEST(InMeetingLayoutUIManagerTest, ControllingARemoteDesktopPicksContentAndPeopleAndEndingLeavesIt)
{
    LayoutFixture fixture("contentOnly");
    fixture.content->receiving->setValue(true);
    // Starting control changes the content layout as a choice would, so the new value is stored
    // too and replaces "contentOnly".
    fixture.controlling->setValue(true);
    EXPECT_EQ(fixture.manager->currentContentLayout()->value(), InMeetingContentLayout::contentAndPeople);
    EXPECT_EQ(fixture.rememberedContentLayout(), "contentAndPeople");
    // The end of control brings nothing back: the layout from before it was not kept.
    fixture.controlling->setValue(false);
    EXPECT_EQ(fixture.manager->currentContentLayout()->value(), InMeetingContentLayout::contentAndPeople);
}

TEST(InMeetingLayoutUIManagerTest, LayoutControlsOffsetIsUsedOnlyWithoutContent)
{
    LayoutFixture fixture;
    fixture.content->receiving->setValue(true);
    // Set while content is coming in, so the result stays {false, 0}; the 40 is kept for later.
    fixture.manager->setLayoutControlsYOffSet(40);
    EXPECT_EQ(fixture.manager->layoutControlsYOffset()->value(), (app::LayoutControlsYOffset{false, 0}));
    fixture.content->receiving->setValue(false);
    // The kept 40 takes effect as soon as content stops, with no second call to set it.
    EXPECT_EQ(fixture.manager->layoutControlsYOffset()->value(), (app::LayoutControlsYOffset{true, 40}));
    // An unknown receiving state counts as no content, so the result does not change.
    fixture.content->receiving->setValue(std::nullopt);
    EXPECT_EQ(fixture.manager->layoutControlsYOffset()->value(), (app::LayoutControlsYOffset{true, 40}));
}

TEST(InMeetingLayoutUIManagerTest, AnalyticsOfLayoutChangesAndTheFitSwitch)
{
    LayoutFixture fixture;
    // The start is continuous presence, which is why the first event names it as the previous
    // layout.
    fixture.server->moderatorPushed(ServerLayout::constantPresence, true);
    fixture.server->moderatorPushed(ServerLayout::currentSpeaker, true);
    // The server is on current speaker here, so the start of content does not change the video
    // layout. It adds just the slider event for the content layout.
    fixture.content->receiving->setValue(true);
    // Gives two entries: first the property with its new value, then the toggle event, which
    // carries none.
    fixture.manager->setFitVideoToView(true);

    std::vector<TrackedEvent> expected = {
        {"videoLayoutChanged",
         {"previous_video_layout=video_continuous_presence", "video_layout=video_constant_presence"}},
        {"videoLayoutChanged",
         {"previous_video_layout=video_constant_presence", "video_layout=video_current_speaker"}},
        {"sliderChanged", {"slider_position=content_people"}},
        {"", {"scale_video_to_fit_view_on=true"}},
        {"scaleVideoToFitViewToggled", {}},
    };
    // The lists are compared whole, so an extra, missing or reordered event fails the test.
    EXPECT_EQ(fixture.analytics->events, expected);
    EXPECT_TRUE(fixture.manager->fitVideoToView()->value());
    // Checks the stored value as well as the live one, because the second fixture below depends on
    // it.
    EXPECT_TRUE(fixture.defaults->boolForKey(common::CommonUserDefaultsKeys::FitVideoToView));

    // The next meeting starts from the stored switch.
    fixture.manager.reset();
    // Must be kept: a fresh start would remove the stored switch before the new manager could read
    // it.
    LayoutFixture next(std::nullopt, JoinMode::Case::allCapabilities, LayoutFixture::Defaults::kept);
    EXPECT_TRUE(next.manager->fitVideoToView()->value());
}

TEST(InMeetingLayoutUIManagerTest, ARefusedRequestFallsBackToTheServersLayout)
{
    // Needed because a tentative request ends by the passing of time. It is declared before the
    // fixture, so it is there when the manager is made.
    foundation::TestClock clock;
    LayoutFixture fixture;
    // The callback will now record the request and answer false.
    fixture.accept = false;
    fixture.manager->selectVideoLayout(InMeetingVideoLayout::constantPresence);
    // The refused request was still sent, and exactly once.
    EXPECT_EQ(fixture.requests, std::vector<ServerLayout>{ServerLayout::constantPresence});
    EXPECT_EQ(fixture.manager->currentVideoLayout()->value(), InMeetingVideoLayout::constantPresence)
        << "the tentative request shows at once";
    // Goes 100 ms past the time for which a tentative layout holds.
    clock.advance(clientcore::ServerLayoutManagerProtocol::kTentativeMS + 100);
    // The server never left its starting layout, so that is what shows again once the tentative
    // one has run out.
    EXPECT_EQ(fixture.manager->currentVideoLayout()->value(), InMeetingVideoLayout::continuousPresence);
}
