/*
 * Tests the survey's logic without any views: ratings, scores, hovering, cancelling and submitting
 * go into the model, and the fake manager records what comes out. The manager's state decides
 * whether the survey is visible, and its return to none after a showing clears the choices made.
 * Star and score surveys share one model, so several cases check that a choice belonging to one
 * kind does not count for the other.
 */
#include "app/maintenance/FeedbackSurveyViewModel.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "tests/app/maintenance/FeedbackFakes.h"

#include <gtest/gtest.h>

using clientcore::FeedbackAnswer;
using clientcore::FeedbackState;
using maintenancetest::FakeFeedbackManager;

namespace {

class FeedbackSurveyViewModelTest : public testing::Test {
protected:
    // The survey kind is set before the model is created. Passing through pending first shows that
    // this state alone does not make the survey visible.
    std::shared_ptr<app::FeedbackSurveyViewModel> showSurvey(bool tnps)
    {
        manager->askTNPSValue->setValue(tnps);
        auto model = app::FeedbackSurveyViewModel::create(maintenancetest::containerWith(manager));
        manager->stateValue->setValue(FeedbackState::pending);
        EXPECT_FALSE(model->surveyVisible()->value());
        manager->stateValue->setValue(FeedbackState::showing);
        EXPECT_TRUE(model->surveyVisible()->value());
        return model;
    }

    std::shared_ptr<FakeFeedbackManager> manager = std::make_shared<FakeFeedbackManager>();
};

} // namespace

