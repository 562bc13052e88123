// The meeting detail page over small detail models: its sections for a recent and an upcoming
// meeting, the NOW label and the pulse, the join button's merged form, the joins with their time zero,
// and the way back.

#include "app/calendar/Meeting_Detail/MeetingDetailInfoViews.h"
#include "app/calendar/Meeting_Detail/MeetingDetailRegistrations.h"
#include "app/calendar/Meeting_Detail/MeetingDetailViewController.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/ui/foundation/RadiateAnimation.h"
#include "frameworks/basecore/Container.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingPanelFakes.h"
#include "tests/app/support/ScreenCheck.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace {

using meetingpaneltest::FakeDetailModel;
using meetingpaneltest::FakeUpcomingDetailModel;

// Drives the meeting detail page over fake detail models, without a real meeting list or join
// flow. The fixture registers the page's interface files and a recording analytics service in a
// container; show() then builds the page from that container, gives it a model and lays it out in
// a window. Tests change the model's observable values or call the page's handlers, then read the
// views, the model's recorded joins, the analytics records and the calls on the shared list state.
// The model has to be set before the page's view is first asked for, which show() takes care of.
class MeetingDetailTest : public ::testing::Test {
protected:
    MeetingDetailTest()
    {
        app::registerMeetingDetailInterfaceFiles();
        // The factory reads the analytics member when the service is resolved, so the page records
        // into the same object that the tests inspect.
        container->registerService<app::AnalyticsUtilProtocol>(
            [this](basecore::Resolver&) { return analytics; });
    }

    // Builds the page for a model and leaves it laid out in the fixture's window, which stays
    // alive for later layout passes and screen checks. A second call replaces the window.
    std::shared_ptr<app::MeetingDetailViewController>
    show(const std::shared_ptr<app::AbstractMeetingDetailViewModel>& model)
    {
        auto page = std::make_shared<app::MeetingDetailViewController>(container);
        // The model goes in before view() is called below, so the sections are built from it.
        page->model = model;
        window = kit::Window::make({{0, 0}, {320, 600}}, kit::WindowStyleMask::titled);
        auto content = std::make_shared<kit::View>();
        content->setWantsLayer(true);
        content->layer()->setBackgroundColor(kit::Color::fromBytes(35, 35, 45));
        window->setContentView(content);
        auto view = page->view();
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(view);
        // Leading, top and bottom are pinned but not trailing, so the page's width comes from its
        // own layout and not from the 320 points of the window.
        kit::LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor()),
                                         view->topAnchor().constraint(content->topAnchor()),
                                         view->bottomAnchor().constraint(content->bottomAnchor())});
        window->layoutIfNeeded();
        return page;
    }

    // An upcoming meeting from a Google calendar, on the fixture's list state. Tests that need
    // another calendar change the IDs on the returned model.
    std::shared_ptr<FakeUpcomingDetailModel> upcomingModel()
    {
        auto model = std::make_shared<FakeUpcomingDetailModel>(listState);
        model->upcomingMeeting.title = "Design review";
        model->upcomingMeeting.googleID = "g-1";
        model->dateTimeLabelText->setValue("When");
        model->goBack->setValue("Back to Upcoming");
        return model;
    }

    // Reads the titles in stack order. Views that are not info sections fail the cast and are
    // skipped, so the title view at the front never appears in the result.
    static std::vector<std::string> sectionTitles(const app::MeetingDetailViewController& page)
    {
        std::vector<std::string> titles;
        for (const auto& view : page.stackView.lock()->views())
            if (auto section = std::dynamic_pointer_cast<app::MeetingDetailBaseInfoView>(view))
                titles.push_back(section->info->title.lock()->stringValue());
        return titles;
    }

    // Looks for a running "scaleX" animation on the pulse's layer. The page must have a
    // radiateAnimation, which a recent meeting's page lacks, so check for null first.
    static bool pulsing(const app::MeetingDetailViewController& page)
    {
        return kit::MotionAnimator::shared().animation(page.radiateAnimation->layer().get(), "scaleX") !=
               nullptr;
    }

    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<apptest::RecordingAnalyticsUtil> analytics =
        std::make_shared<apptest::RecordingAnalyticsUtil>();
    // Shared by the page's model and the test, so that selections made through the model can be
    // read back here.
    std::shared_ptr<meetingpaneltest::FakeMeetingListUIManager> listState =
        std::make_shared<meetingpaneltest::FakeMeetingListUIManager>();
    std::shared_ptr<kit::Window> window;
};

TEST_F(MeetingDetailTest, ARecentMeetingHasFourSectionsNoNowAndNoPulse)
{
    auto model = std::make_shared<FakeDetailModel>(listState);
    auto page = show(model);
    // Three info sections plus the title view at the front of the stack make the four that the
    // test's name counts.
    EXPECT_EQ(sectionTitles(*page), (std::vector<std::string>{"LAST JOINED AT", "MEETING ID", "PASSCODE"}));
    auto title =
        std::dynamic_pointer_cast<app::MeetingDetailTitleView>(page->stackView.lock()->views().front());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->title->stringValue(), "Design review");
    EXPECT_FALSE(title->nowVisible->value());
    EXPECT_EQ(title->stackView->views().size(), 1u) << "the NOW label is out of the row";
    EXPECT_EQ(page->radiateAnimation, nullptr);
    EXPECT_EQ(page->backButton.lock()->text->value(), "< BACK TO RECENT");

    page->joinClicked();
    EXPECT_EQ(analytics->records,
              (std::vector<std::pair<std::string, std::string>>{{"100200300", "recent"}}));
    // The main button names no mode of its own: the join goes out with the user's audio
    // preference.
    EXPECT_EQ(model->joins, std::vector<std::string>{"useAudioPreference"});
}

