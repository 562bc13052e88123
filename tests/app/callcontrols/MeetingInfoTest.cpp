/*
 * Checks the recording button, its announcement label and the small recording views. The view
 * model and the controller take their state from a TopArea: a test changes its recording, smart
 * meeting or UI service, or moves its clock, and reads back titles, visibility and opacity. The
 * tests of single views need no area. Fades run on test time, so what a check expects depends on
 * the total time advanced since the fade was started.
 */
#include "tests/app/callcontrols/TopAreaFixture.h"

#include "app/callcontrols/Meeting_Info/MeetingInfoViewController.h"
#include "app/callcontrols/Meeting_Info/MeetingInfoViewModel.h"
#include "app/callcontrols/Meeting_Info/RecordingViews.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using topareatest::TopArea;

TEST(MeetingInfoViewModel, ButtonTitleByFeatureRightAndState)
{
    struct Row {
        bool feature, mayRecord, recording, smartMeetingRunning;
        std::optional<std::string> title;
        bool visible;
    };
    // With the feature on, only the smart meeting's state picks the title: the second and third
    // rows differ in recording and both say "Stop Smart Meeting". With it off, the title follows
    // the recording state, and a user without the right gets no title at all, even while a
    // recording runs.
    const Row rows[] = {
        {true, true, false, false, "Start Smart Meeting", true},
        {true, true, false, true, "Stop Smart Meeting", true},
        {true, true, true, true, "Stop Smart Meeting", true},
        // The title is there, but the button shows only for a user who may record.
        {true, false, false, false, "Start Smart Meeting", false},
        {false, true, false, false, "Start Rec", true},
        {false, true, true, false, "Stop Rec", true},
        {false, false, false, false, std::nullopt, false},
        {false, false, true, false, std::nullopt, false},
    };
    // Each row has its own area, and the state is set before the model is built, so this covers
    // the values a model starts with.
    for (const Row& row : rows) {
        TopArea area(
            {.meetingAllowsRecording = true, .moderator = row.mayRecord, .smartMeetingFeature = row.feature});
        if (row.recording)
            area.recording->serviceRecording(true);
        if (row.smartMeetingRunning)
            area.smartMeeting->start();
        app::MeetingInfoViewModel model(area.container);
        SCOPED_TRACE(testing::Message()
                     << "feature " << row.feature << ", may record " << row.mayRecord << ", recording "
                     << row.recording << ", running " << row.smartMeetingRunning);
        EXPECT_EQ(model.recordingButtonLabel()->value(), row.title);
        EXPECT_EQ(model.recordingButtonVisible()->value(), row.visible);
    }
}

TEST(MeetingInfoViewModel, ClickGoesToTheSmartMeetingFlowOrTheRecording)
{
    {
        TopArea area({.smartMeetingFeature = true});
        app::MeetingInfoViewModel model(area.container);
        model.onRecordingButtonClick();
        EXPECT_EQ(area.ui->startOrStops, 1);
        EXPECT_FALSE(area.recording->recording()->value()) << "never the recording manager";
    }
    {
        // The default area has no smart meeting feature and a user who may record, so clicks
        // toggle the recording: the first starts it, the second stops it, and the label's text
        // follows both times.
        TopArea area;
        app::MeetingInfoViewModel model(area.container);
        model.onRecordingButtonClick();
        EXPECT_TRUE(area.recording->recording()->value());
        EXPECT_EQ(model.recordingButtonLabel()->value(), "Stop Rec");
        EXPECT_EQ(model.recordingLabel()->value(), "Recording is on");
        model.onRecordingButtonClick();
        EXPECT_FALSE(area.recording->recording()->value());
        EXPECT_EQ(model.recordingLabel()->value(), "Recording stopped");
        EXPECT_EQ(area.ui->startOrStops, 0);
    }
    {
        // Without the right a click reaches neither route. The handler itself refuses it and does
        // not rely on the button being hidden.
        TopArea area({.moderator = false});
        app::MeetingInfoViewModel model(area.container);
        model.onRecordingButtonClick();
        EXPECT_FALSE(area.recording->recording()->value());
        EXPECT_EQ(area.ui->startOrStops, 0);
    }
}

