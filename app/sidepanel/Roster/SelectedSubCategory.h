#pragma once

namespace app {

// The open sub-panel of the selected roster row.
enum class SelectedSubCategory {
    // The drop confirmation.
    dropParticipant,
    // The call details.
    callDetails,
};

} // namespace app
