// The remote-control toast over the meeting: how long it stays, how it goes, and a second showing.

#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Root/RDCToastMessageView.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Cursor.h"

#include <gtest/gtest.h>

namespace inmeetingtest {
namespace {

class RemoteControlToastTest : public InMeetingFixture {
protected:
    RemoteControlToastTest() { app::registerInMeetingInterfaceFiles(); }
};

TEST_F(RemoteControlToastTest, StaysFourSecondsFadesInHalfASecondAndStartsOverWhenShownAgain)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    EXPECT_FALSE(root->toastMessage());

    managers->controlling_->setValue(true);
    auto toast = root->toastMessage();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->messageLabel()->stringValue(), "You can now control the entire desktop");
    clock.advance(4300);
    EXPECT_EQ(root->toastMessage(), toast) << "still fading";

    // Shown again while it fades: the same toast, back at full strength, for four more seconds.
    managers->controlling_->setValue(false);
    managers->controller->setValue(std::string("Erin Ellis"));
    EXPECT_EQ(root->toastMessage(), toast);
    clock.advance(4000);
    EXPECT_EQ(root->toastMessage(), toast);
    clock.advance(700);
    EXPECT_FALSE(root->toastMessage());

    // Hidden during its four seconds, it fades at once.
    managers->controller->setValue(std::nullopt);
    managers->controlling_->setValue(true);
    ASSERT_TRUE(root->toastMessage());
    clock.advance(1000);
    managers->controlling_->setValue(false);
    EXPECT_TRUE(root->toastMessage());
    clock.advance(300);
    EXPECT_TRUE(root->toastMessage()) << "fading";
    clock.advance(400);
    EXPECT_FALSE(root->toastMessage());
}

// While controlling, the pointer takes each shape the other desktop reports; an unknown shape or none
// leaves the pointer as it was.
TEST_F(RemoteControlToastTest, ThePointerFollowsTheControlledDesktopsShape)
{
    kit::Cursor::reset();
    ASSERT_TRUE(join());
    auto root = showRoot();
    const auto& shape = managers->rdcController->cursorName;
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::arrow());
    shape->setValue(std::string("iBeam"));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::iBeam());
    shape->setValue(std::string("pointingHand"));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::pointingHand());
    shape->setValue(std::string("a shape nobody knows"));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::pointingHand());
    shape->setValue(std::nullopt);
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::pointingHand());
    kit::Cursor::reset();
}

} // namespace
} // namespace inmeetingtest
