/*
 * Checks which screen the main view shows, which update prompts it raises and which container it
 * hands on, without opening a window. The fixture keeps the properties it gave to the model, so a
 * test sets an input through them and at once reads the model's derived property; no test here
 * runs the clock. Dashboard state, meeting state and two flags decide the screen, while a fake
 * update manager supplies status, name and events.
 */
#include "MainWindowFakes.h"

#include "app/shell/MainViewModel.h"
#include "app/ui/foundation/ContainerAware.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using app::DashboardUIState;
using app::MainViewChildIds;
using app::UpdateStatuses;
using clientcore::MeetingState;
using namespace mainwintest;

namespace {

class MainViewModelTest : public testing::Test {
protected:
    // The four inputs go in as one braced group: dashboard, meeting, sign-in request, signed-in
    // flag. The last two are both bool properties, so swapping them would still compile and would
    // show up just as wrong screens.
    std::shared_ptr<app::MainViewModel> makeModel(std::shared_ptr<app::UpdateManagerProtocol> updates)
    {
        return app::MainViewModel::create({dashboardState, joinManager->state, showingSignIn, signedIn},
                                          joinManager, std::move(updates));
    }

    // Members are built in the order written. The model comes last because makeModel reads the
    // properties and the join manager above it, and the log precedes the update manager that takes
    // it.
    foundation::TestClock clock;
    shelltest::CallLog log;
    std::shared_ptr<talvo::StoredProperty<DashboardUIState>> dashboardState =
        stored(DashboardUIState::dashboard);
    std::shared_ptr<talvo::StoredProperty<bool>> showingSignIn = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> signedIn = stored(false);
    std::shared_ptr<FakeMeetingJoinManager> joinManager = std::make_shared<FakeMeetingJoinManager>();
    std::shared_ptr<shelltest::FakeUpdateManager> updateManager =
        std::make_shared<shelltest::FakeUpdateManager>(log);
    std::shared_ptr<app::MainViewModel> model = makeModel(updateManager);
};

constexpr DashboardUIState kDashboardStates[] = {DashboardUIState::dashboard,
                                                 DashboardUIState::transitioningToJoining,
                                                 DashboardUIState::showingUltimateJoinScreen,
                                                 DashboardUIState::joining,
                                                 DashboardUIState::joinError,
                                                 DashboardUIState::transitioningToDashboard};
constexpr MeetingState kMeetingStates[] = {MeetingState::idle, MeetingState::preparingJoin,
                                           MeetingState::joining, MeetingState::inMeeting,
                                           MeetingState::leaving};

// Every combination of dashboard state, meeting state, sign-in request and signed-in flag. The
// expectations are written per meeting situation, so each row reads as the rule it checks.
TEST_F(MainViewModelTest, ChoosesTheScreenForEveryCombinationOfTheFourInputs)
{
    for (auto dashboard : kDashboardStates) {
        for (auto meeting : kMeetingStates) {
            for (bool signIn : {false, true}) {
                for (bool user : {false, true}) {
                    dashboardState->setValue(dashboard);
                    joinManager->state->setValue(meeting);
                    showingSignIn->setValue(signIn);
                    signedIn->setValue(user);
                    // Being in a meeting is not enough while the dashboard is still in
                    // transitioningToJoining. Of the 6 x 5 x 2 x 2 = 120 combinations, 5 x 4 = 20
                    // expect the meeting.
                    const bool meetingShows = meeting == MeetingState::inMeeting &&
                                              dashboard != DashboardUIState::transitioningToJoining;
                    // The first match wins: a meeting that shows beats a sign-in request, and the
                    // request beats the signed-in flag. With inMeeting, transitioningToJoining,
                    // signIn true and user true, meetingShows is false and the sign-in screen is
                    // expected.
                    const std::string& expected = meetingShows ? MainViewChildIds::inMeeting()
                                                  : signIn     ? MainViewChildIds::signIn()
                                                  : user       ? MainViewChildIds::signedInDashboard()
                                                               : MainViewChildIds::signedOutDashboard();
                    EXPECT_EQ(model->viewToShow()->value(), expected)
                        << app::kDashboardUIStates.rawValue(dashboard) << " meeting "
                        << static_cast<int>(meeting) << " signIn " << signIn << " signedIn " << user;
                }
            }
        }
    }
}

TEST_F(MainViewModelTest, TheMeetingWaitsForTheDashboardToLeaveItsTransitionIntoJoining)
{
    talvo::Lifetime lifetime;
    std::vector<std::string> shown;
    // Records the value at each notification, so the test checks the sequence of screens as well
    // as the last one.
    model->viewToShow()->onChange(lifetime, [&] { shown.push_back(model->viewToShow()->value()); });
    signedIn->setValue(true);
    dashboardState->setValue(DashboardUIState::transitioningToJoining);
    joinManager->state->setValue(MeetingState::inMeeting);
    EXPECT_EQ(model->viewToShow()->value(), MainViewChildIds::signedInDashboard());
    dashboardState->setValue(DashboardUIState::joining);
    // Four input changes give two entries: entering the transition and starting the meeting left
    // the screen at the signed-in dashboard, so neither may notify.
    EXPECT_EQ(shown, (std::vector<std::string>{MainViewChildIds::signedInDashboard(),
                                               MainViewChildIds::inMeeting()}));
}

TEST_F(MainViewModelTest, TheChildIdsAreDistinct)
{
    const std::vector<std::string> ids{MainViewChildIds::signIn(), MainViewChildIds::signedOutDashboard(),
                                       MainViewChildIds::signedInDashboard(), MainViewChildIds::inMeeting()};
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(ids[i], ids[j]);
}

TEST_F(MainViewModelTest, UpdateWindowFlagsFollowTheStatusAndWhetherItIsShown)
{
    const UpdateStatuses all[] = {UpdateStatuses::noUpdate,          UpdateStatuses::searchingForUpdate,
                                  UpdateStatuses::updateFound,       UpdateStatuses::confirmingUpdate,
                                  UpdateStatuses::updateDownloading, UpdateStatuses::updateReady,
                                  UpdateStatuses::updateInstalling,  UpdateStatuses::updateError,
                                  UpdateStatuses::updateUnavailable};
    // The display flag gates the progress window but not the confirmation. With display false,
    // confirmingUpdate still expects the confirmation to show, while updateDownloading expects
    // nothing.
    for (bool display : {false, true}) {
        for (auto status : all) {
            updateManager->displayStatus->setValue(display);
            updateManager->status->setValue(status);
            const bool inProgress = status == UpdateStatuses::searchingForUpdate ||
                                    status == UpdateStatuses::updateDownloading ||
                                    status == UpdateStatuses::updateInstalling;
            EXPECT_EQ(model->showUpdateStatus()->value(), display && inProgress) << static_cast<int>(status);
            EXPECT_EQ(model->showUpdateConfimation()->value(), status == UpdateStatuses::confirmingUpdate)
                << static_cast<int>(status);
        }
    }
}

TEST_F(MainViewModelTest, UpdateEventsBecomeAlertsAndTheAdministratorDialogFlag)
{
    talvo::Lifetime lifetime;
    std::vector<std::pair<std::string, std::string>> alerts;
    model->events().showAlert.subscribe(lifetime, [&](const auto& alert) { alerts.push_back(alert); });

    // Set before the trigger because the alert text contains the name.
    updateManager->name->setValue("Corvana Beta");
    updateManager->updateEvents.notifyUserNoUpdateAvailable.trigger();
    // The alert is expected to carry the error's message alone; its domain and its code 4 do not
    // appear.
    updateManager->updateEvents.notifyUserUpdateFailed.trigger(
        foundation::ErrorValue("SUUpdaterErrorDomain", 4, "The update feed could not be read."));
    EXPECT_EQ(alerts, (std::vector<std::pair<std::string, std::string>>{
                          {"You're up-to-date!", "You already have the newest version of Corvana Beta."},
                          {"Update Error!", "The update feed could not be read."}}));

    EXPECT_FALSE(model->showContactAdministratorDialog()->value());
    updateManager->updateEvents.notifyUserUpdateRequiredByAdministrator.trigger();
    EXPECT_TRUE(model->showContactAdministratorDialog()->value());
}

TEST_F(MainViewModelTest, WithoutAnUpdateManagerNothingAboutUpdatesShows)
{
    // A null update manager is a valid argument: the flags must still exist and read false. The
    // fixture's own model lives beside this one and shares its other inputs.
    auto bare = makeModel(nullptr);
    EXPECT_FALSE(bare->showUpdateStatus()->value());
    EXPECT_FALSE(bare->showUpdateConfimation()->value());
    EXPECT_FALSE(bare->showContactAdministratorDialog()->value());
}

TEST_F(MainViewModelTest, HandsTargetsTheMeetingContainerOfTheMoment)
{
    // Keeps the last container and counts the calls, so a hand-over of null is told apart from no
    // call at all.
    struct Target final : app::ContainerAware {
        const std::shared_ptr<basecore::Container>& container() const override { return held; }
        void setContainer(std::shared_ptr<basecore::Container> container) override
        {
            held = std::move(container);
            ++sets;
        }
        std::shared_ptr<basecore::Container> held;
        int sets = 0;
    };
    Target target;
    // Set after the fixture built the model, so the test passes only if updateContainer reads the
    // join manager at the time of the call.
    joinManager->container = basecore::Container::create();
    model->updateContainer(target);
    EXPECT_EQ(target.held, joinManager->container);
    // With no meeting container the target must be given null, so that it does not hold on to the
    // earlier one.
    joinManager->container = nullptr;
    model->updateContainer(target);
    EXPECT_EQ(target.held, nullptr);
    EXPECT_EQ(target.sets, 2);
}

} // namespace
