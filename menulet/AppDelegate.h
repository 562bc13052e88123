#pragma once

#include "menulet/ContainerProvider.h"
#include "platform/kit/app/ApplicationDelegate.h"

#include <functional>
#include <memory>

namespace common {
class UpcomingMeetingManager;
}

namespace foundation {
class Timer;
}

namespace menulet {

class Menulet;

// The helper's launch: logging, the service credentials, the container, the upcoming meetings (told how
// to learn whether Corvana runs, and refreshed here every 900 seconds in place of their own timer), then
// the status menu, and the version line. Everything it makes lives until the process ends.
class AppDelegate final : public kit::ApplicationDelegate,
                          public ContainerProvider,
                          public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr double kUpdateInterval = 900;

    // `zelkApplicationRunning` answers whether Corvana runs (by default: whether Corvana's name has an
    // owner on the session bus); `configureLogging` is false in tests.
    explicit AppDelegate(std::function<bool()> zelkApplicationRunning = isZelkApplicationRunning,
                         bool configureLogging = true);
    ~AppDelegate() override;

    void applicationDidFinishLaunching() override;
    std::shared_ptr<basecore::Container> container() const override { return _container; }
    const std::shared_ptr<Menulet>& menulet() const { return _menulet; }
    // The timer's action: the upcoming meetings are loaded again.
    void doScheduleMeetingUpdate();

    // Whether some process owns Corvana's name on the session bus, asked anew each time.
    static bool isZelkApplicationRunning();

private:
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<Menulet> _menulet;
    std::shared_ptr<foundation::Timer> _updateTimer;
    std::function<bool()> _zelkApplicationRunning;
    std::shared_ptr<common::UpcomingMeetingManager> _upcomingMeetingManager;
    bool _configureLogging;
};

} // namespace menulet
