#include "app/maintenance/UpdateWindowViewModels.h"

#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "tests/app/support/ApplicationStateFakes.h"

#include <gtest/gtest.h>

#include <any>

namespace {

template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The update manager's state as the test sets it; the answers are counted.
class FakeUpdateManager final : public app::UpdateManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::UpdateStatuses>> updateStatus() const override
    {
        return status;
    }
    std::shared_ptr<const talvo::Property<bool>> updateInProgress() const override { return inProgress; }
    std::shared_ptr<const talvo::Property<bool>> forcedUpdateAvailable() const override { return forced; }
    std::shared_ptr<const talvo::Property<bool>> displayStatusToUser() const override { return inProgress; }
    std::shared_ptr<const talvo::Property<std::string>> applicationName() const override { return name; }
    std::shared_ptr<const talvo::Property<std::string>> currentApplicationVersion() const override
    {
        return current;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    latestApplicationVersion() const override
    {
        return latest;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNotes() const override
    {
        return notes;
    }
    const app::UpdateManagerEvents& events() const override { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const override { return _defer; }
    void checkForUpdate() override {}
    void checkForOrInstallUpdate() override {}
    void confirmUpdate() override { ++confirms; }
    void rejectUpdate() override { ++rejects; }

    std::shared_ptr<talvo::StoredProperty<app::UpdateStatuses>> status =
        stored(app::UpdateStatuses::noUpdate);
    std::shared_ptr<talvo::StoredProperty<bool>> inProgress = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> forced = stored(false);
    std::shared_ptr<talvo::StoredProperty<std::string>> name = stored(std::string("Corvana"));
    std::shared_ptr<talvo::StoredProperty<std::string>> current = stored(std::string("0.1.0"));
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> latest =
        stored(std::optional<std::string>("0.2.0"));
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> notes =
        stored(std::optional<std::string>());
    int confirms = 0;
    int rejects = 0;

private:
    app::UpdateManagerEvents _events;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _defer =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
};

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
