#include "frameworks/api/ServiceSupport.h"

#include "frameworks/basecore/ClusterProviderProtocol.h"

namespace api {

RESTClient::Completion emptyCompletion(EmptySuccessHandler onSucceed, FailureHandler onFail)
{
    return [onSucceed = std::move(onSucceed), onFail = std::move(onFail)](RESTResult result) {
        if (!result)
            onFail(result.error());
        else
            onSucceed();
    };
}

std::string pathSegment(const std::string& text)
{
    return foundation::percentEncode(text, foundation::URLCharacterSet::unreserved);
}

std::shared_ptr<const basecore::ClusterProviderProtocol>
providerOr(std::shared_ptr<const basecore::ClusterProviderProtocol> given,
           const std::weak_ptr<const basecore::ClusterProviderProtocol>& serviceDefault)
{
    return given ? given : serviceDefault.lock();
}

} // namespace api
