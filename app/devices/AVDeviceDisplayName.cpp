/*
 * Turns an audio or video device into the text shown for it. The two type overloads give a
 * localized kind, or nothing for types without a useful label, and the device overload appends
 * that kind in brackets when there is one.
 */
#include "app/devices/AVDeviceDisplayName.h"

#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

using clientcore::BuiltInAudioInputType;
using clientcore::BuiltInAudioOutputType;

std::optional<std::string> displayName(BuiltInAudioInputType type)
{
    switch (type) {
    case BuiltInAudioInputType::internal:
        return foundation::localized("Internal Microphone",
                                     "Audio input device type - built-in system microphone");
    case BuiltInAudioInputType::headset:
        return foundation::localized("Headset/External Microphone", "Audio input device type");
    case BuiltInAudioInputType::unknown:
    case BuiltInAudioInputType::other:
        break;
    }
    // No text for unknown or other types, which tells the device overload to show the bare name.
    return std::nullopt;
}

std::optional<std::string> displayName(BuiltInAudioOutputType type)
{
    switch (type) {
    case BuiltInAudioOutputType::internal:
        return foundation::localized("Internal Speakers",
                                     "Audio output device type - built-in system speakers");
    case BuiltInAudioOutputType::headphones:
        return foundation::localized("Headphones/External Speakers", "Audio output device type");
    case BuiltInAudioOutputType::unknown:
    case BuiltInAudioOutputType::other:
        break;
    }
    return std::nullopt;
}

namespace {
// The input type is tried first. If it is absent or has no label, the output type still gets its
// turn.
std::optional<std::string> builtInAudioTypeDisplayName(const clientcore::AVDevice& device)
{
    if (auto input = device.builtInAudioInputType())
        if (auto text = displayName(*input))
            return text;
    if (auto output = device.builtInAudioOutputType())
        return displayName(*output);
    return std::nullopt;
}
} // namespace

// A device named "Mic" with the internal input type becomes "Mic (Internal Microphone)"; without a
// labelled type it stays "Mic".
std::string displayName(const clientcore::AVDevice& device)
{
    auto kind = builtInAudioTypeDisplayName(device);
    if (!kind)
        return device.name();
    // The pattern is localized too, so a translation can change the punctuation; the arguments
    // must stay name first, kind second.
    return foundation::Text::format(
        foundation::localized("%@ (%@)",
                              "AV device display format with name and device type, e.g. 'Built-in Output "
                              "(Headphones)'"),
        device.name(), *kind);
}

std::string displayNameOrNone(const std::shared_ptr<clientcore::AVDevice>& device)
{
    // The literal is not localized, unlike the other texts here.
    return device ? displayName(*device) : std::string("none");
}

} // namespace app
