#include "frameworks/clientcore/Network.h"

#include "frameworks/simservice/SimService.h"

#include <gio/gio.h>

namespace clientcore {

Network::Network(std::weak_ptr<simservice::SimService> service)
    : _service(std::move(service))
    // The default monitor is a process-wide singleton owned by GIO.
    , _monitor(g_network_monitor_get_default())
{
}

bool Network::isNetworkAvailable() const
{
    if (auto service = _service.lock())
        return service->isNetworkAvailable();
    return _monitor == nullptr || g_network_monitor_get_network_available(_monitor);
}

} // namespace clientcore
