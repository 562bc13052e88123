/*
 * Checks the Touch Bar of the feedback survey against a fake feedback manager. The star test
 * builds the bar directly on a view model and follows the rating both ways: a click on a star
 * reaches the model, and a rating set on the model comes back as button states. The other two
 * tests go through the survey's view controller, which is given its container before its view is
 * loaded and then supplies the bar for its kind of survey.
 */
#include "app/maintenance/TouchBarFeedbackSurveyView.h"
#include "app/maintenance/FeedbackSurveyViewController.h"
#include "app/maintenance/FeedbackSurveyViewModel.h"
#include "app/ui/controls/QVXTextView.h"
#include "platform/kit/controls/Button.h"
#include "tests/app/maintenance/FeedbackFakes.h"
#include "tests/app/support/TouchBarStrip.h"

#include <gtest/gtest.h>

using clientcore::FeedbackState;
using maintenancetest::FakeFeedbackManager;

namespace {

// Star numbers start at 1 and the list at 0, so star 3 is element 2. A number outside the list
// makes at() throw, and a view that is no button gives null, which the callers do not expect.
std::shared_ptr<kit::Button> starButton(const app::TouchBarFeedbackSurveyView& bar, int number)
{
    return std::dynamic_pointer_cast<kit::Button>(bar.qualityStars().at(number - 1)->view());
}

} // namespace

TEST(TouchBarFeedbackSurveyView, FiveStarsAreTheCentredGroupAndSetTheRating)
{
    auto manager = std::make_shared<FakeFeedbackManager>();
    auto model = app::FeedbackSurveyViewModel::create(maintenancetest::containerWith(manager));
    // Set after the model was created, so the model learns of the survey through a change of
    // state.
    manager->stateValue->setValue(FeedbackState::showing);
    auto bar = app::TouchBarFeedbackSurveyView::create(false, model);
    const std::string group = "com.corvananet.Zelk.Survey.PrimaryQualityGroup";
    EXPECT_EQ(bar->defaultItemIdentifiers(), std::vector<kit::TouchBarItemIdentifier>{group});
    EXPECT_EQ(bar->principalItemIdentifier(), group);
    ASSERT_EQ(bar->items().size(), 1u);
    auto stars = std::dynamic_pointer_cast<kit::GroupTouchBarItem>(bar->items()[0]);
    ASSERT_TRUE(stars);
    const auto inGroup = stars->groupTouchBar()->items();
    // The count must be asserted before the loop, which indexes the group without a range check.
    ASSERT_EQ(inGroup.size(), 5u);
    for (int number = 1; number <= 5; ++number) {
        EXPECT_EQ(inGroup[number - 1]->identifier(),
                  "com.corvananet.Zelk.Survey.Quality" + std::to_string(number));
        // The tag carries the rating that the star stands for, 1 to 5.
        EXPECT_EQ(starButton(*bar, number)->tag(), number);
        EXPECT_EQ(starButton(*bar, number)->state(), kit::ControlStateValue::off);
    }

    // Clicking star 3 sets the rating to 3 and lights stars 1 to 3, leaving 4 and 5 off.
    starButton(*bar, 3)->performClick();
    EXPECT_EQ(model->meetingRating()->value(), 3);
    starButton(*bar, 3)->performClick(); // set, not toggled
    EXPECT_EQ(model->meetingRating()->value(), 3);
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(starButton(*bar, number)->state(),
                  number <= 3 ? kit::ControlStateValue::on : kit::ControlStateValue::off);
    // A rating given in the survey window shows at once.
    model->updateMeetingRating(1);
    EXPECT_EQ(starButton(*bar, 2)->state(), kit::ControlStateValue::off);
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-survey-stars"), 5);
    // Another sender than a button is ignored.
    kit::View notAButton;
    bar->starSelected(&notAButton);
    EXPECT_EQ(model->meetingRating()->value(), 1);
}

TEST(TouchBarFeedbackSurveyView, TheScoreSurveyBarIsAnEmptyGroupAndTheSurveyMakesTheBarOfItsKind)
{
    auto manager = std::make_shared<FakeFeedbackManager>();
    // The score question is switched on before the controller gets its container, so it is in
    // force when the view loads.
    manager->askTNPSValue->setValue(true);
    auto survey = std::make_shared<app::FeedbackSurveyViewController>();
    survey->setContainer(maintenancetest::containerWith(manager));
    survey->loadViewIfNeeded();
    auto bar = std::dynamic_pointer_cast<app::TouchBarFeedbackSurveyView>(survey->makeTouchBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->showTNPS(), true);
    EXPECT_EQ(bar->principalItemIdentifier(), "com.corvananet.Zelk.Survey.PrimaryTNPSGroup");
    ASSERT_EQ(bar->items().size(), 1u);
    auto group = std::dynamic_pointer_cast<kit::GroupTouchBarItem>(bar->items()[0]);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->groupTouchBar()->items().empty());
    // The bar can look up the quality group by its identifier although items() holds the score
    // group alone.
    EXPECT_FALSE(bar->item("com.corvananet.Zelk.Survey.PrimaryQualityGroup") == nullptr)
        << "both groups are known to the bar";
}

// The comment box makes no bar of its own: with the keyboard in it, the survey's bar stays.
TEST(TouchBarFeedbackSurveyView, TheFocusedCommentBoxLeavesTheSurveysBarInPlace)
{
    auto manager = std::make_shared<FakeFeedbackManager>();
    auto survey = std::make_shared<app::FeedbackSurveyViewController>();
    survey->setContainer(maintenancetest::containerWith(manager));
    survey->loadViewIfNeeded();
    EXPECT_EQ(survey->commentsTextView->makeTouchBar(), nullptr);
    // The lookup starts at the text view, which offers no bar, and moves up the responder chain
    // until it reaches the survey's.
    auto bar = kit::TouchBar::forResponderChain(survey->commentsTextView.get());
    EXPECT_TRUE(std::dynamic_pointer_cast<app::TouchBarFeedbackSurveyView>(bar));
}
