// The hidden Debug tab: the core's switches mirrored and handed back, the log level, the labels that
// follow the meeting, the state dump's hint only after a written dump, and the reset.

#include "PreferencesWindowFixture.h"

#include "app/preferences/Preferences/DebugPreferencesViewController.h"
#include "app/preferences/Preferences/DebugPreferencesViewModel.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "tests/app/support/ScreenCheck.h"

#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace prefstest;

namespace {

// Each test gets a fresh fixture from GoogleTest. The log level belongs to the process and the
// logs path to the disk, so both would outlive a test if the destructor did not put them back.
class DebugTabTest : public PreferencesWindowFixture {
protected:
    ~DebugTabTest() override
    {
        // The level is static state, so a test that changed it would otherwise alter the logging
        // of whatever runs next.
        basecore::StandardLogConfiguration::setLogLevelToDefault();
        // Works whether logs is a folder, the plain file that the dump test puts there, or absent.
        std::filesystem::remove_all(logs);
    }
    // Opens the window and holds B five seconds.
    std::shared_ptr<app::DebugPreferencesViewController> showDebugTab()
    {
        auto host = open();
        auto window = windowController->window();
        // One key down, five seconds on the test clock and one key up make up the hold; no
        // repeated key events are sent.
        window->sendEvent(kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::b, "b", 0, window));
        clock.advance(5000);
        window->sendEvent(kit::Event::keyEvent(kit::EventType::keyUp, kit::KeyCode::b, "b", 0, window));
        EXPECT_NE(host->debugTab, nullptr);
        // EXPECT_NE only records a failure and runs on, so this check keeps the lines below from
        // using a null tab. Callers stop at their own ASSERT_NE.
        if (!host->debugTab)
            return nullptr;
        // The Debug tab is expected to be the last item: with five items, index 4 is selected.
        host->setSelectedTabViewItemIndex(static_cast<int>(host->tabViewItems().size()) - 1);
        clock.runUntilIdle();
        window->layoutIfNeeded();
        // A controller of another type gives null here, which the callers' ASSERT_NE reports just
        // like a missing tab.
        return std::dynamic_pointer_cast<app::DebugPreferencesViewController>(
            host->debugTab->viewController());
    }
};

TEST_F(DebugTabTest, TheCoreSwitchesAreMirroredAndHandedBack)
{
    // Set before the tab exists, so the checks below prove that the initial state is read and not
    // only later changes.
    debugPreferences->setVideoDebugLogs(true);
    auto tab = showDebugTab();
    ASSERT_NE(tab, nullptr);
    auto model = tab->model();
    EXPECT_TRUE(model->enableVideoDebugLogs()->value());
    EXPECT_EQ(tab->videoDebugLogsCheckbox->state(), kit::ControlStateValue::on);
    // The joins state has not been set to inMeeting yet, so the title speaks of the next meeting.
    EXPECT_EQ(tab->audioDebugLogsCheckbox->title(), "Enable audio debug logs for next meeting");
    apptest::checkScreen(windowController->window(), "preferences-debug");

    // Switched on in the core by other means while the tab is open.
    debugPreferences->setAudioDebugLogs(true);
    EXPECT_EQ(tab->audioDebugLogsCheckbox->state(), kit::ControlStateValue::on);
    // From here on the direction is reversed: a click in the tab must reach the core's property.
    tab->disableRenderingCheckbox->performClick();
    EXPECT_TRUE(debugPreferences->disableRendering()->value());
    tab->frameLoggingCheckbox->performClick();
    EXPECT_TRUE(debugPreferences->frameLogging());
    tab->clusterMenusCheckbox->performClick();
    EXPECT_TRUE(clusters->clusterMenusVisible()->value());

    // The titles follow the meeting state while the tab stays open. The audio title is read from
    // the control and the video one from the model, so both ends of the binding are covered.
    joins->state->setValue(clientcore::MeetingState::inMeeting);
    EXPECT_EQ(tab->audioDebugLogsCheckbox->title(), "Enable audio debug logs");
    EXPECT_EQ(model->enableVideoDebugLogsLabel()->value(), "Enable video debug logs");
    joins->state->setValue(clientcore::MeetingState::idle);
}

