#include "app/maintenance/UpdateWindowViewModels.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "tests/app/maintenance/UpdateWindowFakes.h"
#include "tests/app/support/ApplicationStateFakes.h"

#include <gtest/gtest.h>

#include <any>

namespace {

using maintenancetest::FakeUpdateManager;

class UpdateWindowViewModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        container->registerService<app::UpdateManagerProtocol>(
            [this](basecore::Resolver&) { return manager; });
        container->registerService<app::ApplicationStateProtocol>(
            [this](basecore::Resolver&) { return applicationState; });
    }

    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<FakeUpdateManager> manager = std::make_shared<FakeUpdateManager>();
    std::shared_ptr<apptest::FakeApplicationState> applicationState =
        std::make_shared<apptest::FakeApplicationState>();
};

TEST_F(UpdateWindowViewModelsTest, TheConfirmationTextsFollowWhetherTheUpdateIsForced)
{
    app::UpdateConfirmationWindowViewModel model(container);
    EXPECT_EQ(model.title()->value(), "A new version of Corvana is now available!");
    EXPECT_EQ(model.description()->value(),
              "Corvana 0.2.0 is now available \u2014 you have 0.1.0. Would you like to download it now?");
    EXPECT_EQ(model.dontInstallButton()->value(), "Don't Install");

    int changes = 0;
    talvo::Lifetime lifetime;
    model.titleText()->addObserver(
        "value", [&changes] { ++changes; }, lifetime);
    manager->forced->setValue(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(std::any_cast<std::string>(model.titleText()->valueForKey("value")),
              "A required update to Corvana is now available.");
    EXPECT_EQ(
        model.description()->value(),
        "Corvana 0.2.0 is now available \u2014 you have 0.1.0. You must install this update to continue.");
    EXPECT_EQ(model.dontInstallButton()->value(), "Quit");

    manager->latest->setValue(std::nullopt);
    EXPECT_EQ(model.description()->value(),
              "Corvana  is now available \u2014 you have 0.1.0. You must install this update to continue.");
}

TEST_F(UpdateWindowViewModelsTest, TheAnswersConfirmRejectOrQuit)
{
    app::UpdateConfirmationWindowViewModel model(container);
    model.installNow();
    model.doNotInstall();
    EXPECT_EQ(manager->confirms, 1);
    EXPECT_EQ(manager->rejects, 1);
    manager->forced->setValue(true);
    model.doNotInstall();
    EXPECT_EQ(manager->rejects, 1);
    EXPECT_EQ(applicationState->quits, 1);
}

TEST_F(UpdateWindowViewModelsTest, TheNotesAreHiddenExactlyWhenThereAreNone)
{
    app::UpdateConfirmationWindowViewModel model(container);
    EXPECT_TRUE(model.releaseNoteViewHidden()->value());
    EXPECT_FALSE(model.releaseNoteText()->value());
    manager->notes->setValue(std::string());
    EXPECT_FALSE(model.releaseNoteViewHidden()->value());
    manager->notes->setValue(std::string("<p>New</p>"));
    EXPECT_EQ(model.releaseNoteText()->value(), "<p>New</p>");
}

TEST_F(UpdateWindowViewModelsTest, TheStatusWindowNamesTheStepsItShows)
{
    app::UpdateStatusWindowViewModel model(container);
    EXPECT_EQ(model.windowTitleText()->value(), "Updating Corvana");
    using S = app::UpdateStatuses;
    const std::vector<std::pair<S, std::string>> cases = {{S::searchingForUpdate, "Checking for updates..."},
                                                          {S::updateDownloading, "Downloading update..."},
                                                          {S::updateInstalling, "Installing update..."},
                                                          {S::updateFound, ""},
                                                          {S::confirmingUpdate, ""},
                                                          {S::updateReady, ""},
                                                          {S::updateError, ""},
                                                          {S::updateUnavailable, ""},
                                                          {S::noUpdate, ""}};
    for (const auto& [status, text] : cases) {
        manager->status->setValue(status);
        EXPECT_EQ(model.title()->value(), text);
    }
}

} // namespace
