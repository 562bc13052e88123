#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/talvo/Forward.h"
#include "platform/foundation/URL.h"

#include <memory>

namespace basecore {

// Where a REST service sends its requests: the service URL of the cluster in use. Each service is
// handed one when it is made (the out-of-meeting provider) or with one request (a temporary provider).
class ClusterProviderProtocol {
public:
    virtual ~ClusterProviderProtocol() = default;
    virtual foundation::URL serviceURL() const = 0;
};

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

// The cluster the user works with outside meetings: the signed-in user's cluster, else the cluster of
// the last signed-in user, else production. Its value is always present and changes on the main thread.
class OutOfMeetingClusterProviderProtocol : public ClusterProviderProtocol {
public:
    virtual std::shared_ptr<const talvo::Property<Cluster>> cluster() const = 0;
};

} // namespace basecore
