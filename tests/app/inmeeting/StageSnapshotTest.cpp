#include "tests/app/support/InMeetingFixture.h"
#include "tests/app/support/VideoFakes.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewModel.h"
#include "app/inmeeting/InMeeting_Stage/VideoAndContent/InMeetingFiftyFiftyViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Video/VideoView.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// The video views shown under `view`.
void shownVideoViews(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::View>>& into)
{
    if (view->isHiddenOrHasHiddenAncestor())
        return;
    if (std::dynamic_pointer_cast<app::VideoView>(view))
        into.push_back(view);
    for (const auto& subview : view->subviews())
        shownVideoViews(subview, into);
}

int countVideoViews(const kit::View& view)
{
    int count = dynamic_cast<const app::VideoView*>(&view) && !view.isHiddenOrHasHiddenAncestor() ? 1 : 0;
    for (const auto& subview : view.subviews())
        count += countVideoViews(*subview);
    return count;
}

// The stage of the 25-participant meeting painted, in the gallery and with the active speaker. The
// pictures are left in the test's temporary folder, to look at.
class StageSnapshotTest : public inmeetingtest::InMeetingFixture {
protected:
    StageSnapshotTest()
    {
        app::registerInMeetingInterfaceFiles();
        core->container()->registerService<basecore::Analytics>(
            [analytics = std::make_shared<videotest::RecordingAnalytics>()](basecore::Resolver&) {
                return analytics;
            });
        core->container()->registerService<basecore::UserDefaultsProtocol>(
            [](basecore::Resolver&) -> std::shared_ptr<basecore::UserDefaultsProtocol> {
                return basecore::DefaultsStore::forSuite("com.corvananet.StageSnapshotTest");
            });
        auto configure = delegate->onConfigure;
        delegate->onConfigure = [configure](const std::shared_ptr<basecore::Container>& container) {
            configure(container);
            app::registerVideoMeetingServices(container.operator*(), nullptr);
        };
    }

    void writePNG(const render::WindowRenderer& renderer, const std::string& name)
    {
        const auto png = renderer.pngRepresentation();
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
};

} // namespace

TEST_F(StageSnapshotTest, GalleryAndActiveSpeakerOfTheLargeMeeting)
{
    ASSERT_TRUE(join("400500600"));
    auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                    ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
    root->setContainer(container);
    auto window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
    window->setContentView(root->view());
    window->makeKeyAndOrderFront();
    clock.advance(5000);
    render::WindowRenderer renderer(window, 1);

    auto layouts = container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>();
    // Mia shares from the first second on; people only gives the stage to the video.
    ASSERT_EQ(layouts->currentContentLayout()->value(), app::InMeetingContentLayout::contentAndPeople);
    EXPECT_TRUE(root->stageViewController()->mainVideoContainer()->isHiddenOrHasHiddenAncestor());
    layouts->selectContentLayout(app::InMeetingContentLayout::peopleOnly);
    layouts->selectVideoLayout(app::InMeetingVideoLayout::constantPresence);
    clock.advance(2000);
    ASSERT_EQ(layouts->currentVideoLayout()->value(), app::InMeetingVideoLayout::constantPresence);
    renderer.display();
    writePNG(renderer, "stage-gallery.png");
    const int gallery = countVideoViews(*root->stageViewController()->mainVideoContainer());
    EXPECT_EQ(gallery, 9) << "a gallery of up to nine";

    layouts->selectVideoLayout(app::InMeetingVideoLayout::continuousPresence);
    clock.advance(2000);
    renderer.display();
    writePNG(renderer, "stage-active-speaker.png");
    const int activeSpeaker = countVideoViews(*root->stageViewController()->mainVideoContainer());
    EXPECT_GE(activeSpeaker, 2) << "the speaker and the filmstrip row";
    EXPECT_NE(activeSpeaker, gallery);
}

