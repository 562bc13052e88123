/*
 * Runs the survey overlay in a real kit window against a fake feedback manager and a test clock. A
 * test sets the manager's state to showing, moves the clock through the delay and fade, then
 * clicks buttons or calls the model, and checks the views and the recorded answers. Which survey
 * appears, stars or scores, is set on the manager before the controller gets its container. Timing
 * checks sit just before and just after a limit, so a changed duration in the controller breaks
 * them.
 */
#include "app/maintenance/FeedbackSurveyViewController.h"
#include "app/maintenance/FeedbackButtons.h"
#include "app/maintenance/FeedbackSurveyViewModel.h"
#include "app/ui/controls/QVXTextView.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/CrossfadeMultistateImageView.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "tests/app/maintenance/FeedbackFakes.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

using clientcore::FeedbackAnswer;
using clientcore::FeedbackState;
using maintenancetest::FakeFeedbackManager;

namespace {

// Each test gets its own window, clock and manager. The shared application is reset before and
// after, so no window or event state passes from one test to the next.
class FeedbackSurveyViewControllerTest : public testing::Test {
protected:
    FeedbackSurveyViewControllerTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 960, 600), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~FeedbackSurveyViewControllerTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
    }

    // The survey kind is set first, then the container, and only then is the view loaded, so the
    // controller finds its manager when it builds its views. The view is put into the window and
    // laid out because later checks read frames and send clicks through the window. The survey
    // stays hidden until the state becomes showing.
    std::shared_ptr<app::FeedbackSurveyViewController> makeSurvey(bool tnps)
    {
        manager->askTNPSValue->setValue(tnps);
        auto survey = std::make_shared<app::FeedbackSurveyViewController>();
        survey->setContainer(maintenancetest::containerWith(manager));
        survey->loadViewIfNeeded();
        survey->view()->setFrame(window->contentView()->bounds());
        window->contentView()->addSubview(survey->view());
        window->contentView()->layoutSubtreeIfNeeded();
        return survey;
    }

    // Shows the survey and lets its fade-in finish.
    void show(app::FeedbackSurveyViewController& survey)
    {
        manager->stateValue->setValue(FeedbackState::showing);
        // At 199 ms the overlay must still be hidden; 2 ms more makes 201 and crosses the 200 ms
        // limit. The further 200 ms let the fade reach full opacity.
        clock.advance(199);
        EXPECT_TRUE(survey.darkenedBackgroundView->isHidden()) << "shown before its 200 ms";
        clock.advance(2);
        EXPECT_FALSE(survey.darkenedBackgroundView->isHidden());
        clock.advance(200);
        window->contentView()->layoutSubtreeIfNeeded();
        EXPECT_EQ(survey.darkenedBackgroundView->alphaValue(), 1);
    }

    // Sends a press and a release through the window, so the kit decides which view is hit.
    // Without a point it clicks near the survey view's corner, on the dimming; a given point is in
    // the dialog's coordinates. Both are converted to window coordinates, which the event carries.
    void clickOverlay(app::FeedbackSurveyViewController& survey, std::optional<kit::Point> inDialog = {})
    {
        const kit::Point at = inDialog ? survey.surveyDialog->convertPointTo(*inDialog, nullptr)
                                       : survey.view()->convertPointTo({10, 10}, nullptr);
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
    }

    // Delays and fades move on only when a test advances this clock, so the millisecond checks do
    // not depend on the speed of the machine.
    foundation::TestClock clock;
    std::shared_ptr<FakeFeedbackManager> manager = std::make_shared<FakeFeedbackManager>();
    std::shared_ptr<kit::Window> window;
};

} // namespace

