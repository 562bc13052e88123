/*
 * Joins a meeting with the moderator passcode, shows the root controller in a window and moves the
 * fixture's clock on until a recording runs. The state of the recording dot, its label and the
 * talking badge is checked first, and then the same window is painted to a PNG. The order matters:
 * the badge is checked hidden before the layout switch and visible after it, so the picture
 * includes it.
 */
#include "tests/app/support/InMeetingFixture.h"

#include "app/callcontrols/Meeting_Info/MeetingInfoViewController.h"
#include "app/callcontrols/Meeting_Info/RecordingViews.h"
#include "app/callcontrols/Meeting_Info/WhosTalkingViewController.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// The meeting window's top area while the stand-up is recorded and someone talks, painted. The
// picture is left in the test's temporary folder, to look at.
class TopAreaSnapshotTest : public inmeetingtest::InMeetingFixture {
protected:
    // Registered before the test body runs, because the test looks the root controller's
    // storyboard up by name.
    TopAreaSnapshotTest() { app::registerInMeetingInterfaceFiles(); }
};

TEST_F(TopAreaSnapshotTest, RecordingWithTheWhosTalkingBadge)
{
    ASSERT_TRUE(joinAndWait(information("100200300", "5555")));
    container = joinManager->currentMeetingContainer();
    auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                    ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
    root->setContainer(container);
    auto window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
    window->setContentView(root->view());
    window->makeKeyAndOrderFront();
    // 31 s passes both the share at 22 s and the recording's start at 30 s, so the checks below
    // meet both.
    clock.advance(31000); // Erin starts the recording 30 s in
    ASSERT_TRUE(container->resolveRequired<clientcore::RecordingManagerProtocol>()->recording()->value());

    // Stays null if no child of the root has this type, and the assertion after the loop then ends
    // the test before it is dereferenced.
    std::shared_ptr<app::InMeetingTopViewController> top;
    for (const auto& child : root->children())
        if (auto found = std::dynamic_pointer_cast<app::InMeetingTopViewController>(child))
            top = found;
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->recordingDot()->isHiddenOrHasHiddenAncestor());
    EXPECT_EQ(top->recordingDot()->layer()->backgroundColor(), app::RecordingDotView::recordingColor());
    EXPECT_EQ(top->meetingInfo()->recordingLabel()->stringValue(), "Recording is on");
    // Henry shares from 22 s on: while his content fills the stage the badge stays away; with the
    // people only it names Henry, who talks.
    EXPECT_EQ(top->whosTalking()->view()->alphaValue(), 0);
    container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>()->selectContentLayout(
        app::InMeetingContentLayout::peopleOnly);
    clock.advance(1000);
    EXPECT_EQ(top->whosTalking()->view()->alphaValue(), 1);
    EXPECT_EQ(top->whosTalking()->textField()->stringValue(), "Henry Hughes is talking");
    EXPECT_NE(top->whosTalking()->textField()->stringValue().find(" is talking"), std::string::npos);

    window->contentView()->layoutSubtreeIfNeeded();
    // Scale 1 paints one pixel per point.
    render::WindowRenderer renderer(window, 1);
    renderer.display();
    const auto png = renderer.pngRepresentation();
    // Only a lower bound on the encoded size: the pixels are compared with nothing.
    ASSERT_GT(png.size(), 1000u);
    // Binary mode keeps the PNG bytes untranslated, and a later run into the same folder
    // overwrites the picture.
    std::FILE* file =
        std::fopen((std::filesystem::path(::testing::TempDir()) / "top-area-recording.png").c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

} // namespace