TEST_F(MeetingDetailTest, AnUpcomingMeetingAddsItsPeopleAndPulsesWhileItRuns)
{
    auto model = upcomingModel();
    auto page = show(model);
    // The two people sections follow the three that a recent meeting also has, and the date
    // section takes its heading "When" from the model, shown in capitals.
    EXPECT_EQ(sectionTitles(*page),
              (std::vector<std::string>{"WHEN", "MEETING ID", "PASSCODE", "MODERATOR", "2 ATTENDEES"}));
    auto title =
        std::dynamic_pointer_cast<app::MeetingDetailTitleView>(page->stackView.lock()->views().front());
    EXPECT_EQ(title->now->stringValue(), "NOW");
    EXPECT_EQ(title->stackView->views().size(), 2u);
    ASSERT_NE(page->radiateAnimation, nullptr);
    EXPECT_TRUE(pulsing(*page));

    // The page is already on screen here, so the label and the pulse must both follow the model's
    // value, off and then on again.
    model->now->setValue(false);
    EXPECT_EQ(title->stackView->views().size(), 1u);
    EXPECT_FALSE(pulsing(*page));
    model->now->setValue(true);
    EXPECT_EQ(title->stackView->views().back(), title->now) << "NOW goes back after the title";
    EXPECT_TRUE(pulsing(*page));

    model->titleText->setValue("Design review (moved)");
    EXPECT_EQ(title->title->stringValue(), "Design review (moved)") << "the title follows its model";
}

TEST_F(MeetingDetailTest, TheJoinButtonMergesWithTheOwnersSettingAndEveryJoinRecordsTimeZeroFirst)
{
    auto model = upcomingModel();
    // The setting arrives before the page exists, and the button must still come up merged.
    model->merge.trigger(true);
    auto page = show(model);
    const auto join = page->joinButton.lock();
    EXPECT_TRUE(join->isMerged());
    // Merged, the menu offers four modes; unmerged, it goes back to the usual secondary list.
    EXPECT_EQ(page->secondaryJoinModeMenu->joinModeOptions->value().size(), 4u);
    model->merge.trigger(false);
    EXPECT_FALSE(join->isMerged());
    EXPECT_EQ(page->secondaryJoinModeMenu->joinModeOptions->value(), app::usualSecondaryJoinModes());
    EXPECT_EQ(join->mainButton->accessibilityIdentifier(), "Meeting Detail Join Button");

    // A mode picked from the menu and a click on the main button take different entries into the
    // page, yet each must leave one analytics record.
    page->selected(app::SecondaryJoinModes::phone);
    page->joinClicked();
    EXPECT_EQ(model->joins, (std::vector<std::string>{"phone", "useAudioPreference"}));
    EXPECT_EQ(analytics->records.size(), 2u);
    EXPECT_EQ(analytics->records[0], (std::pair<std::string, std::string>{"100200300", "upcoming_google"}));

    // The IDs change after the page was built, so the recorded source must come from the meeting
    // as it is at the click. With neither a Google nor an Outlook ID it falls to the last source.
    model->upcomingMeeting.googleID.reset();
    model->upcomingMeeting.outlookID = "o-1";
    page->joinClicked();
    EXPECT_EQ(analytics->records.back().second, "upcoming_outlook");
    model->upcomingMeeting.outlookID.reset();
    page->joinClicked();
    EXPECT_EQ(analytics->records.back().second, "upcoming_corvana");
}

TEST_F(MeetingDetailTest, BackClearsBothSelections)
{
    auto page = show(upcomingModel());
    page->back();
    // Both selections are cleared, whichever kind of meeting was open, the upcoming one first.
    EXPECT_EQ(listState->calls, (std::vector<std::string>{"upcoming none", "recent none"}));
}

TEST_F(MeetingDetailTest, ALongTitleIsCutAtItsEndWhileNowStaysWhole)
{
    auto model = upcomingModel();
    // Far wider than the 320 point window, so the title has to give way.
    model->titleText->setValue("Quarterly planning for the whole product organisation and its partners");
    auto page = show(model);
    window->layoutIfNeeded();
    auto title =
        std::dynamic_pointer_cast<app::MeetingDetailTitleView>(page->stackView.lock()->views().front());
    const auto nowFrame = title->now->frame();
    // NOW keeps at least its natural width, which means that the title alone is shortened.
    EXPECT_GE(nowFrame.size.width, title->now->intrinsicContentSize().width);
    EXPECT_LE(title->title->frame().origin.x + title->title->frame().size.width, nowFrame.origin.x);
    // The half point leaves room for rounding in the layout.
    EXPECT_LE(nowFrame.origin.x + nowFrame.size.width, title->bounds().size.width + 0.5);
    apptest::checkScreen(window, "meeting-detail-running");
}

} // namespace
