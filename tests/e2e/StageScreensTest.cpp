// What the stage shows beyond the video, as a guest meets it: the layout control changes the tiles,
// a join without a saved audio choice asks for one, and a meeting without its moderator waits, with
// the way to become the moderator.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class StageScreens : public CorvanaTest {
protected:
    // The participants' tiles on screen: each carries its participant's name.
    std::size_t tileCount()
    {
        std::size_t count = 0;
        for (const auto& tile : corvana().application().findAll("panel"))
            if (tile.name().rfind("Attendee", 0) == 0 || tile.name() == "Mia Moreno")
                ++count;
        return count;
    }
};

class StageScreensWithComputerAudio : public StageScreens {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(StageScreensWithComputerAudio, theLayoutControlShowsPeopleOnlyThenSwitchesToTheGalleryAndBack)
{
    joinAsGuest("400500600");
    auto gallery = corvana().waitFor("push button", "Gallery view", 40s);
    ASSERT_TRUE(gallery) << "the layout control\n" << corvana().dump();
    // Mia shares from the start: people only on the slider gives the stage back to the tiles. The
    // slider hides with the call controls while the pointer rests.
    Accessible peopleOnly;
    ASSERT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect& window) {
            peopleOnly = corvana().application().find("image", "People Only");
            return peopleOnly && peopleOnly.extents().y >= window.y;
        },
        30s))
        << "the content slider\n"
        << corvana().dump();
    corvana().click(peopleOnly);
    ASSERT_TRUE(waitUntil([&] { return tileCount() > 0; }, 30s)) << corvana().dump();
    const auto speakerTiles = tileCount();
    // The layout control hides with the call controls and takes no clicks while away: it is woken first.
    clickControl("Gallery view");
    EXPECT_TRUE(waitUntil([&] { return tileCount() != speakerTiles; }, 20s))
        << "still " << speakerTiles << " tiles\n"
        << corvana().dump();
    shoot("layout-gallery");
    const auto galleryTiles = tileCount();
    clickControl("Speaker view");
    EXPECT_TRUE(waitUntil([&] { return tileCount() != galleryTiles; }, 20s))
        << "still " << galleryTiles << " tiles\n"
        << corvana().dump();
}

TEST_F(StageScreens, aJoinWithoutASavedAudioChoiceAsksAndComputerAudioBringsTheVideo)
{
    joinAsGuest("100200300");
    ASSERT_TRUE(corvana().waitFor("label", "Select your audio option", 40s)) << corvana().dump();
    shoot("audio-selection");
    auto computer = corvana().waitFor("push button", "Use computer audio");
    ASSERT_TRUE(computer) << corvana().dump();
    corvana().click(computer);
    EXPECT_TRUE(corvana().waitForGone("label", "Select your audio option", 20s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return !corvana().application().findAll("image").empty(); }, 30s))
        << "the meeting's video\n"
        << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("push button", "Leave"));
}

TEST_F(StageScreensWithComputerAudio, theWaitingScreenMakesTheGuestTheModeratorByPasscode)
{
    joinAsGuest("280280280");
    auto start = corvana().waitFor("push button", "Start meeting as moderator", 40s);
    ASSERT_TRUE(start) << "the waiting screen\n" << corvana().dump();
    // While the meeting is joined the user's own video covers the stage; then it gives way.
    ASSERT_TRUE(corvana().waitForGone("label", "Joining the meeting…", 40s)) << corvana().dump();
    shoot("waiting-for-moderator");
    corvana().click(start);
    auto passcodeTab = corvana().waitFor("push button", "MODERATOR PASSCODE");
    ASSERT_TRUE(passcodeTab) << corvana().dump();
    corvana().click(passcodeTab);
    typeInto("Moderator passcode", "9876");
    input().key("Return");
    EXPECT_TRUE(corvana().waitForGone("push button", "Start meeting as moderator", 30s))
        << "the guest is the moderator now\n"
        << corvana().dump();
}

} // namespace
} // namespace e2e
