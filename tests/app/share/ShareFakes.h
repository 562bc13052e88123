#pragma once

#include "app/join/JoinDelayManagerProtocol.h"
#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sharetest {

// An application state that records what it was asked to do, with a settable background flag.
class RecordingApplicationState final : public app::ApplicationStateProtocol {
public:
    std::vector<std::string> calls;
    std::shared_ptr<talvo::StoredProperty<bool>> inBackground =
        std::make_shared<talvo::StoredProperty<bool>>(false);

    void quitApplication() override {}
    int pid() const override { return 1; }
    std::shared_ptr<const talvo::Property<bool>> applicationActive() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const override
    {
        return inBackground;
    }
    std::shared_ptr<const talvo::Property<bool>> terminating() const override { return _flag; }
    std::optional<double> applicationHeight() const override { return std::nullopt; }
    std::optional<double> applicationWidth() const override { return std::nullopt; }
    bool applicationFullscreen() const override { return false; }
    void pushApplicationToForeground() override { calls.push_back("foreground"); }
    void pushMainWindowToBackground() override { calls.push_back("background"); }
    void unminimizeApplication() override {}
    void setFullscreen(bool) override {}
    void setTerminating(bool) override {}
    void restartApplication() override {}
    void restartApplicationToInstallUpdate() override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = std::make_shared<talvo::StoredProperty<bool>>(false);
};

class FakeJoinDelay final : public app::JoinDelayManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> done = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> delayDone() const override { return done; }
    void skipJoinDelay() override { done->setValue(true); }
    void startDelayTimer() override {}
};

} // namespace sharetest
