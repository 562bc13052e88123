/*
 * Checks when the who's-talking badge shows, what it says and how it is laid out. The view model
 * tests set talkers, join mode, layout and mixer state on a TopArea, then read the model's
 * visibility and text as plain values. The controller tests put the badge's view in a window and
 * read its alpha, constraints and text, moving the fade along with the area's clock.
 */
#include "tests/app/callcontrols/TopAreaFixture.h"

#include "app/callcontrols/Meeting_Info/WhosTalkingViewController.h"
#include "app/callcontrols/Meeting_Info/WhosTalkingViewModel.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::InMeetingContentLayout;
using clientcore::JoinMode;
using topareatest::TopArea;

// As the meeting reports a participant starting to talk: their talking, then the dominant speaker.
void startTalking(TopArea& area, const std::shared_ptr<clientcore::Participant>& participant)
{
    participant->setTalkDetected(true);
    area.speakers->startedSpeaking(participant);
}

TEST(WhosTalkingViewModel, ShownOnlyWhenItAddsSomething)
{
    enum class Talker { none, self, other };
    struct Row {
        Talker talker;
        JoinMode::Case joinMode;
        // Empty means that no content layout is set; the trace prints it as -1.
        std::optional<InMeetingContentLayout> layout;
        bool secondaryMixer;
        bool visible;
    };
    const auto all = JoinMode::Case::allCapabilities;
    // Each later row changes one input of the first row, which is visible, so a failure points at
    // that input. Phone, peopleOnly and fiftyFifty are the changes that must leave the badge
    // shown.
    const Row rows[] = {
        {Talker::other, all, std::nullopt, false, true},
        {Talker::none, all, std::nullopt, false, false},
        {Talker::self, all, std::nullopt, false, false},
        {Talker::other, JoinMode::Case::screenShareOnly, std::nullopt, false, false},
        {Talker::other, JoinMode::Case::phone, std::nullopt, false, true},
        {Talker::other, all, InMeetingContentLayout::peopleOnly, false, true},
        {Talker::other, all, InMeetingContentLayout::fiftyFifty, false, true},
        {Talker::other, all, InMeetingContentLayout::contentAndPeople, false, false},
        {Talker::other, all, InMeetingContentLayout::contentOnly, false, false},
        {Talker::other, all, std::nullopt, true, false},
    };
    for (const Row& row : rows) {
        TopArea area;
        auto erin = TopArea::participant("erin", "Erin Ellis");
        area.joinMode->setJoinMode(JoinMode(row.joinMode));
        area.layouts->contentLayout->setValue(row.layout);
        area.self->setConnectedToSlaveMixer(row.secondaryMixer);
        if (row.talker != Talker::none)
            startTalking(area, row.talker == Talker::self ? area.self : erin);
        // The model is created after the row's state is in place, so this reads its starting
        // value; the tests below create it first and check that it follows changes.
        app::WhosTalkingViewModel model(area.container);
        SCOPED_TRACE(testing::Message() << "talker " << static_cast<int>(row.talker) << ", join mode "
                                        << JoinMode(row.joinMode).rawValue() << ", layout "
                                        << (row.layout ? static_cast<int>(*row.layout) : -1)
                                        << ", secondary mixer " << row.secondaryMixer);
        EXPECT_EQ(model.talkingVisible()->value(), row.visible);
    }
}

TEST(WhosTalkingViewModel, NamesTheTalkerOrSomeone)
{
    TopArea area;
    app::WhosTalkingViewModel model(area.container);
    auto erin = TopArea::participant("erin", "Erin Ellis");
    startTalking(area, erin);
    EXPECT_EQ(model.talkingText()->value(), "Erin Ellis is talking");
    erin->name()->setValue(std::nullopt);
    EXPECT_EQ(model.talkingText()->value(), "Someone is talking");
    // Just the layout changes here: Erin's talking flag stays set, so the badge can come back
    // without a new speaker event.
    area.layouts->contentLayout->setValue(InMeetingContentLayout::contentOnly);
    EXPECT_FALSE(model.talkingVisible()->value());
    area.layouts->contentLayout->setValue(InMeetingContentLayout::fiftyFifty);
    EXPECT_TRUE(model.talkingVisible()->value()) << "back to a layout where people fill the stage";
}

