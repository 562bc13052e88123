/*
 * Decodes three optional sections of a world, the devices, the media permissions and the desktop
 * calendar, into plain structs whose initialisers supply the defaults. The decode functions share
 * the readDefault() helpers, which leave a field alone when its key is absent. They return an
 * empty string on success and otherwise the first error with its place in the document. After an
 * error the struct may be partly filled, so a caller has to drop it.
 */
#include "frameworks/simservice/WorldDevices.h"

#include "platform/foundation/Json.h"

#include <set>

namespace simservice {

namespace {

// Membership in these sets is the whole test of a value, so a new kind or type is refused until it
// is added here.
const std::set<std::string> kKinds{"camera", "microphone", "speaker"};
const std::set<std::string> kBuiltInTypes{"internal", "headset", "usb", "bluetooth", "external"};

// Reports a failure through `error` and the return value, so that calls can be chained with || and
// stop at the first one that fails. `into` is assigned only when a value was found.
template <typename T>
bool readDefault(const foundation::JsonObjectReader& reader, std::string_view key, T& into,
                 std::string& error)
{
    auto value = reader.decodeIfPresent<T>(key);
    if (!value) {
        error = value.error().codingPath + ": " + value.error().description();
        return false;
    }
    if (*value)
        into = std::move(**value);
    return true;
}

// Chosen for optional fields, since it is the more specialised template. An absent key leaves
// `into` as it is; otherwise the value is read by the overload above and then stored, which fills
// the optional.
template <typename T>
bool readDefault(const foundation::JsonObjectReader& reader, std::string_view key, std::optional<T>& into,
                 std::string& error)
{
    T value{};
    if (!reader.contains(key))
        return true;
    if (!readDefault(reader, key, value, error))
        return false;
    into = std::move(value);
    return true;
}

} // namespace

std::string decodeDevices(const foundation::JsonObjectReader& devices, DeviceSetup& into)
{
    std::string error;
    // Set before anything is read, so that an empty section still differs from a missing one.
    into.present = true;
    if (!readDefault(devices, "realDevices", into.realDevices, error))
        return error;
    if (!devices.contains("simulated"))
        return {};
    const auto& array = devices.json().at("simulated");
    std::string where =
        devices.codingPath().empty() ? "devices.simulated" : devices.codingPath() + ".simulated";
    if (!array.is_array())
        return where + ": expected an array";
    // Ids are unique across all kinds: a camera and a microphone cannot both be "a". The set also
    // serves the pairing test after the loop.
    std::set<std::string> ids;
    for (std::size_t index = 0; index < array.size(); ++index) {
        std::string here = where + "[" + std::to_string(index) + "]";
        auto item = foundation::JsonObjectReader::make(array[index], here);
        if (!item)
            return here + ": " + item.error().description();
        SimulatedDevice device;
        // These three keys have no default, so they use decode() and not readDefault(). The first
        // entry spells out std::pair to give the list its element type; the braces of the others
        // are read as that type.
        for (auto [key, field] :
             {std::pair{"kind", &device.kind}, {"id", &device.id}, {"name", &device.name}}) {
            auto value = item->decode<std::string>(key);
            if (!value)
                return value.error().codingPath + ": " + value.error().description();
            *field = *value;
        }
        if (!readDefault(*item, "builtInType", device.builtInType, error) ||
            !readDefault(*item, "pair", device.pair, error) ||
            !readDefault(*item, "default", device.isDefault, error) ||
            !readDefault(*item, "problem", device.problem, error) ||
            !readDefault(*item, "pattern", device.pattern, error) ||
            !readDefault(*item, "level", device.level, error) ||
            !readDefault(*item, "silent", device.silent, error) ||
            !readDefault(*item, "levelSwing", device.levelSwing, error) ||
            !readDefault(*item, "channels", device.channels, error) ||
            !readDefault(*item, "plugAt", device.plugAt, error) ||
            !readDefault(*item, "unplugAt", device.unplugAt, error))
            return error;
        if (!kKinds.count(device.kind))
            return here + ".kind: unknown value \"" + device.kind + "\"";
        if (!kBuiltInTypes.count(device.builtInType))
            return here + ".builtInType: unknown value \"" + device.builtInType + "\"";
        if (device.id.empty() || !ids.insert(device.id).second)
            return here + ".id: empty or used twice";
        if (device.channels < 1 || device.channels > 8)
            return here + ".channels: must be 1 to 8";
        into.simulated.push_back(std::move(device));
    }
    // Pairs wait until all ids are known, because a device may name one that comes later in the
    // list, as when a headset's microphone stands before its speaker.
    for (const auto& device : into.simulated)
        if (device.pair && !ids.count(*device.pair))
            return where + ": " + device.id + " is paired with an unknown device \"" + *device.pair + "\"";
    return {};
}

std::string decodePermissions(const foundation::JsonObjectReader& permissions, MediaPermissionSetup& into)
{
    static const std::set<std::string> kStatuses{"notDetermined", "denied", "granted"};
    std::string error;
    into.present = true;
    if (!readDefault(permissions, "camera", into.camera, error) ||
        !readDefault(permissions, "microphone", into.microphone, error) ||
        !readDefault(permissions, "grantOnPrivacyPane", into.grantOnPrivacyPane, error) ||
        !readDefault(permissions, "permissionHints", into.permissionHints, error))
        return error;
    const std::string where = permissions.codingPath().empty() ? "permissions" : permissions.codingPath();
    // The statuses are tested after reading, so the defaults go through the same test as values
    // from the world. A wrong camera status is reported as permissions.camera when the reader has
    // no path of its own.
    for (auto [key, value] : {std::pair{"camera", &into.camera}, {"microphone", &into.microphone}})
        if (!kStatuses.count(*value))
            return where + "." + key + ": unknown value \"" + *value + "\"";
    return {};
}

std::string decodeDesktopCalendar(const foundation::JsonObjectReader& section, DesktopCalendarSetup& into)
{
    static const std::set<std::string> kStatuses{"notDetermined", "denied", "granted"};
    std::string error;
    if (!readDefault(section, "browserHasCalendarExtension", into.browserHasCalendarExtension, error) ||
        !readDefault(section, "browserSupportsCalendarExtension", into.browserSupportsCalendarExtension,
                     error) ||
        !readDefault(section, "outlookInstalled", into.outlookInstalled, error) ||
        !readDefault(section, "outlookRunning", into.outlookRunning, error) ||
        !readDefault(section, "outlookAutomation", into.outlookAutomation, error) ||
        !readDefault(section, "grantOnPermissionPane", into.grantOnPermissionPane, error))
        return error;
    if (!kStatuses.count(into.outlookAutomation)) {
        const std::string where = section.codingPath().empty() ? "desktopCalendar" : section.codingPath();
        return where + ".outlookAutomation: unknown value \"" + into.outlookAutomation + "\"";
    }
    // A program that is not installed cannot run. The contradiction is settled in favour of "not
    // installed", without an error, so code that uses the struct never sees the two flags disagree
    // in this way.
    if (into.outlookRunning && !into.outlookInstalled)
        into.outlookRunning = false;
    return {};
}

} // namespace simservice
