#include "frameworks/clientcore/Network.h"

#include "frameworks/simservice/SimService.h"

#include <gio/gio.h>

namespace clientcore {

Network::Network(std::weak_ptr<simservice::SimService> service)
    : _service(std::move(service))
{
}

bool Network::isNetworkAvailable() const
{
    if (auto service = _service.lock())
        return service->isNetworkAvailable();
    // The default monitor is a process-wide singleton owned by GIO.
    if (!_monitor)
        _monitor = g_network_monitor_get_default();
    return _monitor == nullptr || g_network_monitor_get_network_available(_monitor);
}

} // namespace clientcore