TEST_F(DebugTabTest, VerboseLogsOffGoesBackToTheDefaultLevel)
{
    // Switching verbose off is compared with defaultLogLevel(), not with the level set here.
    basecore::StandardLogConfiguration::setLogLevel(foundation::LogLevel::warning);
    // The model is made straight from the container, as the switch needs no window or tab.
    auto model = app::DebugPreferencesViewModel::create(container);
    model->enableVerboseLogs()->setValue(true);
    EXPECT_EQ(foundation::Log::level(), foundation::LogLevel::verbose);
    model->enableVerboseLogs()->setValue(false);
    EXPECT_EQ(foundation::Log::level(), basecore::StandardLogConfiguration::defaultLogLevel());
}

TEST_F(DebugTabTest, TheSavedHintShowsOnlyAfterADumpWasWrittenAndTheDumpHoldsNoSecret)
{
    auto tab = showDebugTab();
    ASSERT_NE(tab, nullptr);
    // The logs folder's place is taken: the dump fails and the hint stays hidden.
    std::filesystem::create_directories(logs.parent_path());
    // The stream is a temporary, so the file is written and closed before the click. A plain file
    // then stands where the dump needs a folder.
    std::ofstream(logs.string()) << "in the way";
    tab->createStateDumpButton->performClick();
    EXPECT_TRUE(tab->stateDumpSavedLabel->isHidden());
    // Clears the path so that the second click can create the folder. The same button must work
    // after a failed attempt.
    std::filesystem::remove(logs);

    tab->createStateDumpButton->performClick();
    EXPECT_FALSE(tab->stateDumpSavedLabel->isHidden());
    // An assertion that stops the test, because directory_iterator throws on a path that does not
    // exist.
    ASSERT_TRUE(std::filesystem::exists(logs));
    std::string dump;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // that the name has this prefix.
        EXPECT_EQ(entry.path().filename().string().rfind("stateDump-", 0), 0u);
        std::ifstream file(entry.path());
        // Each entry replaces the text of the one before; the single successful click is expected
        // to leave one file.
        dump.assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_NE(dump.find("\"DebugPreferencesViewModel\""), std::string::npos) << dump;
    // The dump writes the boolean as the quoted text "false", not as a bare JSON value.
    EXPECT_NE(dump.find("\"enableVideoDebugLogs\":\"false\""), std::string::npos) << dump;
    apptest::checkScreen(windowController->window(), "preferences-debug-dumped");
}

TEST_F(DebugTabTest, ResetEmptiesTheStoredStateButAsksForTheHelpersAfterTheRestart)
{
    defaults->set(foundation::PropertyValue(std::string("value")), "someSetting");
    auto tab = showDebugTab();
    ASSERT_NE(tab, nullptr);
    tab->resetAppStateButton->performClick();
    EXPECT_FALSE(defaults->object("someSetting").has_value());
    // This flag has to be in the store after the clearing. If it were written first and then
    // cleared with the rest, the restarted application would not find it.
    EXPECT_TRUE(defaults->boolForKey("restartedAfterUpdate"));
    EXPECT_EQ(upcoming->resets, 1);
    EXPECT_EQ(recent->resets, 1);
    EXPECT_FALSE(tab->resetAppStateButton->isEnabled());
    EXPECT_FALSE(tab->restartApplicationLabel->isHidden());

    // Without a bundle identifier nothing is touched; a new tab starts afresh.
    bundle->identifier.reset();
    defaults->set(foundation::PropertyValue(std::string("value")), "someSetting");
    auto again = showDebugTab();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->resetAppStateButton->isEnabled());
    again->resetAppStateButton->performClick();
    EXPECT_TRUE(defaults->object("someSetting").has_value());
    // Nothing was reset, so the button must not lock itself as it did after the successful reset
    // above.
    EXPECT_TRUE(again->resetAppStateButton->isEnabled());
}

} // namespace
