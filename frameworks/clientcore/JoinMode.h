#pragma once

#include "platform/foundation/EnumTable.h"

#include <optional>
#include <string_view>

namespace clientcore {

// The meeting core's join mode: which media the local participant sends and receives. Equal by case
// (its raw value is the case name).
//
// What each case allows:
//
//   case                  audio send  audio receive  video send  video receive  preview send  paired audio
//   undetermined              -            -             -            -              -             -
//   allCapabilities           x            x             x            x              x             -
//   screenShareOnly           -            -             -            -              -             -
//   connectingPhone           -            x             x            x              x             x
//   phone                     -            -             x            x              x             x
//   connectingRoomSystem      -            -             -            -              -             x
//   roomSystem                -            -             -            -              -             x
//
// Screen share only sends and receives no people media (the share itself is content, not video).
// With a phone the audio goes through the phone; while it connects the computer still plays the
// meeting. A room system carries audio and video itself.
class JoinMode final {
public:
    enum class Case {
        undetermined,
        allCapabilities,
        screenShareOnly,
        connectingPhone,
        phone,
        connectingRoomSystem,
        roomSystem
    };

    static constexpr foundation::EnumTable<Case, 7> kRawValues{{{
        {Case::undetermined, "undetermined"},
        {Case::allCapabilities, "allCapabilities"},
        {Case::screenShareOnly, "screenShareOnly"},
        {Case::connectingPhone, "connectingPhone"},
        {Case::phone, "phone"},
        {Case::connectingRoomSystem, "connectingRoomSystem"},
        {Case::roomSystem, "roomSystem"},
    }}};

    constexpr JoinMode(Case value = Case::undetermined)
        : _case(value)
    {
    }
    static std::optional<JoinMode> fromRawValue(std::string_view raw)
    {
        auto value = kRawValues.fromRawValue(raw);
        return value ? std::optional<JoinMode>(*value) : std::nullopt;
    }

    constexpr Case value() const { return _case; }
    constexpr std::string_view rawValue() const { return kRawValues.rawValue(_case); }

    constexpr bool allowAudioSend() const { return _case == Case::allCapabilities; }
    constexpr bool allowAudioReceive() const
    {
        return _case == Case::allCapabilities || _case == Case::connectingPhone;
    }
    constexpr bool allowVideoSend() const
    {
        return _case == Case::allCapabilities || _case == Case::connectingPhone || _case == Case::phone;
    }
    constexpr bool allowVideoReceive() const { return allowVideoSend(); }
    constexpr bool previewSend() const { return allowVideoSend(); }
    constexpr bool usesPairedAudio() const
    {
        return _case == Case::connectingPhone || _case == Case::phone ||
               _case == Case::connectingRoomSystem || _case == Case::roomSystem;
    }

    constexpr bool operator==(const JoinMode&) const = default;

private:
    Case _case;
};

} // namespace clientcore
