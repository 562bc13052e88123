#pragma once

#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace clientcore {
class ContentShareManagerProtocol;
class RDCControlleeManagerProtocol;
} // namespace clientcore

namespace app {

class ApplicationStateProtocol;

// Exists so that the monitor can be registered and made with the meeting; it has no operations.
class ContentShareStateMonitorProtocol {
public:
    virtual ~ContentShareStateMonitorProtocol() = default;
};

// Moves the main window out of the way while this participant shares or is being controlled, and
// brings the application back when the share ends. Ending control alone brings nothing back: the share
// that carried it ends too, and that does.
class ContentShareStateMonitor final : public ContentShareStateMonitorProtocol,
                                       public std::enable_shared_from_this<ContentShareStateMonitor> {
public:
    static std::shared_ptr<ContentShareStateMonitor>
    create(std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager,
           std::shared_ptr<ApplicationStateProtocol> applicationState,
           std::shared_ptr<clientcore::RDCControlleeManagerProtocol> rdcControlleeManager);

    ContentShareStateMonitor(std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager,
                             std::shared_ptr<ApplicationStateProtocol> applicationState,
                             std::shared_ptr<clientcore::RDCControlleeManagerProtocol> rdcControlleeManager);

private:
    void start();

    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<clientcore::RDCControlleeManagerProtocol> _rdcControlleeManager;
    talvo::Lifetime _lifetime;
};

} // namespace app
