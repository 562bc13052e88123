#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace common {
class UpcomingMeetingManagerProtocol;
}
namespace kit {
class TextField;
}

namespace app {

class CalendarAuthUIManagerProtocol;
class SpinnerAnimation;

// While the meetings of a newly connected calendar are fetched: whether the panel shows, and whether
// the fetch has been slow (from the manager's slow-update event until its loading ends).
class FetchingMeetingsDialogViewModel final {
public:
    FetchingMeetingsDialogViewModel(
        std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager,
        std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager);
    explicit FetchingMeetingsDialogViewModel(basecore::Container& container);

    std::shared_ptr<const talvo::Property<bool>> dialogIsVisible() const { return _dialogIsVisible; }
    std::shared_ptr<const talvo::Property<bool>> slowMeetingLoadingThresholdExceededMessageIsVisible() const
    {
        return _slow;
    }

private:
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> _upcoming;
    std::shared_ptr<const talvo::Property<bool>> _dialogIsVisible;
    std::shared_ptr<talvo::StoredProperty<bool>> _slow = std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

// The "fetching your meetings" panel. Its spinner runs exactly while the panel is shown: the panel is
// only hidden and shown again, never removed, so the spinner follows the model's `dialogIsVisible`
// rather than the view's appearance.
class FetchingMeetingsDialogViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "FetchingMeetingsDialogViewController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<FetchingMeetingsDialogViewModel>& model() const { return _model; }
    std::shared_ptr<SpinnerAnimation> loadingSpinner;
    std::shared_ptr<kit::TextField> slowMessage;

private:
    std::shared_ptr<FetchingMeetingsDialogViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
