#pragma once

#include "app/ui/controls/SimpleDropdownEntry.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <vector>

namespace basecore {
class Container;
}
namespace talvo {
class KvoCompatibleProperty;
}

namespace app {

class LeaveMeetingUIManagerProtocol;

// The moderator's leave confirmation: the "drop everyone" box and when the meeting ends for everyone
// (now, or after 5 to 30 minutes). The choices start as "Now", unticked, and are reset only by Cancel:
// a popover hidden by a click elsewhere shows the previous choices when it opens again.
class LeaveMeetingConfirmationDialogViewModel final {
public:
    using Entries = std::vector<std::shared_ptr<SimpleDropdownEntry>>;

    // Resolves the leave manager from the meeting container; a missing one stops the program.
    explicit LeaveMeetingConfirmationDialogViewModel(const std::shared_ptr<basecore::Container>& container);
    explicit LeaveMeetingConfirmationDialogViewModel(std::shared_ptr<LeaveMeetingUIManagerProtocol> manager);
    ~LeaveMeetingConfirmationDialogViewModel();

    std::shared_ptr<const talvo::Property<Entries>> kickoutDelayEntries() const
    {
        return _kickoutDelayEntries;
    }
    // The minutes of the chosen entry.
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> selectedDelayKickout() const
    {
        return _selectedDelayKickout;
    }
    std::shared_ptr<const talvo::Property<bool>> dropEveryoneChecked() const { return _dropEveryoneChecked; }
    // The popover's visibility: the manager's flag.
    std::shared_ptr<const talvo::Property<bool>> dialogVisible() const { return _dialogVisible; }
    // The same, for a key-value binding.
    const std::shared_ptr<talvo::KvoCompatibleProperty>& dialogVisibleKvo() const
    {
        return _dialogVisibleKvo;
    }

    void resetKickoutDelayVisualComponents();
    void updateCheckBoxChecked(bool checked);
    void selectKickoutDelay(int minutes);
    void toggleDelayOptInCheckbox();
    // Resets the choices, then hides the popover.
    void cancel();
    // Hides the popover and keeps the choices, for the next time it opens: Escape, or the user turning
    // to another control.
    void dismiss();
    // Ticked: the chosen minutes; unticked: no delay (the meeting goes on). Leaves the popover as it is.
    void leave();

private:
    std::shared_ptr<LeaveMeetingUIManagerProtocol> _leaveMeetingUIManager;
    std::shared_ptr<talvo::StoredProperty<Entries>> _kickoutDelayEntries =
        std::make_shared<talvo::StoredProperty<Entries>>(Entries{});
    std::shared_ptr<talvo::StoredProperty<std::optional<SimpleDropdownValue>>> _selectedDelayKickout =
        std::make_shared<talvo::StoredProperty<std::optional<SimpleDropdownValue>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<bool>> _dropEveryoneChecked =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _dialogVisible;
    std::shared_ptr<talvo::KvoCompatibleProperty> _dialogVisibleKvo;
};

} // namespace app
