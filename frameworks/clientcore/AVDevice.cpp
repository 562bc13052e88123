#include "frameworks/clientcore/AVDevice.h"

namespace clientcore {

namespace {
constexpr std::string_view kIdentifierKey = "identifier";
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kSourceNameKey = "sourceName";
constexpr std::string_view kDeviceTypeKey = "deviceType";
constexpr std::string_view kTypeKey = "type";
constexpr std::string_view kIsDefaultKey = "isDefault";
constexpr std::string_view kIsBlacklistedKey = "isBlacklisted";
constexpr std::string_view kIsBuiltInKey = "isBuiltIn";
constexpr std::string_view kBuiltInInputKey = "builtInAudioInputType";
constexpr std::string_view kBuiltInOutputKey = "builtInAudioOutputType";
constexpr std::string_view kPairedDeviceKey = "pairedDevice";

template <typename Enum>
std::optional<Enum> enumFrom(foundation::KeyedUnarchiver& coder, std::string_view key, int count, bool& bad)
{
    if (!coder.containsValue(key))
        return std::nullopt;
    auto raw = coder.decodeInt64(key);
    if (raw < 0 || raw >= count) {
        bad = true;
        return std::nullopt;
    }
    return static_cast<Enum>(raw);
}
} // namespace

AVDevice::AVDevice(std::string identifier, std::string name, std::string sourceName)
    : _identifier(std::move(identifier))
    , _name(std::move(name))
    , _sourceName(std::move(sourceName))
{
}

bool AVDevice::operator==(const AVDevice& other) const
{
    if (_deviceType != other._deviceType || _identifier != other._identifier)
        return false;
    return !_identifier.empty() || _name == other._name;
}

bool sameDevice(const std::shared_ptr<const AVDevice>& a, const std::shared_ptr<const AVDevice>& b)
{
    if (!a || !b)
        return a == b;
    return *a == *b;
}

void AVDevice::encode(foundation::KeyedArchiver& coder) const
{
    coder.encode(_identifier, kIdentifierKey);
    coder.encode(_name, kNameKey);
    coder.encode(_sourceName, kSourceNameKey);
    if (_deviceType)
        coder.encode(static_cast<int>(*_deviceType), kDeviceTypeKey);
    if (_type)
        coder.encode(static_cast<int>(*_type), kTypeKey);
    coder.encode(_isDefault, kIsDefaultKey);
    coder.encode(_isBlacklisted, kIsBlacklistedKey);
    coder.encode(_isBuiltIn, kIsBuiltInKey);
    if (_builtInInput)
        coder.encode(static_cast<int>(*_builtInInput), kBuiltInInputKey);
    if (_builtInOutput)
        coder.encode(static_cast<int>(*_builtInOutput), kBuiltInOutputKey);
    if (_pairedDevice) {
        // Pairing is mutual; the archive keeps the partner without its own partner, so it stays a tree.
        auto partner = std::make_shared<AVDevice>(*_pairedDevice);
        partner->setPairedDevice(nullptr);
        coder.encode(partner, kPairedDeviceKey);
    }
}

std::shared_ptr<AVDevice> AVDevice::decode(foundation::KeyedUnarchiver& coder)
{
    auto name = coder.decodeString(kNameKey);
    if (!name) {
        coder.failWithError("a device needs a name");
        return nullptr;
    }
    auto device = std::make_shared<AVDevice>(coder.decodeString(kIdentifierKey).value_or(""), *name,
                                             coder.decodeString(kSourceNameKey).value_or(""));
    bool bad = false;
    device->_deviceType = enumFrom<DeviceType>(coder, kDeviceTypeKey, 3, bad);
    device->_type = enumFrom<AVDeviceKind>(coder, kTypeKey, 8, bad);
    device->_builtInInput = enumFrom<BuiltInAudioInputType>(coder, kBuiltInInputKey, 4, bad);
    device->_builtInOutput = enumFrom<BuiltInAudioOutputType>(coder, kBuiltInOutputKey, 4, bad);
    if (bad) {
        coder.failWithError("a device field holds an unknown value");
        return nullptr;
    }
    device->_isDefault = coder.decodeBool(kIsDefaultKey);
    device->_isBlacklisted = coder.decodeBool(kIsBlacklistedKey);
    device->_isBuiltIn = coder.decodeBool(kIsBuiltInKey);
    device->_pairedDevice = coder.decodeObject<AVDevice>(kPairedDeviceKey);
    return device;
}

} // namespace clientcore
