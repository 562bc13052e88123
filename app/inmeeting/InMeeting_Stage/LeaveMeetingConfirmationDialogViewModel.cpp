/*
 * Keeps the delay choices and the "drop everyone" tick as observable properties, and passes the
 * user's decision to the leave manager. Construction and cancel() both go through the same reset,
 * so the choices start and restart in one state. Visibility is not stored here: it comes from the
 * manager's flag, and cancel() and dismiss() change it by calling the manager.
 */
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewModel.h"

#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/Localization.h"

#include <array>
#include <cmath>

namespace app {

namespace {

struct DelayChoice {
    int minutes;
    const char* title;
};

// The first entry is also the default, since the reset selects front(). Putting another entry
// first would change the preselected delay.
constexpr std::array<DelayChoice, 6> kDelayChoices{{
    {0, "Now"},
    {5, "5 minutes"},
    {10, "10 minutes"},
    {15, "15 minutes"},
    {20, "20 minutes"},
    {30, "30 minutes"},
}};

} // namespace

LeaveMeetingConfirmationDialogViewModel::LeaveMeetingConfirmationDialogViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : LeaveMeetingConfirmationDialogViewModel(container->resolveRequired<LeaveMeetingUIManagerProtocol>())
{
}

LeaveMeetingConfirmationDialogViewModel::LeaveMeetingConfirmationDialogViewModel(
    std::shared_ptr<LeaveMeetingUIManagerProtocol> manager)
    : _leaveMeetingUIManager(std::move(manager))
    , _dialogVisible(talvo::passThrough(_leaveMeetingUIManager->leaveMeetingConfirmationDialogVisible()))
    , _dialogVisibleKvo(talvo::makeKvoCompatible(_dialogVisible))
{
    resetKickoutDelayVisualComponents();
}

LeaveMeetingConfirmationDialogViewModel::~LeaveMeetingConfirmationDialogViewModel() = default;

void LeaveMeetingConfirmationDialogViewModel::resetKickoutDelayVisualComponents()
{
    _kickoutDelayEntries->setValue({});
    // The selection is cleared while the list is rebuilt, so it does not name an entry that is not
    // there yet. The default is selected only once all entries are in.
    _selectedDelayKickout->setValue(std::nullopt);
    for (const auto& choice : kDelayChoices) {
        auto entries = _kickoutDelayEntries->value();
        entries.push_back(std::make_shared<SimpleDropdownEntry>(
            SimpleDropdownValue(choice.minutes), foundation::localized(choice.title, ""), true));
        _kickoutDelayEntries->setValue(std::move(entries));
    }
    _selectedDelayKickout->setValue(SimpleDropdownValue(kDelayChoices.front().minutes));
    _dropEveryoneChecked->setValue(false);
}

void LeaveMeetingConfirmationDialogViewModel::updateCheckBoxChecked(bool checked)
{
    _dropEveryoneChecked->setValue(checked);
}

void LeaveMeetingConfirmationDialogViewModel::selectKickoutDelay(int minutes)
{
    _selectedDelayKickout->setValue(SimpleDropdownValue(minutes));
}

void LeaveMeetingConfirmationDialogViewModel::toggleDelayOptInCheckbox()
{
    _dropEveryoneChecked->setValue(!_dropEveryoneChecked->value());
}

void LeaveMeetingConfirmationDialogViewModel::cancel()
{
    resetKickoutDelayVisualComponents();
    _leaveMeetingUIManager->cancel();
}

void LeaveMeetingConfirmationDialogViewModel::dismiss()
{
    _leaveMeetingUIManager->cancel();
}

void LeaveMeetingConfirmationDialogViewModel::leave()
{
    std::optional<int> delay;
    // A ticked box with 15 selected gives 15, and with "Now" it gives 0. An unticked box leaves
    // the delay empty whatever is selected, and so does a selection without a number.
    if (_dropEveryoneChecked->value() && _selectedDelayKickout->value()) {
        if (auto minutes = _selectedDelayKickout->value()->number())
            delay = static_cast<int>(std::lround(*minutes));
    }
    _leaveMeetingUIManager->leaveMeetingWithModeratorKickoutDelay(delay);
}

} // namespace app
