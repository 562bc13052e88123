#include "frameworks/basecore/OutOfMeetingClusterProvider.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

OutOfMeetingClusterProvider::OutOfMeetingClusterProvider(std::shared_ptr<UserDefaultsProtocol> defaults,
                                                         std::shared_ptr<UserSessionProtocol> userSession)
    : _defaults(std::move(defaults))
    , _userSession(std::move(userSession))
    , _cluster(std::make_shared<talvo::StoredProperty<Cluster>>(
          Cluster::fromCluster(KnownClusterType::production)))
{
    foundation::precondition(_defaults && _userSession,
                             "OutOfMeetingClusterProvider needs defaults and a session");
    _updater.keepUpToDate({_userSession->cluster()}, [this] { update(); });
    static const bool reflected = foundation::reflectClass(
        "OutOfMeetingClusterProvider", foundation::StoredProperties<OutOfMeetingClusterProvider>().add(
                                           "cluster", &OutOfMeetingClusterProvider::_cluster));
    (void)reflected;
}

void OutOfMeetingClusterProvider::update()
{
    if (const auto& sessionCluster = _userSession->cluster()->value()) {
        _defaults->set(foundation::PropertyValue(sessionCluster->storedName()), kLastClusterKey);
        _cluster->setValue(*sessionCluster);
        return;
    }
    auto stored = _defaults->object(kLastClusterKey);
    std::optional<Cluster> remembered;
    if (stored) {
        if (const auto* name = stored->string())
            remembered = Cluster::fromStoredName(*name);
        if (!remembered)
            LOG_ERROR("The remembered out-of-meeting cluster {} names no cluster; using production",
                      stored->description());
    }
    _cluster->setValue(remembered.value_or(Cluster::fromCluster(KnownClusterType::production)));
}

} // namespace basecore
