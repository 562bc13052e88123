#pragma once

#include "platform/foundation/URL.h"

#include <optional>

namespace api {

// Where the REST services of a cluster answer. The client base's cluster providers (the current
// out-of-meeting cluster, a temporary one for a sign-in step) conform; the REST client asks at every
// request, so a change of cluster takes effect with the next one.
class ClusterProviderProtocol {
public:
    virtual ~ClusterProviderProtocol() = default;
    // The base URL of the REST services ("https://api.corvana.example"); absent when no cluster is
    // known, which fails the request without sending it.
    virtual std::optional<foundation::URL> serviceURL() const = 0;
};

} // namespace api
