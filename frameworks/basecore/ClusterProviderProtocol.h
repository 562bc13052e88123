#pragma once

#include "platform/foundation/URL.h"

namespace basecore {

// Where a REST service sends its requests: the service URL of the cluster in use. Each service is
// handed one when it is made (the out-of-meeting provider) or with one request (a temporary provider).
class ClusterProviderProtocol {
public:
    virtual ~ClusterProviderProtocol() = default;
    virtual foundation::URL serviceURL() const = 0;
};

} // namespace basecore