TEST(MeetingInfoViewModel, HoverKeepsTheCallControlsShown)
{
    TopArea area;
    app::MeetingInfoViewModel model(area.container);
    model.mouseEntered();
    // Ten seconds is far beyond the idle time, so only the hover can be keeping the controls up.
    // After the exit, 3.2 s is enough for them to hide.
    area.clock.advance(10000);
    EXPECT_TRUE(area.primaryControls->controlsShown()->value());
    model.mouseExited();
    area.clock.advance(3200);
    EXPECT_FALSE(area.primaryControls->controlsShown()->value());
}

class MeetingInfoController : public ::testing::Test {
protected:
    // Separate from construction so that a test can change the area first, as the state found at
    // load is treated differently from a later change. The controller is null until this has run.
    void load()
    {
        controller = std::make_shared<app::MeetingInfoViewController>();
        controller->setContainer(area.container);
        window->setContentView(controller->view());
        window->makeKeyAndOrderFront();
        area.clock.runUntilIdle();
    }
    // The opacity set on the layer, as opposed to shownOpacity(), which gives the value on display
    // at this moment of an animation.
    double labelOpacity() const { return controller->recordingLabel()->layer()->opacity(); }
    double shownOpacity() const
    {
        return controller->recordingLabel()->layer()->presentation(foundation::currentMediaTime())->opacity();
    }

    TopArea area;
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {600, 200}}, kit::WindowStyleMask::titled);
    std::shared_ptr<app::MeetingInfoViewController> controller;
};

TEST_F(MeetingInfoController, NoAnnouncementForTheStateFoundAtLoad)
{
    // Must come before load(). Started afterwards, the recording would be a change, and the label
    // would be shown for it.
    area.recording->serviceRecording(true);
    load();
    EXPECT_EQ(labelOpacity(), 0) << "already recorded when the view loads";
    EXPECT_EQ(controller->recordingLabel()->stringValue(), "Recording is on");
}

TEST_F(MeetingInfoController, RecordingChangeShowsThreeSecondsAndFadesOverTwo)
{
    load();
    controller->recordingButton()->performClick();
    EXPECT_TRUE(area.recording->recording()->value());
    EXPECT_EQ(controller->recordingLabel()->stringValue(), "Recording is on");
    EXPECT_EQ(controller->recordingButton()->text->value(), "Stop Rec");
    // Times count from the click. At 2.9 s the three second hold is still running, and the last
    // step reaches 5.1 s, just past the end of the fade at 3 + 2 = 5 s.
    area.clock.advance(2900);
    EXPECT_EQ(shownOpacity(), 1);
    area.clock.advance(1100); // 4 s: half way through the fade
    EXPECT_NEAR(shownOpacity(), 0.5, 0.05);
    area.clock.advance(1100);
    area.clock.runUntilIdle();
    EXPECT_EQ(labelOpacity(), 0);
}

TEST_F(MeetingInfoController, LiveStreamButtonMovesTheRecordingButton)
{
    load();
    EXPECT_EQ(controller->recordingButtonLeftMarginConstraint()->constant(), 16);
    // The margin grows by the width passed in: 16 + 120 = 136.
    area.ui->setLiveStreamButtonWidthAndRightMargin(120);
    EXPECT_EQ(controller->recordingButtonLeftMarginConstraint()->constant(), 136);
}

TEST_F(MeetingInfoController, PointerNearTheWindowsTopOrBottomEdgeIsNoHover)
{
    load();
    const auto content = window->contentView()->frame();
    struct Row {
        double y;
        bool counts;
    };
    // The rows are placed relative to the content frame. Five points inside the top or bottom edge
    // does not count as a hover, while the middle does.
    for (const Row row :
         {Row{content.maxY() - 5, false}, Row{content.minY() + 5, false}, Row{content.midY(), true}}) {
        controller->mouseEntered(
            kit::Event::enterExitEvent(kit::EventType::mouseEntered, {100, row.y}, nullptr, window));
        // Four seconds is longer than the idle time, so the controls are still shown only if the
        // hover was accepted.
        area.clock.advance(4000);
        EXPECT_EQ(area.primaryControls->controlsShown()->value(), row.counts) << "at y " << row.y;
        controller->mouseExited(
            kit::Event::enterExitEvent(kit::EventType::mouseExited, {100, row.y}, nullptr, window));
        area.clock.advance(4000);
        EXPECT_FALSE(area.primaryControls->controlsShown()->value()) << "leaving always clears hover";
        // Brings the controls back for the next row. Left hidden, they would make a row that
        // expects false pass without proving anything.
        area.primaryControls->showControls();
    }
}

