#include "app/shell/LocalConfig.h"

#include <charconv>

namespace app {

using foundation::JsonObjectReader;
using foundation::JsonResult;

IntOrString IntOrString::decode(const nlohmann::json& value)
{
    IntOrString result;
    if (auto number = foundation::decodeJson<std::int64_t>(value))
        result.integer = *number;
    else if (auto text = foundation::decodeJson<std::string>(value))
        result.string = *text;
    return result;
}

std::optional<std::int64_t> IntOrString::enterpriseID() const
{
    if (integer)
        return integer;
    if (!string)
        return std::nullopt;
    std::string_view text = *string;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative))
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Parse with the sign in place, so that the most negative value is in range.
    const std::string_view digits =
        negative ? std::string_view(*string).substr(string->size() - text.size() - 1) : text;
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return parsed;
}

std::map<std::string, bool> FeatureOverrides::asDictionary() const
{
    std::map<std::string, bool> dictionary;
    if (disableChat.value_or(false))
        dictionary["chat"] = false;
    if (disableContentShare.value_or(false))
        dictionary["disable_content_sharing"] = true;
    if (disableRDC.value_or(false))
        dictionary["zelk_mac_rdc"] = false;
    return dictionary;
}

namespace {

JsonResult<std::optional<PreferredDevices>> decodePreferredDevices(const JsonObjectReader& app)
{
    auto section = app.nestedObjectIfPresent(LocalConfig::ZelkConfigKeys::preferredDevices);
    if (!section)
        return section.error();
    if (!section.value())
        return std::optional<PreferredDevices>{};
    const auto& reader = *section.value();
    PreferredDevices devices;
    using List = std::vector<std::string>;
    auto cameras = reader.decodeIfPresent<List>("video_in");
    if (!cameras)
        return cameras.error();
    auto microphones = reader.decodeIfPresent<List>("audio_in");
    if (!microphones)
        return microphones.error();
    auto speakers = reader.decodeIfPresent<List>("audio_out");
    if (!speakers)
        return speakers.error();
    devices.cameras = std::move(cameras).value();
    devices.microphones = std::move(microphones).value();
    devices.speakers = std::move(speakers).value();
    return std::optional<PreferredDevices>(std::move(devices));
}

JsonResult<std::optional<FeatureOverrides>> decodeFeatureOverrides(const JsonObjectReader& app)
{
    auto section = app.nestedObjectIfPresent(LocalConfig::ZelkConfigKeys::featureOverrides);
    if (!section)
        return section.error();
    if (!section.value())
        return std::optional<FeatureOverrides>{};
    const auto& reader = *section.value();
    FeatureOverrides overrides;
    auto disableChat = reader.decodeIfPresent<bool>("disable_chat");
    if (!disableChat)
        return disableChat.error();
    auto disableContentShare = reader.decodeIfPresent<bool>("disable_content_sharing");
    if (!disableContentShare)
        return disableContentShare.error();
    auto disableRDC = reader.decodeIfPresent<bool>("disable_remote_desktop_control");
    if (!disableRDC)
        return disableRDC.error();
    overrides.disableChat = *disableChat;
    overrides.disableContentShare = *disableContentShare;
    overrides.disableRDC = *disableRDC;
    return std::optional<FeatureOverrides>(overrides);
}

} // namespace

JsonResult<LocalConfig> LocalConfig::decode(const foundation::Data& data)
{
    auto json = foundation::parseJson(data);
    if (!json)
        return json.error();
    return decode(json.value());
}

JsonResult<LocalConfig> LocalConfig::decode(const nlohmann::json& json)
{
    auto root = JsonObjectReader::make(json);
    if (!root)
        return root.error();
    auto app = root->nestedObject(CodingKeys::zelkConfig);
    if (!app)
        return app.error();

    LocalConfig config;
    if (app->contains(ZelkConfigKeys::enterpriseID)) {
        const auto raw = IntOrString::decode(app->json().at(std::string(ZelkConfigKeys::enterpriseID)));
        config.enterpriseID = raw.enterpriseID();
        config.hasUnusableEnterpriseID = !config.enterpriseID;
    }
    auto devices = decodePreferredDevices(*app);
    if (!devices)
        return devices.error();
    config.preferredDevices = std::move(devices).value();
    auto overrides = decodeFeatureOverrides(*app);
    if (!overrides)
        return overrides.error();
    config.featureOverrides = *overrides;
    return config;
}

} // namespace app
