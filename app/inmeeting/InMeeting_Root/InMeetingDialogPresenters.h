#pragma once

#include "app/escalation/ModEscalationUIState.h"
#include "app/inmeeting/InMeeting_Root/InMeetingDialog.h"
#include "app/ui/foundation/ContainerAware.h"
#include "app/ui/foundation/DialogViewController.h"

#include <functional>
#include <memory>

namespace basecore {
class Container;
}

namespace app {

// How the in-meeting root puts up one dialog: the subsystem that owns the dialog's content makes it,
// hands it the meeting container and presents it over the root (above `above`, centred in `centerIn`),
// returning the dialog host for the root to dismiss later.
using InMeetingDialogPresenter = std::function<std::shared_ptr<kit::ViewController>(
    kit::ViewController& presenter, const std::shared_ptr<basecore::Container>& container,
    const std::shared_ptr<kit::View>& above, const std::shared_ptr<kit::View>& centerIn)>;

// The contents the root shows for the dialog slot's cases and for the moderator prompts. A subsystem
// registers its dialogs at start, as it registers its storyboards; registering a case again replaces
// its presenter. A case without a presenter shows nothing and is logged. Main thread only.
class InMeetingDialogPresenters final {
public:
    static void registerDialog(InMeetingDialog dialog, InMeetingDialogPresenter presenter);
    static void registerModEscalationDialog(ModEscalationUIState state, InMeetingDialogPresenter presenter);
    static const InMeetingDialogPresenter* presenterFor(InMeetingDialog dialog);
    static const InMeetingDialogPresenter* presenterFor(ModEscalationUIState state);

    // A presenter for a content made by `make` (a new one each time).
    template <DialogContent Content>
    static InMeetingDialogPresenter presenting(std::function<std::shared_ptr<Content>()> make)
    {
        return [make = std::move(make)](
                   kit::ViewController& presenter, const std::shared_ptr<basecore::Container>& container,
                   const std::shared_ptr<kit::View>& above,
                   const std::shared_ptr<kit::View>& centerIn) -> std::shared_ptr<kit::ViewController> {
            auto content = make();
            if constexpr (std::derived_from<Content, ContainerAware>)
                content->setContainer(container);
            return presentDialog(presenter, content, above, centerIn);
        };
    }
};

} // namespace app