TEST(RecordingTextField, ASecondFadeOneSecondLaterShowsTheLabelForAFullFiveSeconds)
{
    foundation::TestClock clock;
    auto label = std::make_shared<app::RecordingTextField>();
    std::vector<bool> completions;
    label->fadeOut([&](bool finished) { completions.push_back(finished); });
    clock.advance(1000);
    // Starting again cuts the running fade short, and its completion is called with false. Each
    // call's completion runs once, so the list ends as false, then true.
    label->fadeOut([&](bool finished) { completions.push_back(finished); });
    clock.advance(100);
    clock.runUntilIdle();
    ASSERT_EQ(completions, std::vector<bool>{false}) << "the first fade was cut short";
    EXPECT_EQ(label->layer()->opacity(), 1) << "the cut-short fade leaves the label shown";
    clock.advance(2800); // 3.9 s after the first call: its fade would be under way
    EXPECT_EQ(label->layer()->presentation(foundation::currentMediaTime())->opacity(), 1);
    clock.advance(1000); // 3.9 s after the second: its own fade runs
    // The fade is 0.9 s into its two seconds, which gives 1 - 0.9 / 2 = 0.55.
    EXPECT_NEAR(label->layer()->presentation(foundation::currentMediaTime())->opacity(), 0.55, 0.05);
    // Still one entry: the second fade is running and has not reported yet.
    ASSERT_EQ(completions.size(), 1u);
    clock.advance(1200); // 5.1 s after the second call
    clock.runUntilIdle();
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
    EXPECT_EQ(label->layer()->opacity(), 0);
}

TEST(RecordingDotView, PulsesRedWhileRecordingAndTurnsGreyAfter)
{
    foundation::TestClock clock;
    auto dot = std::make_shared<app::RecordingDotView>(kit::Rect{{0, 0}, {10, 10}});
    dot->recordOn(false);
    EXPECT_EQ(dot->layer()->backgroundColor(), app::RecordingDotView::idleColor());
    EXPECT_FALSE(dot->layer()->hasAnimations()) << "a dot that never pulsed only changes colour";
    dot->recordOn(true);
    EXPECT_EQ(dot->layer()->backgroundColor(), app::RecordingDotView::recordingColor());
    // Two samples one second apart catch the pulse near full opacity and then near 0.4.
    clock.advance(1000);
    EXPECT_NEAR(dot->layer()->presentation(foundation::currentMediaTime())->opacity(), 1, 0.05);
    clock.advance(1000);
    EXPECT_NEAR(dot->layer()->presentation(foundation::currentMediaTime())->opacity(), 0.4, 0.05);
    // Stopping has to remove the animation as well as change the colour, or the idle dot would go
    // on pulsing.
    dot->recordOn(false);
    EXPECT_FALSE(dot->layer()->hasAnimations());
}

TEST(RecordingButton, NoFeedbackWithoutTheRightToRecord)
{
    auto button = app::SimpleButton::make<app::RecordingButton>();
    // Before canRecord is connected, the hover and down colours equal the normal ones, so the
    // button does not react to the pointer.
    const auto text = button->textColor->value();
    EXPECT_EQ(text.hover, text.normal);
    EXPECT_EQ(text.down, text.normal);
    EXPECT_EQ(button->backgroundColor->value().down, button->backgroundColor->value().normal);
    // Granting the right updates the colours of the existing button. Hovering then highlights only
    // the text, as the hover background stays normal, and pressing highlights the background.
    button->canRecord->connect(true);
    EXPECT_EQ(button->textColor->value().hover, app::RecordingButton::colorHighlightActiveText());
    EXPECT_EQ(button->backgroundColor->value().down, app::RecordingButton::colorHighlightActiveBackground());
    EXPECT_EQ(button->backgroundColor->value().hover, app::RecordingButton::colorNormalBackground());
}

} // namespace
