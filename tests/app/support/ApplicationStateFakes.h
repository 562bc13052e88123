#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The application's state as the test sets it: every flag off (not active, not in the background, not
// terminating), no window size, not full screen, process 1. What it is asked is recorded: the pushes to
// the foreground and to the background in `calls` ("foreground", "background"), full-screen requests in
// `fullscreenRequests` (each also sets the answer), and quits, foreground pushes and restarts counted;
// `setTerminating` sets the flag.
class FakeApplicationState final : public app::ApplicationStateProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> active =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> inBackground =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> terminatingFlag =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    int processID = 1;
    std::optional<double> width;
    std::optional<double> height;
    bool fullscreen = false;

    std::vector<std::string> calls;
    std::vector<bool> fullscreenRequests;
    int quits = 0;
    int foregroundPushes = 0;
    int restarts = 0;

    void quitApplication() override { ++quits; }
    int pid() const override { return processID; }
    std::shared_ptr<const talvo::Property<bool>> applicationActive() const override { return active; }
    std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const override
    {
        return inBackground;
    }
    std::shared_ptr<const talvo::Property<bool>> terminating() const override { return terminatingFlag; }
    std::optional<double> applicationHeight() const override { return height; }
    std::optional<double> applicationWidth() const override { return width; }
    bool applicationFullscreen() const override { return fullscreen; }
    void pushApplicationToForeground() override
    {
        ++foregroundPushes;
        calls.push_back("foreground");
    }
    void pushMainWindowToBackground() override { calls.push_back("background"); }
    void unminimizeApplication() override {}
    void setFullscreen(bool value) override
    {
        fullscreenRequests.push_back(value);
        fullscreen = value;
    }
    void setTerminating(bool value) override { terminatingFlag->setValue(value); }
    void restartApplication() override { ++restarts; }
    void restartApplicationToInstallUpdate() override { ++updateRestarts; }
    int updateRestarts = 0;

    // Leaves the application and comes back to it.
    void reactivate()
    {
        active->setValue(false);
        active->setValue(true);
    }
};

// An application in front, as most screens find it.
inline std::shared_ptr<FakeApplicationState> activeApplicationState()
{
    auto state = std::make_shared<FakeApplicationState>();
    state->active->setValue(true);
    return state;
}

} // namespace apptest
