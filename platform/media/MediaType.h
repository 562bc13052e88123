#pragma once

#include <optional>
#include <string_view>

namespace media {

// What a device or a port carries. The raw values are the platform's media-type strings.
enum class MediaType { video, audio };

std::string_view rawValue(MediaType type);
// Null for a string that names no media type.
std::optional<MediaType> mediaTypeFromRawValue(std::string_view raw);

// How a device is attached.
enum class DeviceTransport { unknown, builtIn, usb, bluetooth, virtualDevice };

std::string_view rawValue(DeviceTransport transport);
std::optional<DeviceTransport> deviceTransportFromRawValue(std::string_view raw);

} // namespace media
