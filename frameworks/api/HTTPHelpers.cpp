#include "frameworks/api/HTTPHelpers.h"

#include "platform/foundation/URLComponents.h"
#include "platform/foundation/URLResponse.h"

namespace api {

foundation::URL appendingQueryParams(const foundation::URL& url,
                                     const std::map<std::string, std::string>& params)
{
    if (params.empty())
        return url;
    foundation::URLComponents components(url);
    auto items = components.queryItems().value_or(std::vector<foundation::URLQueryItem>{});
    for (const auto& [name, value] : params)
        items.push_back({name, value});
    components.setQueryItems(items);
    // The pieces came from a URL and only the query changed, so they always form one again.
    return components.url().value_or(url);
}

std::map<std::string, std::string> queryDictionary(const foundation::URL& url)
{
    std::map<std::string, std::string> result;
    auto items = foundation::URLComponents(url).queryItems();
    if (!items)
        return result;
    for (const auto& item : *items)
        result.emplace(item.name, item.value.value_or(std::string()));
    return result;
}

std::optional<int> httpStatusCode(const foundation::URLResponse* response)
{
    if (!response || !response->httpResponse())
        return std::nullopt;
    return response->httpResponse()->statusCode();
}

std::string httpStatusCodeText(const foundation::URLResponse* response)
{
    auto status = httpStatusCode(response);
    return status ? std::to_string(*status) : std::string("nil");
}

bool isStatusCodeOK(const foundation::URLResponse* response)
{
    auto status = httpStatusCode(response);
    return status && *status >= 200 && *status <= 299;
}

} // namespace api
