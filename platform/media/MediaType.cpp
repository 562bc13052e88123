/*
 * Converts media types and device transports to their strings and back. Each enum has one constant
 * table that serves both directions, so the two cannot disagree.
 */
#include "platform/media/MediaType.h"

#include "platform/foundation/EnumTable.h"

namespace media {

namespace {
// A new enumerator needs a row here and a higher count in the table's type.
constexpr foundation::EnumTable<MediaType, 2> kMediaTypes{{{
    {MediaType::video, "vide"},
    {MediaType::audio, "soun"},
}}};
// A string need not match its enumerator's name: virtualDevice is "virtual".
constexpr foundation::EnumTable<DeviceTransport, 5> kTransports{{{
    {DeviceTransport::unknown, "unknown"},
    {DeviceTransport::builtIn, "builtIn"},
    {DeviceTransport::usb, "usb"},
    {DeviceTransport::bluetooth, "bluetooth"},
    {DeviceTransport::virtualDevice, "virtual"},
}}};
} // namespace

std::string_view rawValue(MediaType type)
{
    return kMediaTypes.rawValue(type);
}

std::optional<MediaType> mediaTypeFromRawValue(std::string_view raw)
{
    return kMediaTypes.fromRawValue(raw);
}

std::string_view rawValue(DeviceTransport transport)
{
    return kTransports.rawValue(transport);
}

std::optional<DeviceTransport> deviceTransportFromRawValue(std::string_view raw)
{
    return kTransports.fromRawValue(raw);
}

} // namespace media