TEST(WhosTalkingViewModel, FollowsTheTalkingNotTheLastDominantSpeaker)
{
    TopArea area;
    app::WhosTalkingViewModel model(area.container);
    auto mia = TopArea::participant("mia", "Mia Moreno");
    startTalking(area, mia);
    EXPECT_TRUE(model.talkingVisible()->value());
    // She stays the dominant speaker after her turn, but no one is talking any more.
    mia->setTalkDetected(false);
    EXPECT_FALSE(model.talkingVisible()->value());
    // There is no second startedSpeaking call: the model has to keep watching the flag of the
    // dominant speaker it already has.
    mia->setTalkDetected(true);
    EXPECT_TRUE(model.talkingVisible()->value()) << "talking again";
    EXPECT_EQ(model.talkingText()->value(), "Mia Moreno is talking");
}

class WhosTalkingController : public ::testing::Test {
protected:
    // State set before this call is what the badge first loads with; state set after it arrives as
    // a change, which may fade.
    void load()
    {
        controller = std::make_shared<app::WhosTalkingViewController>();
        controller->setContainer(area.container);
        auto badge = controller->view();
        // Otherwise the view's frame would be turned into constraints of its own. With just
        // leading and top pinned, the width is left to the badge's own layout, which the long-name
        // test relies on.
        badge->setTranslatesAutoresizingMaskIntoConstraints(false);
        window->contentView()->addSubview(badge);
        kit::LayoutConstraint::activate({
            badge->leadingAnchor().constraint(window->contentView()->leadingAnchor(), 20),
            badge->topAnchor().constraint(window->contentView()->topAnchor(), 20),
        });
        area.clock.runUntilIdle();
    }

    TopArea area;
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {600, 100}}, kit::WindowStyleMask::titled);
    std::shared_ptr<app::WhosTalkingViewController> controller;
    std::shared_ptr<clientcore::Participant> erin = TopArea::participant("erin", "Erin Ellis");
};

TEST_F(WhosTalkingController, CameraIconFollowsTheTalkersVideo)
{
    erin->setVideoRecv(true);
    startTalking(area, erin);
    load();
    EXPECT_EQ(controller->view()->alphaValue(), 1) << "shown at load without a fade";
    // The icon takes 30 points, a 14 point gap and 16 of width. Both constants must drop to 0 when
    // video stops, or an empty gap would stay in the badge.
    EXPECT_EQ(controller->videoIconLeadingConstraint()->constant(), 14);
    EXPECT_EQ(controller->videoIconWidthConstraint()->constant(), 16);
    erin->setVideoRecv(false);
    EXPECT_EQ(controller->videoIconLeadingConstraint()->constant(), 0);
    EXPECT_EQ(controller->videoIconWidthConstraint()->constant(), 0);
    erin->setVideoRecv(true);
    EXPECT_EQ(controller->videoIconWidthConstraint()->constant(), 16);
}

TEST_F(WhosTalkingController, FadesOutWithTheLastNameWhenNoOneTalks)
{
    load();
    EXPECT_EQ(controller->view()->alphaValue(), 0);
    startTalking(area, erin);
    area.clock.advance(500);
    EXPECT_EQ(controller->view()->alphaValue(), 1);
    EXPECT_EQ(controller->textField()->stringValue(), "Erin Ellis is talking");
    // Erin's talking flag is still set, so it is her leaving that hides the badge.
    area.speakers->left(erin);
    area.clock.advance(500);
    EXPECT_EQ(controller->view()->alphaValue(), 0);
    // The name stays, so the text does not go blank while the badge is still fading.
    EXPECT_EQ(controller->textField()->stringValue(), "Erin Ellis is talking");
}

TEST_F(WhosTalkingController, ALongNameCannotWidenTheBadgePast288Points)
{
    erin->name()->setValue(std::string(200, 'W'));
    startTalking(area, erin);
    load();
    // The frame is not up to date until layout has run.
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_LE(controller->view()->frame().width(), app::WhosTalkingViewController::kMaximumWidth);
    // The lower bound catches a badge that collapsed, which would pass the maximum check too.
    EXPECT_GT(controller->view()->frame().width(), 100);
}

} // namespace
