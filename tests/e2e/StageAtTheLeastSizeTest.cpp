// The stage in the smallest meeting window (960 × 540 inside the frame) and in a large one, with the
// side panel open beside it on the people tab: the roster lists the meeting's people, the layout
// control stands beside the panel, the gallery's tiles and the speaker's row share the room the docked
// self view and the side panel's tab bar leave, and the shared content and the band of people beside
// it keep clear of both; the call controls stand beside the panel, and Leave there leaves. Bounds are
// read over the accessibility bus.

#include "tests/e2e/CorvanaTest.h"

#include <sstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

bool overlap(const ScreenRect& a, const ScreenRect& b)
{
    return !a.empty() && !b.empty() && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string describe(const ScreenRect& at)
{
    std::ostringstream out;
    out << at.x << "," << at.y << " " << at.width << "x" << at.height;
    return out.str();
}

using Tiles = std::vector<std::pair<std::string, ScreenRect>>;

class StageWithTheSidePanel : public CorvanaTest {
protected:
    DesktopOptions desktopOptions() const override { return {.width = 1600, .height = 1000}; }
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // The shown tiles whose identifiers begin with `prefix`.
    Tiles tiles(const std::string& prefix)
    {
        Tiles found;
        for (const auto& role : {"panel", "image"})
            for (const auto& node : corvana().application().findAll(role)) {
                const auto id = node.identifier();
                if (id.rfind(prefix, 0) == 0 && !node.extents().empty())
                    found.emplace_back(id, node.extents());
            }
        return found;
    }
    ScreenRect extentsOf(const std::string& role, const std::string& nameOrIdentifier)
    {
        auto node = corvana().application().find(role, nameOrIdentifier);
        return node ? node.extents() : ScreenRect{};
    }
    ScreenRect selfView() { return extentsOf("panel", "selfView"); }
    ScreenRect tabBar() { return extentsOf("panel", "Side panel tabs"); }

    // Nothing of `tiles` stands under the docked self view or the side panel's tab bar.
    void expectClear(const Tiles& tiles)
    {
        const auto self = selfView();
        const auto tabs = tabBar();
        ASSERT_FALSE(self.empty()) << "the docked self view\n" << corvana().dump();
        ASSERT_FALSE(tabs.empty()) << "the tab bar beside the open side panel\n" << corvana().dump();
        for (const auto& [tile, at] : tiles) {
            EXPECT_FALSE(overlap(at, self))
                << tile << " at " << describe(at) << " under the self view at " << describe(self);
            EXPECT_FALSE(overlap(at, tabs))
                << tile << " at " << describe(at) << " under the tab bar at " << describe(tabs);
        }
    }

    void pickOnTheSlider(const std::string& layout)
    {
        Accessible choice;
        ASSERT_TRUE(keepControlsShownUntil(
            [&](const ScreenRect& window) {
                choice = corvana().application().find("image", layout);
                return choice && choice.extents().y >= window.y;
            },
            30s))
            << layout << " on the content slider\n"
            << corvana().dump();
        corvana().click(choice);
    }

    // Mia shares in the town hall from the start: content and people first, then the gallery of
    // people only.
    void walkTheLayouts(const std::string& size)
    {
        joinAsGuest("400500600");
        ASSERT_TRUE(corvana().waitFor("push button", "Gallery view", 40s)) << corvana().dump();
        auto people = corvana().waitFor("push button", "People", 30s);
        ASSERT_TRUE(people) << corvana().dump();
        corvana().click(people);
        ASSERT_TRUE(corvana().waitFor("panel", "People Panel", 20s)) << corvana().dump();
        // The roster lists the meeting's people, the guest first.
        EXPECT_TRUE(corvana().waitFor("label", "Gail Guest (me)", 20s)) << corvana().dump();
        EXPECT_TRUE(corvana().waitFor("label", "Mia Moreno", 20s)) << corvana().dump();

        // Content and people: the content ends before the tab bar, the band's tiles before the self
        // view.
        Tiles band;
        ASSERT_TRUE(waitUntil(
            [&] {
                band = tiles("contentFilmstripVideo");
                return !band.empty() && !extentsOf("image", "receivedContent").empty();
            },
            30s))
            << corvana().dump();
        shoot("stage-" + size + "-content-and-people-with-side-panel");
        expectClear(band);
        expectClear({{"the shared content", extentsOf("image", "receivedContent")}});

        // The layout control stands beside the open side panel, not under it.
        Accessible layoutControl;
        ASSERT_TRUE(keepControlsShownUntil(
            [&](const ScreenRect&) {
                layoutControl = corvana().application().find("panel", "Layout");
                return bool(layoutControl);
            },
            30s))
            << corvana().dump();
        const auto panel = extentsOf("panel", "Side panel");
        EXPECT_FALSE(overlap(layoutControl.extents(), panel))
            << "the layout control at " << describe(layoutControl.extents()) << " under the side panel at "
            << describe(panel);

        pickOnTheSlider("People Only");
        clickControl("Gallery view");
        Tiles gallery;
        EXPECT_TRUE(waitUntil(
            [&] {
                gallery = tiles("galleryVideo");
                return gallery.size() == 9;
            },
            30s))
            << "a gallery of nine\n"
            << corvana().dump();
        shoot("stage-" + size + "-gallery-with-side-panel");
        expectClear(gallery);

        // The speaker large with a row of people under them.
        clickControl("People view");
        Tiles row;
        EXPECT_TRUE(waitUntil(
            [&] {
                row = tiles("filmstripVideo");
                return !row.empty();
            },
            30s))
            << "the speaker's row\n"
            << corvana().dump();
        shoot("stage-" + size + "-people-view-with-side-panel");
        expectClear(row);
    }
};

// The window as small as it goes.
class StageAtTheLeastSize : public StageWithTheSidePanel {
protected:
    void prepareHome() override
    {
        StageWithTheSidePanel::prepareHome();
        writeSettings(R"({"NSWindow Frame Zelk": "100 100 960 568 0 0 1600 1000 "})");
    }
};

TEST_F(StageAtTheLeastSize, theTilesAndTheContentKeepClearOfTheSelfViewAndTheTabBar)
{
    walkTheLayouts("least");
}

TEST_F(StageWithTheSidePanel, theTilesAndTheContentKeepClearOfTheSelfViewAndTheTabBar)
{
    walkTheLayouts("large");
}

// Beside the open side panel the call controls stand whole in the smallest window, none of them under
// the panel, and a click on Leave takes the guest out of the meeting.
TEST_F(StageAtTheLeastSize, theCallControlsStandBesideTheOpenSidePanelAndLeaveLeaves)
{
    joinAsGuest("400500600");
    ASSERT_FALSE(HasFatalFailure());
    auto people = corvana().waitFor("push button", "People", 30s);
    ASSERT_TRUE(people) << corvana().dump();
    corvana().click(people);
    ASSERT_TRUE(corvana().waitFor("panel", "People Panel", 20s)) << corvana().dump();
    const auto panel = extentsOf("panel", "Side panel");
    ASSERT_FALSE(panel.empty()) << corvana().dump();

    const std::vector<std::string> controls{"Share Screen", "Mute Audio", "Mute Video", "Leave"};
    ScreenRect meeting;
    ASSERT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect& window) {
            meeting = window;
            for (const auto& name : controls) {
                auto control = corvana().application().find("push button", name);
                if (!control || control.extents().empty() || control.extents().y < window.y)
                    return false;
            }
            return true;
        },
        30s))
        << "the call controls shown\n"
        << corvana().dump();
    shoot("stage-least-controls-with-side-panel");
    for (const auto& name : controls) {
        const auto at = extentsOf("push button", name);
        EXPECT_GE(at.x, meeting.x) << name << " at " << describe(at);
        EXPECT_LE(at.x + at.width, meeting.x + meeting.width) << name << " at " << describe(at);
        EXPECT_FALSE(overlap(at, panel))
            << name << " at " << describe(at) << " under the side panel at " << describe(panel);
    }

    clickControl("Leave");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(corvana().waitForGone("panel", "Meeting", 30s)) << "the click on Leave left the meeting\n"
                                                                << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("push button", "Star Button 2", 30s)) << "the survey on the dashboard\n"
                                                                        << corvana().dump();
}

} // namespace
} // namespace e2e
