#include "app/maintenance/UpdateWindowControllers.h"

#include "app/maintenance/UpdateWindowViewModels.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/ProgressIndicator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "tests/app/maintenance/UpdateWindowFakes.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::UpdateConfirmationWindowController;
using app::UpdateStatusWindowController;
using maintenancetest::FakeUpdateManager;

constexpr const char* kNotes = "<h2>What's new in 0.2.0</h2>"
                               "<p>Joining a meeting by link is <strong>faster</strong>, and the "
                               "<em>camera menu</em> scrolls.</p>"
                               "<ul><li>Fixed: the speaker test played twice.</li>"
                               "<li>Fixed: a long name cut the roster's row.</li></ul>"
                               "<script>alert('never')</script>"
                               "<p>Read more on <a href=\"https://corvana.example/notes\">our site</a>.</p>";

class UpdateWindowControllersTest : public ::testing::Test {
protected:
    UpdateWindowControllersTest()
    {
        kit::Application::shared().resetForTesting();
        container->registerService<app::UpdateManagerProtocol>(
            [this](basecore::Resolver&) { return manager; });
        container->registerService<app::ApplicationStateProtocol>(
            [this](basecore::Resolver&) { return applicationState; });
    }
    ~UpdateWindowControllersTest() override { kit::Application::shared().resetForTesting(); }

    std::shared_ptr<UpdateConfirmationWindowController> makeConfirmation()
    {
        return std::make_shared<UpdateConfirmationWindowController>(
            std::make_shared<app::UpdateConfirmationWindowViewModel>(container));
    }
    std::shared_ptr<UpdateStatusWindowController> makeStatus()
    {
        return std::make_shared<UpdateStatusWindowController>(
            std::make_shared<app::UpdateStatusWindowViewModel>(container));
    }

    static void expectCentred(kit::Window& window)
    {
        auto screen = kit::Screen::main();
        ASSERT_NE(screen, nullptr);
        EXPECT_NEAR(window.frame().midX(), screen->visibleFrame().midX(), 1);
        EXPECT_TRUE(screen->visibleFrame().contains(window.frame())) << "the window is off its screen";
    }

    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<FakeUpdateManager> manager = std::make_shared<FakeUpdateManager>();
    std::shared_ptr<apptest::FakeApplicationState> applicationState =
        std::make_shared<apptest::FakeApplicationState>();
};

TEST_F(UpdateWindowControllersTest, WithoutNotesTheNotesAreaIsHiddenAndFlat)
{
    auto controller = makeConfirmation();
    auto area = controller->releaseNotesContainer.lock();
    auto notes = controller->releaseNotesTextView.lock();
    auto height = controller->releaseNoteViewHeightConstraint.lock();
    ASSERT_TRUE(area && notes && height);
    EXPECT_TRUE(area->isHidden());
    EXPECT_TRUE(notes->isHidden());
    EXPECT_EQ(height->constant(), 0);
    EXPECT_TRUE(notes->string().empty());
    EXPECT_EQ(controller->window()->windowController(), controller.get());
    expectCentred(*controller->window());
}

TEST_F(UpdateWindowControllersTest, NotesAreReadAsHtmlAndFollowTheManager)
{
    manager->notes->setValue(std::string("<p>Fixed <strong>joins</strong>.</p><script>x()</script>"));
    auto controller = makeConfirmation();
    auto notes = controller->releaseNotesTextView.lock();
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->isHidden());
    EXPECT_FALSE(controller->releaseNotesContainer.lock()->isHidden());
    EXPECT_GT(controller->releaseNoteViewHeightConstraint.lock()->constant(), 0);
    EXPECT_EQ(notes->string(), "Fixed joins.");
    EXPECT_FALSE(notes->isEditable());
    const auto& text = notes->attributedString();
    ASSERT_TRUE(text.attributes(7).font);
    EXPECT_EQ(text.attributes(7).font->weight(), kit::FontWeight::bold);

    manager->notes->setValue(std::string("<ul><li>Other</li></ul>"));
    EXPECT_EQ(notes->string(), "\u2022 Other");
    manager->notes->setValue(std::nullopt);
    EXPECT_TRUE(notes->isHidden());
    EXPECT_EQ(controller->releaseNoteViewHeightConstraint.lock()->constant(), 0);
}

