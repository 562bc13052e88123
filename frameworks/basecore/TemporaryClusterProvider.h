#pragma once

#include "frameworks/basecore/ClusterProviderProtocol.h"

#include <utility>

namespace basecore {

// A provider for one service URL, made for one step of a sign-in, whose cluster is the one the user
// picked and not yet the session's.
class TemporaryClusterProvider final : public ClusterProviderProtocol {
public:
    explicit TemporaryClusterProvider(foundation::URL serviceURL)
        : _serviceURL(std::move(serviceURL))
    {
    }
    foundation::URL serviceURL() const override { return _serviceURL; }

private:
    foundation::URL _serviceURL;
};

} // namespace basecore