// How long the overlay stays before it fades, by how the survey ended.
TEST_F(FeedbackSurveyViewControllerTest, TheSurveyHidesAfterTheDelayOfHowItEnded)
{
    // The delay is how many milliseconds the overlay stays fully opaque after the survey has
    // ended; thanks tells whether the thank-you card is shown meanwhile.
    struct Case {
        const char* name;
        std::function<void(app::FeedbackSurveyViewController&)> end;
        int delay;
        bool thanks;
    };
    const Case cases[] = {
        {"withdrawn", [this](auto&) { manager->dismiss(); }, 0, false},
        {"five stars", [](auto& s) { s.stars[4]->performClick(); }, 500, false},
        {"two stars and a comment",
         [](auto& s) {
             // Two stars only open the comment box; the answer goes out with the submit call.
             s.stars[1]->performClick();
             s.commentsTextView->setString("Echo");
             s.submitFeedbackWithComments();
         },
         1200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager starts at none with no answers. The check after the loop therefore sees
        // the last case's answer alone, not the five stars of the case before.
        manager = std::make_shared<FakeFeedbackManager>();
        auto survey = makeSurvey(false);
        show(*survey);
        c.end(*survey);
        EXPECT_EQ(!survey->thanksView->isHidden(), c.thanks);
        // For a delay of 500 this stops at 499 ms, the last moment at which the overlay must be
        // untouched. A delay of 0 leaves no such moment to look at.
        if (c.delay > 0) {
            clock.advance(c.delay - 1);
            EXPECT_FALSE(survey->darkenedBackgroundView->isHidden());
            EXPECT_EQ(survey->darkenedBackgroundView->alphaValue(), 1);
        }
        if (c.thanks) {
            EXPECT_EQ(survey->thanksView->alphaValue(), 1) << "the card fades in after half a second";
        }
        // The first 2 ms step over the limit, from 499 to 501 in the five-star case, and 150 ms
        // cover the fade-out.
        clock.advance(2 + 150);
        EXPECT_TRUE(survey->darkenedBackgroundView->isHidden());
        EXPECT_TRUE(survey->thanksView->isHidden());
        // Takes the finished overlay out of the window, which the next case shares.
        survey->view()->removeFromSuperview();
    }
    ASSERT_EQ(manager->answers.size(), 1u);
    EXPECT_EQ(manager->answers[0], (FeedbackAnswer{2, false, "Echo", true}));
}

// Three stars is the highest rating that opens the box here. The text is put in before the click,
// so finding it empty afterwards shows that opening the box clears it.
TEST_F(FeedbackSurveyViewControllerTest, FewStarsOpenAnEmptyCommentBoxAndManyStarsSendAtOnce)
{
    auto survey = makeSurvey(false);
    show(*survey);
    EXPECT_TRUE(survey->followUpContainer->isHidden());
    EXPECT_TRUE(survey->tnpsScoresContainer->isHidden());
    EXPECT_TRUE(survey->tnpsDimissButton->isHidden());
    survey->commentsTextView->setString("left over");
    survey->stars[2]->performClick();
    EXPECT_FALSE(survey->followUpContainer->isHidden());
    EXPECT_EQ(survey->commentsTextView->string(), "");
    EXPECT_TRUE(manager->answers.empty());
    // Choosing the third star selects it and those below: values 1 to 3 are selected, 4 and 5 are
    // not. The list starts at index 0, hence value - 1.
    for (int value = 1; value <= 5; ++value)
        EXPECT_EQ(survey->stars[value - 1]->starSelected->value(), value <= 3);
    // Raised to five with the box open: it waits for submit.
    survey->stars[4]->performClick();
    EXPECT_TRUE(manager->answers.empty());
    // Star identifiers count from 1, so index 4 is "Star Button 5", while score identifiers equal
    // their index because 0 is a real score.
    EXPECT_EQ(survey->stars[4]->accessibilityIdentifier(), "Star Button 5");
    EXPECT_EQ(survey->tnpsButtons[0]->accessibilityIdentifier(), "TNPS Button 0");
    EXPECT_EQ(survey->tnpsButtons[10]->accessibilityIdentifier(), "TNPS Button 10");
}

TEST_F(FeedbackSurveyViewControllerTest, TheScoreSurveyShowsTheScoresAndDismissUntilAScoreIsChosen)
{
    auto survey = makeSurvey(true);
    show(*survey);
    EXPECT_TRUE(survey->starsContainer->isHidden());
    EXPECT_FALSE(survey->tnpsScoresContainer->isHidden());
    EXPECT_FALSE(survey->tnpsDimissButton->isHidden());
    window->contentView()->layoutSubtreeIfNeeded();
    const auto scores = survey->tnpsScoresContainer->frame();
    const auto dismiss = survey->tnpsDimissButton->frame();
    // Works whichever way the y axis runs. With scores from 100 to 140 and the button from 180 to
    // 210, the differences are -110 and 40, and the larger one is the gap.
    const auto gap = std::max(scores.minY() - dismiss.maxY(), dismiss.minY() - scores.maxY());
    EXPECT_EQ(gap, 40) << "the dismiss button sits 40 points below the scores";
    survey->tnpsButtons[0]->performClick();
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_TRUE(survey->tnpsDimissButton->isHidden());
    EXPECT_FALSE(survey->followUpContainer->isHidden());
    EXPECT_EQ(survey->surveyTitleLabel->stringValue(), "You rated us");
    EXPECT_TRUE(survey->tnpsButtons[0]->isChosen()) << "0 is a score";
    EXPECT_FALSE(survey->tnpsButtons[1]->isChosen());
    survey->tnpsDimissButton->performClick(); // hidden, but its action still cancels
    ASSERT_EQ(manager->answers.size(), 1u);
    // Cancelling after a choice still sends the score, marked as not submitted.
    EXPECT_EQ(manager->answers[0], (FeedbackAnswer{0, true, "", false}));
}

// Follows clicks in three situations: inside the dialog, on the dimming during a submission, and
// on the dimming after a new showing. Only the last may dismiss.
TEST_F(FeedbackSurveyViewControllerTest, AClickOnTheOverlayCancelsUnlessAnAnswerIsBeingSubmitted)
{
    auto survey = makeSurvey(false);
    show(*survey);
    survey->stars[0]->performClick();
    // A click on the dialog, or one the comment box leaves unhandled, is not a click on the dimming.
    clickOverlay(*survey, kit::Point{4, 4});
    // The point goes from the text view to the dialog here, and from the dialog to the window
    // inside the helper.
    clickOverlay(*survey, survey->commentsTextView->convertPointTo({5, 5}, survey->surveyDialog.get()));
    EXPECT_EQ(manager->dismissals, 0);
    survey->submitFeedbackWithComments();
    EXPECT_TRUE(survey->submissionInProgress());
    clickOverlay(*survey);
    EXPECT_EQ(manager->dismissals, 0);
    // Long enough for the 1200 ms stay and the fade after a commented answer; the next show begins
    // by requiring a hidden overlay.
    clock.advance(2000);
    // Shown again: the overlay cancels once more.
    show(*survey);
    EXPECT_FALSE(survey->submissionInProgress());
    clickOverlay(*survey);
    EXPECT_EQ(manager->dismissals, 1);
}

// Colours are read from the buttons' properties, so the test needs neither the clock nor a
// finished fade-in. Choosing 7 and then 0 shows the highlight moving from one button to the other.
TEST_F(FeedbackSurveyViewControllerTest, TNPSColoursFollowTheChosenScore)
{
    auto survey = makeSurvey(true);
    const auto& seven = *survey->tnpsButtons[7];
    const auto& zero = *survey->tnpsButtons[0];
    using B = app::TNPSButton;
    EXPECT_EQ(seven.backgroundColor->value().normal, B::colorNormalBackground());
    EXPECT_EQ(seven.backgroundColor->value().hover, B::colorHoverBackground());
    EXPECT_EQ(seven.backgroundColor->value().down, B::colorHighlightActiveBackground());
    EXPECT_EQ(seven.borderColor->value().normal, B::colorBorderNormal());
    EXPECT_EQ(seven.textColor->value().down, B::colorTextDown());
    EXPECT_EQ(seven.textColor->value().hover, B::colorTextNormal());
    EXPECT_EQ(zero.backgroundColor->value().normal, B::colorNormalBackground()) << "no score is not 0";
    manager->stateValue->setValue(FeedbackState::showing);
    survey->model()->setSelectedTNPSScore(7);
    EXPECT_EQ(seven.backgroundColor->value().normal, B::colorHighlightActiveBackground());
    EXPECT_EQ(seven.textColor->value().normal, B::colorTextDown());
    EXPECT_EQ(seven.borderColor->value().hover, B::colorHighlightActiveBackground());
    survey->model()->setSelectedTNPSScore(0);
    EXPECT_EQ(seven.backgroundColor->value().normal, B::colorNormalBackground());
    EXPECT_EQ(zero.backgroundColor->value().normal, B::colorHighlightActiveBackground());
}

// Hovering and selecting are separate states that share one picture: hovering at 3 gives the third
// star the selected image while it stays unselected, and leaving restores the normal one.
TEST_F(FeedbackSurveyViewControllerTest, StarsBounceWhenTheyBecomeSelectedAndShowTheSelectedImageOnHover)
{
    auto survey = makeSurvey(false);
    show(*survey);
    auto& third = *survey->stars[2];
    survey->model()->updateHoverMeetingRatingIfAppropriate(3);
    EXPECT_TRUE(third.starHovered->value());
    EXPECT_FALSE(third.starSelected->value());
    EXPECT_EQ(third.imageView()->image->value(), app::FeedbackStarButton::Images::Selected());
    survey->model()->updateHoverMeetingRatingIfAppropriate(0);
    EXPECT_EQ(third.imageView()->image->value(), app::FeedbackStarButton::Images::Normal());
    survey->model()->updateMeetingRating(2);
    EXPECT_EQ(survey->stars[0]->bounceCount(), 1);
    EXPECT_EQ(third.bounceCount(), 0);
    // Going from 2 to 3 stars newly selects only the third, so the first keeps its count of 1.
    survey->model()->updateMeetingRating(3);
    EXPECT_EQ(survey->stars[0]->bounceCount(), 1) << "only stars that become selected bounce";
    EXPECT_EQ(third.bounceCount(), 1);
}

// Pictures of the four states, in the tests' temporary folder, and no text of them cut off.
TEST_F(FeedbackSurveyViewControllerTest, Snapshots)
{
    auto stars = makeSurvey(false);
    show(*stars);
    stars->model()->updateHoverMeetingRatingIfAppropriate(4);
    clock.advance(500);
    apptest::checkScreen(window, "feedback-survey-stars");
    stars->stars[1]->performClick();
    clock.advance(500);
    window->contentView()->layoutSubtreeIfNeeded();
    apptest::checkScreen(window, "feedback-survey-comment");
    stars->commentsTextView->setString("The audio dropped twice.");
    window->contentView()->layoutSubtreeIfNeeded();
    // The typed text starts inside the box, clear of its border, where the placeholder stood.
    const auto box = stars->commentsTextView->convertRectTo(stars->commentsTextView->bounds(), nullptr);
    const auto first = stars->commentsTextView->accessibilityCharacterFrame(0);
    ASSERT_TRUE(first.has_value());
    // The first character has to start 3 to 6 points to the right of the box's left edge.
    EXPECT_GE(first->minX() - box.minX(), 3);
    EXPECT_LE(first->minX() - box.minX(), 6);
    apptest::checkScreen(window, "feedback-survey-comment-typed");
    stars->submitFeedbackWithComments();
    // At 700 ms the card has had its half second to fade in and the 1200 ms stay is not over, so
    // the picture catches it.
    clock.advance(700);
    apptest::checkScreen(window, "feedback-survey-thanks");
    // Brings the total to 1700 ms, past the stay and the fade-out, before the view is removed and
    // the score survey takes its place.
    clock.advance(1000);
    stars->view()->removeFromSuperview();

    manager = std::make_shared<FakeFeedbackManager>();
    auto score = makeSurvey(true);
    show(*score);
    clock.advance(500);
    window->contentView()->layoutSubtreeIfNeeded();
    apptest::checkScreen(window, "feedback-survey-score");
}
