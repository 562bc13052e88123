#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/talvo/Forward.h"

#include <memory>

namespace basecore {

// The cluster the user works with outside meetings: the signed-in user's cluster, else the cluster of
// the last signed-in user, else production. Its value is always present and changes on the main thread.
class OutOfMeetingClusterProviderProtocol : public ClusterProviderProtocol {
public:
    virtual std::shared_ptr<const talvo::Property<Cluster>> cluster() const = 0;
};

} // namespace basecore
