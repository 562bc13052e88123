// What the stage puts around the meeting's video, as a guest meets it: the self view that enters from
// the whole stage and rests in its corner, the band of people beside shared content, the 50/50 split
// and the user's own large video while waiting alone.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class StageLayouts : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // The user's own camera picture on the stage (or on a waiting screen).
    Accessible selfView() { return corvana().application().find("image", "selfViewVideo"); }

    // Whether the picture inside `area` changes within a few seconds, as live video does.
    bool moves(const ScreenRect& area)
    {
        const auto before = input().areaHash(area.x, area.y, area.width, area.height);
        return waitUntil([&] { return input().areaHash(area.x, area.y, area.width, area.height) != before; },
                         10s);
    }

    // Whether `area` shows more than one flat colour: something is drawn in it.
    bool drawn(const ScreenRect& area)
    {
        const auto first = input().pixel(area.x + area.width / 2, area.y + area.height / 2);
        for (int row = 1; row < 8; ++row)
            for (int column = 1; column < 8; ++column)
                if (input().pixel(area.x + area.width * column / 8, area.y + area.height * row / 8) != first)
                    return true;
        return false;
    }
};

TEST_F(StageLayouts, theSelfViewEntersFromTheWholeStageAndRestsInItsCornerShowingTheCamera)
{
    joinAsGuest("400500600");
    auto meeting = corvana().waitFor("panel", "Meeting", 30s);
    ASSERT_TRUE(meeting);
    const auto stage = meeting.extents();
    // Docked: in the bottom band of the stage, at its right edge (with the corner's margin of 8), a
    // fraction of its height.
    constexpr int kNearEdge = 8 + 4;
    ScreenRect docked;
    EXPECT_TRUE(waitUntil(
        [&] {
            auto self = selfView();
            if (!self)
                return false;
            docked = self.extents();
            return docked.height > 0 && docked.height < stage.height / 4 &&
                   docked.y + docked.height >= stage.y + stage.height - kNearEdge &&
                   docked.x + docked.width >= stage.x + stage.width - kNearEdge;
        },
        40s))
        << "the self view at " << docked.x << "," << docked.y << " " << docked.width << "x" << docked.height
        << " in the stage " << stage.x << "," << stage.y << " " << stage.width << "x" << stage.height << "\n"
        << corvana().dump();
    shoot("stage-self-view-docked");
    EXPECT_TRUE(moves(docked)) << "the simulated camera's picture";
}

TEST_F(StageLayouts, theSharedContentStandsBesideABandOfPeopleAndFiftyFiftyShowsBothHalves)
{
    joinAsGuest("100200300");
    // Henry shares from his 22nd second on; the content then takes the stage with people below it.
    auto content = corvana().waitFor("image", "receivedContent", 60s);
    ASSERT_TRUE(content) << corvana().dump();
    auto meeting = corvana().waitFor("panel", "Meeting", 30s);
    const auto stage = meeting.extents();
    std::vector<std::string> band;
    EXPECT_TRUE(waitUntil(
        [&] {
            band.clear();
            for (const auto& tile : corvana().application().findAll("panel")) {
                const auto at = tile.extents();
                if (!tile.name().empty() && at.y > stage.y + stage.height * 3 / 4 && at.height > 0 &&
                    at.height < stage.height / 4)
                    band.push_back(tile.name());
            }
            return !band.empty();
        },
        30s))
        << corvana().dump();
    shoot("stage-content-and-people");
    EXPECT_TRUE(selfView()) << "the self view beside the band\n" << corvana().dump();

    // The content slider shows with the call controls.
    Accessible fiftyFifty;
    ASSERT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect&) {
            fiftyFifty = corvana().application().find("image", "50 | 50");
            return bool(fiftyFifty);
        },
        30s))
        << "the content slider\n"
        << corvana().dump();
    corvana().click(fiftyFifty);
    // Both halves: the people's video on the left and the content on the right, each drawn.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto half =
                ScreenRect{stage.x, stage.y + stage.height / 4, stage.width / 2, stage.height / 2};
            const auto other = ScreenRect{stage.x + stage.width / 2, stage.y + stage.height / 4,
                                          stage.width / 2, stage.height / 2};
            return drawn(half) && drawn(other);
        },
        20s))
        << corvana().dump();
    shoot("stage-fifty-fifty");
}

TEST_F(StageLayouts, waitingAloneShowsTheUsersOwnLargeVideo)
{
    joinAsGuest("280280280");
    ASSERT_TRUE(corvana().waitFor("push button", "Start meeting as moderator", 40s)) << corvana().dump();
    // Once joined, the stage's own self view moves to the centre and gives way to the screen's.
    ASSERT_TRUE(corvana().waitForGone("label", "Joining the meeting…", 40s)) << corvana().dump();
    ScreenRect large;
    EXPECT_TRUE(waitUntil(
        [&] {
            auto self = selfView();
            if (!self)
                return false;
            large = self.extents();
            return large.height >= 150;
        },
        20s))
        << corvana().dump();
    shoot("stage-waiting-self-view");
    EXPECT_TRUE(moves(large)) << "the waiting screen's video";
}

} // namespace
} // namespace e2e
