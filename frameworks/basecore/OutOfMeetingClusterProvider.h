#pragma once

#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace basecore {

class UserDefaultsProtocol;
class UserSessionProtocol;

// Follows the session: its cluster while it has one; after sign-out the cluster of the last signed-in
// user, remembered in the defaults under "outOfMeetingCluster", so links and pages keep going to the
// user's cluster; production when no one has signed in yet. A remembered name that names no cluster is
// logged and production stands.
class OutOfMeetingClusterProvider final : public OutOfMeetingClusterProviderProtocol {
public:
    static constexpr std::string_view kLastClusterKey = "outOfMeetingCluster";

    OutOfMeetingClusterProvider(std::shared_ptr<UserDefaultsProtocol> defaults,
                                std::shared_ptr<UserSessionProtocol> userSession);

    std::shared_ptr<const talvo::Property<Cluster>> cluster() const override { return _cluster; }
    foundation::URL serviceURL() const override { return _cluster->value().serviceURL(); }

private:
    void update();

    std::shared_ptr<UserDefaultsProtocol> _defaults;
    std::shared_ptr<UserSessionProtocol> _userSession;
    std::shared_ptr<talvo::StoredProperty<Cluster>> _cluster;
    talvo::TalvoUpdater _updater;
};

} // namespace basecore
