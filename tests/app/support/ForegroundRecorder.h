/*
 * Supplies a fixed application state to code that may ask for the window to come forward.
 * `pushApplicationToForeground` adds one to `foregroundPushes`; the other requests do nothing, so
 * no call changes what the getters report.
 */
#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>

namespace apptest {

// An application state that only counts the times it was brought to the front.
class ForegroundRecorder final : public app::ApplicationStateProtocol {
public:
    int foregroundPushes = 0;

    void quitApplication() override {}
    int pid() const override { return 1; }
    std::shared_ptr<const talvo::Property<bool>> applicationActive() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> terminating() const override { return _flag; }
    std::optional<double> applicationHeight() const override { return std::nullopt; }
    std::optional<double> applicationWidth() const override { return std::nullopt; }
    bool applicationFullscreen() const override { return false; }
    void pushApplicationToForeground() override { ++foregroundPushes; }
    void pushMainWindowToBackground() override {}
    void unminimizeApplication() override {}
    void setFullscreen(bool) override {}
    void setTerminating(bool) override {}
    void restartApplication() override {}
    void restartApplicationToInstallUpdate() override {}

private:
    // Shared by the active, background and terminating getters, so the application reads as
    // neither active nor in the background. `setTerminating(true)` does not reach it, and
    // `terminating()` stays false.
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace apptest
