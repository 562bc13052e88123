/*
 * Gives the picker tests a container that mixes real managers with recording fakes, and builders
 * for the programs to be listed. The registered factories hand out the fixture's own members, so
 * whatever a test changes on a member is what the code under test sees after resolving the
 * service. A test usually calls list(), adjusts the fakes, and then builds its controller from the
 * container.
 */
#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/RDCFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sharepickertest {

// The type comes from the argument, so a string literal would make a property of const char*; pass
// a std::string where text is meant.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// A program with windows on one display (its index) of the core's list.
inline std::shared_ptr<clientcore::ShareableApp> program(const std::string& name, int pid, int screen,
                                                         std::vector<std::string> windowNames,
                                                         bool onMultipleScreens = false, int firstID = 0)
{
    clientcore::ShareableAppScreen where{screen, {screen, "Display " + std::to_string(screen + 1)}};
    auto app = std::make_shared<clientcore::ShareableApp>(name, pid, where, onMultipleScreens);
    std::vector<std::shared_ptr<clientcore::ShareableWindow>> windows;
    // Ids count up from ten times the pid, so pid 7 gives 70, 71 and so on. An eleventh window
    // would get 80 and collide with the first of pid 8; firstID avoids that. Zero means not given.
    int id = firstID ? firstID : pid * 10;
    for (const auto& title : windowNames) {
        auto window = std::make_shared<clientcore::ShareableWindow>(id++, title, where, pid);
        window->owner = app;
        windows.push_back(window);
    }
    // Set once after the loop, so the program's list changes in a single step, with each window
    // already pointing to its owner.
    app->windows->setValue(windows);
    return app;
}

class PickerFixture : public ::testing::Test {
protected:
    PickerFixture()
    {
        container->registerService<clientcore::ShareableWindowListManagerProtocol>(
            [this](basecore::Resolver&) { return windowList; });
        container->registerService<clientcore::ContentShareManagerProtocol>(
            [this](basecore::Resolver&) { return core; });
        container->registerService<app::ContentShareUIManagerProtocol>(
            [this](basecore::Resolver&) { return flow; });
        container->registerService<app::ApplicationStateProtocol>(
            [this](basecore::Resolver&) { return appState; });
        container->registerService<basecore::Analytics>([this](basecore::Resolver&) { return analytics; });
        container->registerService<app::RDCControlleeUIManagerProtocol>(
            [this](basecore::Resolver&) { return controllee; });
        // Done in the constructor body because it needs the container, which as a member is ready
        // by then.
        hints = apptest::registerHintServices(*container, apptest::freshHintDefaults());
    }

    // The window list reads apps only when it refreshes, so assigning the member alone would leave
    // the old programs listed.
    void list(std::vector<std::shared_ptr<clientcore::ShareableApp>> programs)
    {
        apps = std::move(programs);
        windowList->refresh();
    }

    foundation::TestClock clock;
    std::shared_ptr<app::FTUEManager> hints;
    std::vector<std::shared_ptr<clientcore::ShareableApp>> apps;
    std::shared_ptr<clientcore::ShareableWindowListManager> windowList =
        std::make_shared<clientcore::ShareableWindowListManager>([this] { return apps; });
    std::shared_ptr<clientcore::ContentShareManager> core =
        std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    std::shared_ptr<apptest::FakeContentShareUIManager> flow =
        std::make_shared<apptest::FakeContentShareUIManager>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<apptest::FakeRDCControlleeUIManager> controllee =
        std::make_shared<apptest::FakeRDCControlleeUIManager>();
    // This program's own process, whose windows the picker leaves out.
    std::shared_ptr<apptest::FakeApplicationState> appState = ownProcess();
    // Declared last and so destroyed first, which drops the fixture's hold on the factories that
    // capture this before the members they return go away.
    std::shared_ptr<basecore::Container> container = basecore::Container::create();

private:
    // Static because it runs while the members are still being initialised and must not touch
    // them.
    static std::shared_ptr<apptest::FakeApplicationState> ownProcess()
    {
        auto state = std::make_shared<apptest::FakeApplicationState>();
        // Differs from the pids 7 to 17 that the overlay tests give their programs, so none of
        // those is taken for this process.
        state->processID = 4242;
        return state;
    }
};

} // namespace sharepickertest