TEST_F(UpdateWindowControllersTest, TheButtonsAnswerTheManagerAndTheTextsFollowIt)
{
    auto controller = makeConfirmation();
    auto install = controller->installButton.lock();
    auto skip = controller->skipButton.lock();
    ASSERT_TRUE(install && skip);
    EXPECT_EQ(controller->titleLabel.lock()->stringValue(), "A new version of Corvana is now available!");
    EXPECT_EQ(skip->title(), "Don't Install");
    skip->performClick();
    EXPECT_EQ(manager->rejects, 1);
    install->performClick();
    EXPECT_EQ(manager->confirms, 1);

    manager->forced->setValue(true);
    EXPECT_EQ(controller->titleLabel.lock()->stringValue(), "A required update to Corvana is now available.");
    EXPECT_EQ(
        controller->descriptionLabel.lock()->stringValue(),
        "Corvana 0.2.0 is now available \u2014 you have 0.1.0. You must install this update to continue.");
    EXPECT_EQ(skip->title(), "Quit");
    skip->performClick();
    EXPECT_EQ(applicationState->quits, 1);
    EXPECT_EQ(manager->rejects, 1);
}

TEST_F(UpdateWindowControllersTest, TheConfirmationComesBackToTheFrontWhenAnotherWindowIsChosen)
{
    auto other = kit::Window::make(kit::Rect(0, 0, 400, 300), kit::WindowStyleMask::titled);
    other->makeKeyAndOrderFront();
    auto controller = makeConfirmation();
    controller->showWindow();
    const auto& window = controller->window();
    window->makeMainWindow();
    ASSERT_TRUE(window->isKeyWindow());

    other->makeKeyAndOrderFront();
    other->makeMainWindow();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_TRUE(window->isMainWindow());

    // Once closed it lets the other window be.
    controller->close();
    other->makeKeyAndOrderFront();
    other->makeMainWindow();
    EXPECT_TRUE(other->isKeyWindow());
    EXPECT_TRUE(other->isMainWindow());
    other->close();
}

TEST_F(UpdateWindowControllersTest, TheStatusWindowOpensCentredTitledAndSpinning)
{
    manager->status->setValue(app::UpdateStatuses::searchingForUpdate);
    auto controller = makeStatus();
    const auto& window = controller->window();
    EXPECT_EQ(window->title(), "Updating Corvana");
    expectCentred(*window);
    auto indicator = controller->progressIndicator.lock();
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->isIndeterminate());
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_EQ(controller->titleLabel.lock()->stringValue(), "Checking for updates...");
    manager->status->setValue(app::UpdateStatuses::updateDownloading);
    EXPECT_EQ(controller->titleLabel.lock()->stringValue(), "Downloading update...");
    controller->model()->statusText()->setValue("12 of 40 MB");
    EXPECT_EQ(controller->statusLabel.lock()->stringValue(), "12 of 40 MB");

    // Gone with its window, it asks for no more frames.
    std::weak_ptr<kit::ProgressIndicator> weakIndicator = indicator;
    indicator.reset();
    controller->close();
    controller.reset();
    EXPECT_TRUE(weakIndicator.expired() || !weakIndicator.lock()->isAnimating());
}

// Pictures of both windows, in the tests' temporary folder, with no text cut off.
TEST_F(UpdateWindowControllersTest, Snapshots)
{
    manager->notes->setValue(std::string(kNotes));
    auto confirmation = makeConfirmation();
    confirmation->showWindow();
    apptest::checkScreen(confirmation->window(), "update-confirmation");
    confirmation->close();

    manager->forced->setValue(true);
    manager->notes->setValue(std::nullopt);
    auto forced = makeConfirmation();
    forced->showWindow();
    apptest::checkScreen(forced->window(), "update-confirmation-required");
    forced->close();

    manager->status->setValue(app::UpdateStatuses::updateDownloading);
    auto status = makeStatus();
    status->showWindow();
    clock.advance(250);
    apptest::checkScreen(status->window(), "update-status");
    status->close();
}

} // namespace
