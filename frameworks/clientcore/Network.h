#pragma once

#include <memory>

typedef struct _GNetworkMonitor GNetworkMonitor;

namespace simservice {
class SimService;
}

namespace clientcore {

// Whether the network can be used now; read when needed, not observed. Main thread only.
class NetworkProtocol {
public:
    virtual ~NetworkProtocol() = default;
    virtual bool isNetworkAvailable() const = 0;
};

// The desktop's network monitor, unless the simulated service answers: the app reaches only that
// service, so its network switch decides while it is there, whatever the desktop's routes say.
class Network final : public NetworkProtocol {
public:
    // Without a service the desktop's monitor answers.
    explicit Network(std::weak_ptr<simservice::SimService> service = {});
    bool isNetworkAvailable() const override;

private:
    std::weak_ptr<simservice::SimService> _service;
    // Taken on the first question the service does not answer: making GIO's monitor loads its modules
    // and connects to the system bus, which start-up does not need.
    mutable GNetworkMonitor* _monitor = nullptr;
};

} // namespace clientcore