// At the window's smallest size and at a full screen's, in each layout of the meeting whose content is
// shared, with the side panel closed and open: every piece on the stage lies inside it with room to
// show, the band's and the main video's tiles stay in the window and clear of the docked self view and
// the side panel's tab bar, the tab bar leaves the shared content and the content of 50/50 alone, and
// the docked self view and the layout control do not cover each other. The pictures are left in the
// test's temporary folder.
TEST_F(StageSnapshotTest, AtTheSmallestAndAtFullSizeThePiecesStayOnTheStageAndApart)
{
    using Content = app::InMeetingContentLayout;
    using Video = app::InMeetingVideoLayout;
    struct Layout {
        const char* name;
        Content content;
        Video video;
    };
    const Layout layouts[] = {
        {"content-and-people", Content::contentAndPeople, Video::continuousPresence},
        {"fifty-fifty", Content::fiftyFifty, Video::continuousPresence},
        {"people-active-speaker", Content::peopleOnly, Video::continuousPresence},
        {"people-gallery", Content::peopleOnly, Video::constantPresence},
    };
    // 800 × 600 is narrower than any meeting window (whose content is at least 960 × 540, at 16:9),
    // and so the hardest case; 960 × 540 is the smallest window.
    const kit::Size sizes[] = {{800, 600}, {960, 540}, {1920, 1080}};
    // Each layout with the side panel closed and open.
    std::vector<std::pair<Layout, bool>> cases;
    for (const bool panelOpen : {false, true})
        for (const auto& layout : layouts)
            cases.emplace_back(layout, panelOpen);
    ASSERT_TRUE(join("400500600"));
    auto manager = container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>();
    for (const auto& size : sizes) {
        auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                        ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
        root->setContainer(container);
        auto window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
        window->setContentView(root->view());
        window->makeKeyAndOrderFront();
        clock.advance(5000);
        render::WindowRenderer renderer(window, 1);
        const auto& stage = root->stageViewController();
        const auto inRoot = [&](const std::shared_ptr<kit::View>& view) {
            return root->view()->convertRectFrom(view->bounds(), view.get());
        };
        for (const auto& [layout, panelOpen] : cases) {
            const std::string name = std::to_string(int(size.width)) + "x" +
                                     std::to_string(int(size.height)) + "-" + layout.name +
                                     (panelOpen ? "-with-side-panel" : "");
            SCOPED_TRACE(name);
            sidePanel->switchToTab(panelOpen ? app::SidePanelTab::people : app::SidePanelTab::closed);
            manager->selectContentLayout(layout.content);
            manager->selectVideoLayout(layout.video);
            clock.advance(2000);
            root->view()->layoutSubtreeIfNeeded();
            renderer.display();
            writePNG(renderer, "stage-" + name + ".png");
            // The stage's content ends where the side panel begins.
            const auto stageRect = inRoot(stage->resizingPanel()).insetBy(-0.5, -0.5);
            std::vector<std::pair<const char*, std::shared_ptr<kit::View>>> pieces = {
                {"self view", stage->selfViewContainer()}, {"main video", stage->mainVideoContainer()},
                {"content", stage->contentContainer()},    {"filmstrip", stage->filmstripContainer()},
                {"50/50", stage->fiftyFiftyContainer()},
            };
            int shown = 0;
            for (const auto& [piece, view] : pieces) {
                if (!view || view->isHiddenOrHasHiddenAncestor())
                    continue;
                ++shown;
                const auto at = inRoot(view);
                EXPECT_TRUE(stageRect.contains(at)) << piece << " reaches out of the stage";
                EXPECT_GE(at.width(), 40) << piece;
                EXPECT_GE(at.height(), 40) << piece;
            }
            EXPECT_GE(shown, 2) << "the self view and what the layout shows";
            // The tiles of the band beside the content stay in the window and clear of the docked
            // self view.
            const auto& self = stage->selfViewContainer();
            const bool selfShown = !self->isHiddenOrHasHiddenAncestor();
            const auto windowRect = root->view()->bounds().insetBy(-0.5, -0.5);
            std::vector<std::shared_ptr<kit::View>> tiles;
            shownVideoViews(stage->longVideoFilmstripView(), tiles);
            if (layout.content == Content::contentAndPeople) {
                EXPECT_GE(tiles.size(), 1u) << "the band holds the people's tiles";
                // The band of people is the bottom 14 % of the stage, the content right above it.
                const bool flipped = root->view()->isFlipped();
                const auto bottom = [&](const kit::Rect& r) { return flipped ? r.maxY() : r.minY(); };
                const auto top = [&](const kit::Rect& r) { return flipped ? r.minY() : r.maxY(); };
                const auto whole = inRoot(stage->view()), band = inRoot(stage->filmstripContainer()),
                           content = inRoot(stage->contentContainer());
                EXPECT_NEAR(bottom(band), bottom(whole), 0.5) << "the band ends at the stage's bottom";
                EXPECT_NEAR(band.height(), 0.14 * whole.height(), 0.5) << "the band's height";
                EXPECT_NEAR(bottom(content), top(band), 0.5) << "the content stands right above the band";
            }
            for (const auto& tile : tiles) {
                const auto at = inRoot(tile);
                EXPECT_TRUE(windowRect.contains(at))
                    << tile->accessibilityIdentifier() << " leaves the window";
                EXPECT_TRUE(stageRect.contains(at)) << tile->accessibilityIdentifier() << " leaves the stage";
                EXPECT_GE(at.height(), 20) << tile->accessibilityIdentifier();
                if (selfShown) {
                    EXPECT_FALSE(at.insetBy(0.5, 0.5).intersects(inRoot(self)))
                        << "the self view covers " << tile->accessibilityIdentifier();
                }
            }
            // The tiles of the main video (the gallery, or the speaker's row) share the room the docked
            // self view and the side panel's tab bar leave; the shared content ends before the tab bar.
            const auto& tabs = root->topViewController()->sidePanelControlContainer();
            const bool tabsShown = tabs && !tabs->isHiddenOrHasHiddenAncestor();
            if (panelOpen) {
                EXPECT_TRUE(tabsShown) << "the tab bar beside the open side panel";
            }
            std::vector<std::shared_ptr<kit::View>> mainTiles;
            shownVideoViews(stage->mainVideoContainer(), mainTiles);
            int galleryTiles = 0;
            for (const auto& tile : mainTiles) {
                const auto& id = tile->superview() ? tile->superview()->accessibilityIdentifier() : "";
                if (tile->accessibilityIdentifier() == "activeSpeakerVideo")
                    continue; // the speaker fills the stage, under everything that stands on it
                galleryTiles += id.rfind("galleryVideo", 0) == 0;
                const auto at = inRoot(tile).insetBy(0.5, 0.5);
                const auto name = id.empty() ? tile->accessibilityIdentifier() : id;
                EXPECT_TRUE(stageRect.contains(at)) << name << " leaves the stage";
                EXPECT_GE(at.height(), 20) << name;
                if (selfShown) {
                    EXPECT_FALSE(at.intersects(inRoot(self))) << "the self view covers " << name;
                }
                if (tabsShown) {
                    EXPECT_FALSE(at.intersects(inRoot(tabs))) << "the tab bar covers " << name;
                }
            }
            if (layout.content == Content::peopleOnly && layout.video == Video::constantPresence) {
                EXPECT_EQ(galleryTiles, 9) << "a gallery of nine";
            }
            if (tabsShown && !stage->contentContainer()->isHiddenOrHasHiddenAncestor()) {
                EXPECT_FALSE(inRoot(stage->contentContainer()).insetBy(0.5, 0.5).intersects(inRoot(tabs)))
                    << "the tab bar covers the content's edge";
            }
            // The side panel's tab bar, over the stage's trailing edge, covers no part of the content
            // of 50/50.
            if (layout.content == Content::fiftyFifty && tabsShown) {
                std::shared_ptr<app::InMeetingFiftyFiftyViewController> fiftyFifty;
                for (const auto& child : stage->children())
                    if (auto found = std::dynamic_pointer_cast<app::InMeetingFiftyFiftyViewController>(child))
                        fiftyFifty = found;
                ASSERT_TRUE(fiftyFifty);
                const auto content = inRoot(fiftyFifty->contentViewContainer()).insetBy(0.5, 0.5);
                EXPECT_FALSE(content.intersects(inRoot(tabs))) << "the tab bar covers the content's edge";
                EXPECT_GT(content.width(), 100);
            }
            const auto& control = root->layoutControlContainer();
            if (control && !control->isHiddenOrHasHiddenAncestor()) {
                EXPECT_TRUE(
                    inRoot(root->areaWithoutSidePanel()).insetBy(-0.5, -0.5).contains(inRoot(control)))
                    << "the layout control leaves the meeting area";
                if (!self->isHiddenOrHasHiddenAncestor()) {
                    EXPECT_FALSE(inRoot(control).intersects(inRoot(self)))
                        << "the layout control covers the self view";
                }
            }
        }
    }
}
