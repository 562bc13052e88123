#pragma once

#include "platform/foundation/EnumTable.h"

#include <optional>
#include <string_view>

namespace app {

// Which moderator prompt is open in the meeting.
enum class ModEscalationUIState {
    notStarted,             // no prompt
    passcodeOnlyPrompt,     // a signed-in user: the moderator passcode only
    signInOrPasscodePrompt, // a signed-out user: sign in or the moderator passcode, on two tabs
};

// The tabs of the signed-out prompt. The raw values name the tab switcher's children; the positions
// (0 and 1) are the tags of the two tab buttons.
enum class ModEscalationTab { signIn, passcode };

inline constexpr foundation::EnumTable<ModEscalationTab, 2> kModEscalationTabs{{{
    {ModEscalationTab::signIn, "signIn"},
    {ModEscalationTab::passcode, "passcode"},
}}};

inline std::string_view rawValue(ModEscalationTab tab)
{
    return kModEscalationTabs.rawValue(tab);
}

inline std::optional<ModEscalationTab> modEscalationTabFromRawValue(std::string_view raw)
{
    return kModEscalationTabs.fromRawValue(raw);
}

} // namespace app
