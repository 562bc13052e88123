// The issue report: which log files go, the upload's status and progress through to the simulated
// service (which keeps what it received, or refuses while the world says so), a second submit while one
// runs, and the window in its states, left as PNGs to be looked at.

#include "app/maintenance/LogUploadDialogViewController.h"
#include "app/maintenance/LogUploadViewModel.h"
#include "app/ui/controls/QVXTextField.h"
#include "app/ui/controls/QVXTextView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/clientcore/LogUploadManager.h"
#include "frameworks/simservice/SimService.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/SessionFakes.h"

#include "platform/foundation/LogFile.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/ProgressIndicator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using clientcore::LogUploadStatus;

namespace {

// Gives each test a logs folder with files that should go and files that should stay, and a
// container wired to the objects the test holds. The simulated service sits behind the real upload
// manager, so a test sets the outcome at the service and reads the result at the manager, the
// model or the window.
class LogUploadTest : public ::testing::Test {
protected:
    LogUploadTest()
    {
        // The folder's name is the same on each run, so files left by a run that ended early are
        // cleared before new ones are written.
        std::filesystem::remove_all(logs);
        std::filesystem::create_directories(logs / "older");
        for (const char* name : {"Corvana.log", "Corvana.1.log", "CorvanaMenu.log", "stateDump-2026.json",
                                 "capture.pcap", "notes.txt", "stateDump.json", ".Corvana.hidden"})
            std::ofstream(logs / name) << "line of " << name << "\n";
        // Has the same name as a file that goes. If the search went into subfolders, Corvana.log
        // would turn up twice in the list.
        std::ofstream(logs / "older" / "Corvana.log") << "in a subfolder\n";
        // A week and a day old.
        std::filesystem::last_write_time(logs / "Corvana.1.log",
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(24 * 8));
        std::ofstream(logs / "older" / "secret.txt") << "not a log\n";
        // The target is an ordinary file that exists, so a check that follows links would take
        // this entry for a regular file.
        std::filesystem::create_symlink(logs / "older" / "secret.txt", logs / "Corvana.link");
        // Both factories hand out the instance they captured, so the model and the test share one
        // session and one manager. That is why a test can read manager->status() for an upload the
        // model began.
        container->registerService<basecore::UserSessionProtocol>(
            [s = session](basecore::Resolver&) { return s; });
        container->registerService<clientcore::LogUploadManagerProtocol>(
            [m = manager](basecore::Resolver&) { return m; });
    }
    // Removes the link itself without following it.
    ~LogUploadTest() override { std::filesystem::remove_all(logs); }

    // Each call makes a new model over the same container, so the models share the manager and its
    // status.
    std::shared_ptr<app::LogUploadViewModel> model()
    {
        return app::LogUploadViewModel::create(
            container, [l = logs]() -> std::optional<std::filesystem::path> { return l; });
    }

