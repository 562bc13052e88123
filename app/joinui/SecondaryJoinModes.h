#pragma once

#include "app/join/ZelkJoinMode.h"

#include <array>
#include <string>
#include <vector>

namespace app {

// The ways to join besides the main half of a join button, in their order of declaration.
enum class SecondaryJoinModes { computer, screenShareOnly, phone, roomSystem };

inline constexpr std::array<SecondaryJoinModes, 4> kAllSecondaryJoinModes{
    SecondaryJoinModes::computer, SecondaryJoinModes::screenShareOnly, SecondaryJoinModes::phone,
    SecondaryJoinModes::roomSystem};

// What the arrow half offers beside a separate main half; a merged button offers all four.
const std::vector<SecondaryJoinModes>& usualSecondaryJoinModes();

// The row's image name, its localised texts and the join mode of the same name; never
// `useAudioPreference`, which belongs to the main half.
std::string icon(SecondaryJoinModes mode);
std::string primaryText(SecondaryJoinModes mode);
std::string secondaryText(SecondaryJoinModes mode);
ZelkJoinMode joinMode(SecondaryJoinModes mode);

// Told which row of a join-mode menu or list was clicked.
class SecondaryJoinModesListItemDelegate {
public:
    virtual ~SecondaryJoinModesListItemDelegate() = default;
    virtual void selected(SecondaryJoinModes mode) = 0;
};

} // namespace app
