#include "frameworks/api/PhoneNumberService.h"

#include <algorithm>

namespace api {

namespace {

foundation::JsonResult<AllQVXNumbersInfo> decodeNumber(const nlohmann::json& json,
                                                       const std::string& codingPath)
{
    auto object = foundation::JsonObjectReader::make(json, codingPath);
    if (!object)
        return object.error();
    auto id = object->decode<int>("id");
    if (!id)
        return id.error();
    auto number = object->decode<std::string>("number");
    if (!number)
        return number.error();
    auto flag = [&](std::string_view key) { return object->attempt<bool>(key).value_or(false); };
    AllQVXNumbersInfo info(*id, *number, flag("isDefault"), flag("custom"), flag("premium"), flag("tollfree"),
                           object->attempt<int>("sortOrder").value_or(0));
    for (auto [key, field] : {std::pair{"country", &AllQVXNumbersInfo::country},
                              std::pair{"countryName", &AllQVXNumbersInfo::countryName},
                              std::pair{"city", &AllQVXNumbersInfo::city}}) {
        auto value = object->decodeIfPresent<std::string>(key);
        if (!value)
            return value.error();
        info.*field = *value;
    }
    auto label = object->decodeIfPresent<std::map<std::string, std::string>>("label");
    if (!label)
        return label.error();
    info.label = *label;
    return info;
}

} // namespace

AllQVXNumbersInfo::AllQVXNumbersInfo(int id, std::string number, bool isDefault, bool custom, bool premium,
                                     bool tollfree, int sortOrder)
    : _id(id)
    , _number(std::move(number))
    , _isDefault(isDefault)
    , _custom(custom)
    , _premium(premium)
    , _tollfree(tollfree)
    , _sortOrder(sortOrder)
{
}

PhoneNumberService::PhoneNumberService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

void PhoneNumberService::getAllNumbers(SuccessHandler<std::vector<AllQVXNumbersInfo>> onSucceed,
                                       FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/phone-numbers";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::vector<AllQVXNumbersInfo>> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto list = object->decode<std::vector<nlohmann::json>>("numbers");
        if (!list)
            return list.error();
        std::vector<AllQVXNumbersInfo> numbers;
        for (std::size_t index = 0; index < list->size(); ++index) {
            auto number = decodeNumber((*list)[index], "numbers[" + std::to_string(index) + "]");
            if (!number)
                return number.error();
            numbers.push_back(std::move(number).value());
        }
        std::stable_sort(numbers.begin(), numbers.end(),
                         [](const auto& a, const auto& b) { return a.sortOrder() < b.sortOrder(); });
        return numbers;
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<std::vector<AllQVXNumbersInfo>>("the phone numbers", decode,
                                                                    std::move(onSucceed), std::move(onFail)));
}

} // namespace api