    // Upload results arrive only when a test runs this clock, which lets the tests look at the
    // state in between. Declared first, it is built before the service and the manager and
    // destroyed after them.
    foundation::TestClock clock;
    // Named after the running test so that no two tests of this fixture share a folder. GoogleTest
    // builds the fixture once per test, with that test already current.
    std::filesystem::path logs =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("issue-report-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<simservice::SimService> service = simservice::SimService::create();
    std::shared_ptr<clientcore::LogUploadManager> manager =
        std::make_shared<clientcore::LogUploadManager>(service);
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
};

// Calls the file choice directly, with the same window and patterns that the model publishes. The
// comparison also fixes the order, which is by character code: '.' comes before 'M', so
// Corvana.log precedes CorvanaMenu.log, and capitals come before small letters.
TEST_F(LogUploadTest, TheRecentMatchingRegularFilesOfTheLogsFolderGo)
{
    const auto files = clientcore::LogUploadManager::filesToUpload(
        logs,
        std::chrono::system_clock::now() -
            std::chrono::seconds(app::LogUploadViewModel::kUploadWindowSeconds),
        app::LogUploadViewModel::filePatterns());
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.filename().string());
    // Not: a week-old log, a text file, the undated dump, a hidden file, a link, a subfolder's file.
    EXPECT_EQ(names, (std::vector<std::string>{"Corvana.log", "CorvanaMenu.log", "capture.pcap",
                                               "stateDump-2026.json"}));
}

// The files the app and the menu-bar helper write under their programs' names are among those a report
// sends.
TEST_F(LogUploadTest, TheLogFilesOfTheAppAndTheMenuBarHelperGo)
{
    std::vector<std::string> written;
    for (const char* program : {"corvana", "corvana-menu"}) {
        // The names come from the code that makes log file names, so a change of prefix that the
        // upload patterns don't cover fails here.
        const foundation::LogFileManager files(logs,
                                               basecore::StandardLogConfiguration::logFilePrefix(program));
        // Yields only a name; the next statement creates the file, with a time inside the upload
        // window.
        written.push_back(files.newLogFileName());
        std::ofstream(logs / written.back()) << "a line of " << program << "\n";
    }
    std::vector<std::string> sent;
    for (const auto& file : clientcore::LogUploadManager::filesToUpload(
             logs,
             std::chrono::system_clock::now() -
                 std::chrono::seconds(app::LogUploadViewModel::kUploadWindowSeconds),
             app::LogUploadViewModel::filePatterns()))
        sent.push_back(file.filename().string());
    // Looks for each name on its own, because the fixture's other matching files are in the list
    // as well.
    for (const auto& name : written)
        EXPECT_NE(std::find(sent.begin(), sent.end(), name), sent.end()) << name << " is not sent";
}

// Takes one model through a refused upload and a good one, then makes a second model. After each
// stage the whole visible state is compared, so a property that lags behind the status is noticed.
TEST_F(LogUploadTest, TheStatusFollowsTheUploadAndASecondSubmitWhileItRunsDoesNothing)
{
    struct Step {
        const char* what;
        LogUploadStatus status;
        bool progressShown, successShown, formShown, submitEnabled, dialogVisible;
        std::string text;
    };
    auto m = model();
    auto check = [&](const Step& s) {
        // All stages fail on the same lines, so the trace says which one it was.
        SCOPED_TRACE(s.what);
        EXPECT_EQ(manager->status()->value(), s.status);
        EXPECT_EQ(m->logUploadProgressIndicatorVisible()->value(), s.progressShown);
        EXPECT_EQ(m->logUploadSuccessImageVisible()->value(), s.successShown);
        EXPECT_EQ(m->commentsViewVisible()->value(), s.formShown);
        EXPECT_EQ(m->submitEnabled()->value(), s.submitEnabled);
        EXPECT_EQ(m->logUploadDialogVisible()->value(), s.dialogVisible);
        // Worked out from the status and not listed in Step: false for the new report, true for
        // the uploading, refused and sent stages.
        EXPECT_EQ(m->showFeedbackForm()->value(), s.status != LogUploadStatus::none);
        EXPECT_EQ(m->secondaryText()->value(), s.text);
    };
    const std::string prompt = "Please describe your issue (include your email and app version)";
    const std::string failed = "Oops! There was an issue submitting your report. Please try again.";
    check({"new report", LogUploadStatus::none, false, false, true, true, true, prompt});
    EXPECT_EQ(m->logUploadProgressPercent()->value(), 0);

    // Set before the submit, yet the refusal shows only once the clock runs. The check in between
    // sees the upload in progress.
    service->setLogUploadsFail(true);
    m->submitIssue("ada@example.com", "It froze");
    check(
        {"uploading", LogUploadStatus::inProgress, true, false, false, false, true,
         "Thank you! Your report is being uploaded. Please do not close this application until the upload is "
         "complete."});
    m->submitIssue("ada@example.com", "It froze"); // a second click
    clock.runUntilIdle();
    check({"refused", LogUploadStatus::failure, false, false, true, true, true, failed});
    // Five times the advance that closes the window after a success further down, so a refused
    // report is shown not to close it late either.
    clock.advance(5000);
    EXPECT_TRUE(m->logUploadDialogVisible()->value()) << "the window stays for another try";
    // The service keeps nothing of a refused upload, so the single entry found later belongs to
    // the next try.
    EXPECT_TRUE(service->logUploads().empty());

    service->setLogUploadsFail(false);
    // Neither an address nor a comment is required. Both reach the service as given: nullopt stays
    // nullopt and does not become an empty string.
    m->submitIssue(std::nullopt, "");
    clock.runUntilIdle();
    // The window is still visible here although the upload is done; it is gone once the clock has
    // moved on by 1000.
    check({"sent", LogUploadStatus::success, false, true, false, true, true,
           "Success! Your report has been submitted."});
    EXPECT_EQ(m->logUploadProgressPercent()->value(), 100);
    ASSERT_EQ(service->logUploads().size(), 1u) << "the second click sent nothing more";
    const auto& upload = service->logUploads().front();
    EXPECT_EQ(upload.email, std::nullopt);
    EXPECT_EQ(upload.comment, "");
    // The same four files that the file choice test lists by name.
    EXPECT_EQ(upload.fileNames.size(), 4u);
    EXPECT_GT(upload.bytes, 0u);
    clock.advance(1000);
    EXPECT_FALSE(m->logUploadDialogVisible()->value());

    // A new window starts a new report.
    auto again = model();
    EXPECT_EQ(manager->status()->value(), LogUploadStatus::none);
    EXPECT_TRUE(again->commentsViewVisible()->value());
}

// Here the folder callback answers nullopt. The status stays at none and does not turn to failure,
// so submitting has no visible effect.
TEST_F(LogUploadTest, WithoutALogsFolderNothingIsSent)
{
    auto m =
        app::LogUploadViewModel::create(container, [] { return std::optional<std::filesystem::path>(); });
    m->submitIssue("a@b.c", "x");
    clock.runUntilIdle();
    EXPECT_EQ(manager->status()->value(), LogUploadStatus::none);
}

// Goes through the real controls instead of the model, to show that the views follow the model's
// properties and that typed text outlives a refusal.
TEST_F(LogUploadTest, TheWindowInItsThreeStates)
{
    auto controller = std::make_shared<app::LogUploadDialogViewController>(model());
    auto window = kit::Window::make({{0, 0}, {460, 360}}, kit::WindowStyleMask::titled);
    window->setContentView(controller->view());
    window->makeKeyAndOrderFront();
    clock.runUntilIdle();
    window->layoutIfNeeded();
    EXPECT_EQ(controller->emailAddress->stringValue(), "") << "signed out: no address";
    EXPECT_FALSE(controller->commentsScrollView->isHidden());
    apptest::checkScreen(window, "issue-report-form");
    controller->emailAddress->setStringValue("ada@example.com");

    controller->comments->setString("The video froze after sharing.");
    service->setLogUploadsFail(true);
    controller->submitButton->performClick();
    // Read straight after the click, with no clock run: the views change within the click itself.
    // The picture has to be taken before runUntilIdle too, as that carries the upload on to its
    // refusal.
    EXPECT_TRUE(controller->commentsScrollView->isHidden());
    EXPECT_FALSE(controller->logUploadProgressBar->isHidden());
    apptest::checkScreen(window, "issue-report-uploading");
    clock.runUntilIdle();
    EXPECT_FALSE(controller->commentsScrollView->isHidden());
    EXPECT_EQ(controller->comments->string(), "The video froze after sharing.") << "kept for another try";
    EXPECT_EQ(controller->emailAddress->stringValue(), "ada@example.com");
    apptest::checkScreen(window, "issue-report-failed");

    service->setLogUploadsFail(false);
    // Nothing is typed again before this click, so the address and comment checked at the end are
    // the ones the controls kept through the refusal.
    controller->submitButton->performClick();
    clock.runUntilIdle();
    EXPECT_FALSE(controller->logUploadSuccessImage->isHidden());
    EXPECT_TRUE(controller->logUploadProgressBar->isHidden());
    apptest::checkScreen(window, "issue-report-sent");
    EXPECT_EQ(service->logUploads().front().comment, "The video froze after sharing.");
    EXPECT_EQ(service->logUploads().front().email, "ada@example.com");
}

} // namespace
