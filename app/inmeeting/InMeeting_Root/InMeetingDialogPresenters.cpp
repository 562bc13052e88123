/*
 * Keeps two program-wide tables of dialog presenters, one keyed by dialog case and one by
 * escalation state, which registration fills and the in-meeting root reads.
 */
#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"

#include <map>

namespace app {

namespace {

std::map<InMeetingDialog, InMeetingDialogPresenter>& dialogPresenters()
{
    // Built on first use, so registration does not depend on the order in which static objects are
    // initialized.
    static std::map<InMeetingDialog, InMeetingDialogPresenter> presenters;
    return presenters;
}

std::map<ModEscalationUIState, InMeetingDialogPresenter>& escalationPresenters()
{
    static std::map<ModEscalationUIState, InMeetingDialogPresenter> presenters;
    return presenters;
}

template <typename Key>
const InMeetingDialogPresenter* find(const std::map<Key, InMeetingDialogPresenter>& presenters, Key key)
{
    auto found = presenters.find(key);
    // The pointer leads into the map itself. Map nodes do not move when others are added, but
    // registering the same key again changes the presenter behind it.
    return found == presenters.end() ? nullptr : &found->second;
}

} // namespace

void InMeetingDialogPresenters::registerDialog(InMeetingDialog dialog, InMeetingDialogPresenter presenter)
{
    dialogPresenters()[dialog] = std::move(presenter);
}

void InMeetingDialogPresenters::registerModEscalationDialog(ModEscalationUIState state,
                                                            InMeetingDialogPresenter presenter)
{
    escalationPresenters()[state] = std::move(presenter);
}

const InMeetingDialogPresenter* InMeetingDialogPresenters::presenterFor(InMeetingDialog dialog)
{
    return find(dialogPresenters(), dialog);
}

const InMeetingDialogPresenter* InMeetingDialogPresenters::presenterFor(ModEscalationUIState state)
{
    return find(escalationPresenters(), state);
}

} // namespace app
