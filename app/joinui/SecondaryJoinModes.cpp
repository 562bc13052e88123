/*
 * Holds the fixed lookups from a secondary join mode to its row's image name, its two texts and
 * the `ZelkJoinMode` to request. The switches name all four modes and have no default, so a
 * compiler that warns about unhandled enumerators points out each place a new mode needs an entry.
 */
#include "app/joinui/SecondaryJoinModes.h"

#include "platform/foundation/Localization.h"

namespace app {

const std::vector<SecondaryJoinModes>& usualSecondaryJoinModes()
{
    // Built on the first call and shared by reference afterwards; the order here is the order of
    // the rows in the menu.
    static const std::vector<SecondaryJoinModes> modes{
        SecondaryJoinModes::screenShareOnly, SecondaryJoinModes::phone, SecondaryJoinModes::roomSystem};
    return modes;
}

std::string icon(SecondaryJoinModes mode)
{
    switch (mode) {
    case SecondaryJoinModes::computer:
        return "join_mode_computer";
    case SecondaryJoinModes::screenShareOnly:
        return "join_mode_screen_share_only";
    case SecondaryJoinModes::phone:
        return "join_mode_phone";
    case SecondaryJoinModes::roomSystem:
        return "join_mode_room_pairing";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return {};
}

std::string primaryText(SecondaryJoinModes mode)
{
    switch (mode) {
    case SecondaryJoinModes::computer:
        return foundation::localized("Join with Computer Audio", "");
    case SecondaryJoinModes::screenShareOnly:
        return foundation::localized("Join with Screen Share Only", "");
    case SecondaryJoinModes::phone:
        return foundation::localized("Join with Phone Audio", "");
    case SecondaryJoinModes::roomSystem:
        return foundation::localized("Join with Room System", "");
    }
    return {};
}

std::string secondaryText(SecondaryJoinModes mode)
{
    switch (mode) {
    case SecondaryJoinModes::computer:
        // The line break is part of the lookup key, so a translation table must contain it too;
        // the row shows at most two lines.
        return foundation::localized("View, listen & talk\non computer", "");
    case SecondaryJoinModes::screenShareOnly:
        return foundation::localized("View & share screen\nwith no audio or video", "");
    case SecondaryJoinModes::phone:
        return foundation::localized("View on computer,\nlisten & talk on phone", "");
    case SecondaryJoinModes::roomSystem:
        return foundation::localized("Pair with your video conference room", "");
    }
    return {};
}

ZelkJoinMode joinMode(SecondaryJoinModes mode)
{
    switch (mode) {
    case SecondaryJoinModes::computer:
        return ZelkJoinMode::computer;
    case SecondaryJoinModes::screenShareOnly:
        return ZelkJoinMode::screenShareOnly;
    case SecondaryJoinModes::phone:
        return ZelkJoinMode::phone;
    case SecondaryJoinModes::roomSystem:
        return ZelkJoinMode::roomSystem;
    }
    // A join mode has no empty value as the texts do, so a value outside the enum falls back to
    // computer audio.
    return ZelkJoinMode::computer;
}

} // namespace app