// Each way through the survey, and the answer (if any) the manager receives.
TEST_F(FeedbackSurveyViewModelTest, RatingScoreAndCancelGiveTheirAnswers)
{
    // Both the recorded answers and the number of dismissals are compared, since a cancelled
    // survey can produce one of each.
    struct Case {
        const char* name;
        bool tnps;
        std::function<void(app::FeedbackSurveyViewModel&)> act;
        std::vector<FeedbackAnswer> expected;
        int dismissals;
    };
    const Case cases[] = {
        {"five stars go at once",
         false,
         [](auto& m) { m.updateMeetingRating(5); },
         {{5, false, "", true}},
         0},
        {"four stars go at once",
         false,
         [](auto& m) { m.updateMeetingRating(4); },
         {{4, false, "", true}},
         0},
        {"two stars wait for the comment", false, [](auto& m) { m.updateMeetingRating(2); }, {}, 0},
        {"two stars and a comment",
         false,
         [](auto& m) {
             // Two stars open the comment box and send nothing, so the submit call is what creates
             // the single answer.
             m.updateMeetingRating(2);
             m.submitFeedback("Lag");
         },
         {{2, false, "Lag", true}},
         0},
        {"raised to five after the box opened waits for submit",
         false,
         [](auto& m) {
             m.updateMeetingRating(2);
             // Five stars would normally go at once; with the box already open they only replace
             // the rating. Sending here as well would end the survey before a comment could be
             // added.
             m.updateMeetingRating(5);
             EXPECT_TRUE(m.showFollowUpContainer()->value());
             // A missing comment reaches the manager as empty text.
             m.submitFeedback(std::nullopt);
         },
         {{5, false, "", true}},
         0},
        {"submit without stars does nothing", false, [](auto& m) { m.submitFeedback("x"); }, {}, 0},
        {"score and comment",
         true,
         [](auto& m) {
             // Score 0 must open the box like any other score, so the model has to tell it apart
             // from no score chosen.
             m.setSelectedTNPSScore(0);
             EXPECT_TRUE(m.showFollowUpContainer()->value());
             m.submitFeedback("Fine");
         },
         {{0, true, "Fine", true}},
         0},
        {"submit without a score does nothing", true, [](auto& m) { m.submitFeedback("x"); }, {}, 0},
        {"cancel after a score sends it unsubmitted",
         true,
         [](auto& m) {
             // Cancelling does two things when something was chosen: it sends the choice with
             // submitted set to false, and it dismisses.
             m.setSelectedTNPSScore(8);
             m.cancelSendingFeedback();
         },
         {{8, true, "", false}},
         1},
        {"cancel after stars sends them unsubmitted",
         false,
         [](auto& m) {
             m.updateMeetingRating(1);
             m.cancelSendingFeedback();
         },
         {{1, false, "", false}},
         1},
        {"cancel with nothing chosen only dismisses",
         false,
         [](auto& m) { m.cancelSendingFeedback(); },
         {},
         1},
        // Stars do not count for the score survey.
        {"cancel of the score survey ignores stars",
         true,
         [](auto& m) {
             // The rating is stored but is not this survey's answer, so the cancel only dismisses.
             m.updateMeetingRating(2);
             m.cancelSendingFeedback();
         },
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers and dismissals add up in a manager, so each case needs a new one, installed
        // before the model is created from it.
        manager = std::make_shared<FakeFeedbackManager>();
        auto model = showSurvey(c.tnps);
        c.act(*model);
        EXPECT_EQ(manager->answers, c.expected);
        EXPECT_EQ(manager->dismissals, c.dismissals);
    }
}

// Contrasts two ways of hiding: none hides the survey and clears rating, hover, score and box,
// while answered hides it and leaves the rating readable.
TEST_F(FeedbackSurveyViewModelTest, FewStarsOpenTheCommentBoxAndTheEndOfTheSurveyClearsTheAnswers)
{
    auto model = showSurvey(false);
    model->updateHoverMeetingRatingIfAppropriate(3);
    model->updateMeetingRating(3);
    EXPECT_TRUE(model->showFollowUpContainer()->value());
    EXPECT_TRUE(model->surveyVisible()->value()); // the model never hides on its own
    manager->stateValue->setValue(FeedbackState::none);
    EXPECT_EQ(model->meetingRating()->value(), 0);
    EXPECT_EQ(model->hoverMeetingRating()->value(), 0);
    // The cleared score is an empty optional, not 0, because 0 is a valid choice.
    EXPECT_FALSE(model->tnpsScore()->value());
    EXPECT_FALSE(model->showFollowUpContainer()->value());
    EXPECT_FALSE(model->surveyVisible()->value());
    // The second state and any after the third hide without clearing.
    manager->stateValue->setValue(FeedbackState::showing);
    model->updateMeetingRating(2);
    manager->stateValue->setValue(FeedbackState::answered);
    EXPECT_FALSE(model->surveyVisible()->value());
    // The rating of 2 is still there because the state has not reached none.
    EXPECT_EQ(model->meetingRating()->value(), 2);
}

// Moving across the stars one way and back: a lower star is ignored until the mouse leaves.
TEST_F(FeedbackSurveyViewModelTest, HoverAcrossTheStarsBothWays)
{
    auto model = showSurvey(false);
    struct Step {
        int update;
        int hover;
    };
    // Going up through 1, 3 and 5 is followed each time. The updates 4 and 2 are below the current
    // 5 and change nothing; 0 stands for leaving and resets the value, after which 2 is accepted
    // again.
    for (const auto& step :
         {Step{1, 1}, Step{3, 3}, Step{5, 5}, Step{4, 5}, Step{2, 5}, Step{0, 0}, Step{2, 2}}) {
        model->updateHoverMeetingRatingIfAppropriate(step.update);
        EXPECT_EQ(model->hoverMeetingRating()->value(), step.hover) << "after " << step.update;
    }
}

TEST_F(FeedbackSurveyViewModelTest, TheTitleFollowsTheSurveyKindTheScoreAndTheLanguage)
{
    const std::string fallback = "Based on your experience in this meeting, how likely are you to recommend "
                                 "Corvana to a friend or colleague?";
    // Holds an entry for a language the survey does not support and none for one it does, so both
    // the language check and the lookup have to fall back on their own.
    const std::map<std::string, std::string> table{
        {"en", "English?"}, {"fr", "Français ?"}, {"it", "Italiano?"}};
    struct Case {
        const char* language;
        std::optional<std::map<std::string, std::string>> questions;
        std::string expected;
    };
    const Case cases[] = {
        {"fr", table, "Français ?"},    {"en", table, "English?"},
        {"it", table, fallback}, // not one of the four languages, even with an entry
        {"de", table, fallback}, // one of them, without an entry
        {"fr", std::nullopt, fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::tnpsQuestion(c.questions, std::string(c.language)), c.expected) << c.language;
    // Without a known language the fallback is used even though the table has entries.
    EXPECT_EQ(app::tnpsQuestion(table, std::nullopt), fallback);

    auto stars = showSurvey(false);
    EXPECT_EQ(stars->surveyTitle()->value(), "How would you rate the overall experience of your meeting?");
    // The second model gets its own manager; the first keeps the one its container captured, so
    // turning on the score survey does not touch it.
    manager = std::make_shared<FakeFeedbackManager>();
    auto score = showSurvey(true);
    EXPECT_EQ(score->surveyTitle()->value(), fallback);
    score->setSelectedTNPSScore(6);
    EXPECT_EQ(score->surveyTitle()->value(), "You rated us");
    // Reading the label's text by key must give the same title as the typed property. The cast
    // throws if the value held is not a std::string, so the stored type is checked too.
    EXPECT_EQ(std::any_cast<std::string>(score->surveyTitleLabel()->valueForKey("value")), "You rated us");
}
