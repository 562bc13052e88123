#pragma once

#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

class LoadingSpinnerUIManagerProtocol;
class OutOfMeetingDialogUIManagerProtocol;

// The head view's two decisions: whether the loading spinner turns (the spinner manager's) and whether
// the blocker shows (the out-of-meeting dialog manager's `blockingUsableUI`, also readable by the
// interface file's binding). Main thread only.
class HeadViewModel final {
public:
    // The spinner manager is required. Without a dialog manager (its subsystem is not in this build)
    // the blocker never shows.
    HeadViewModel(std::shared_ptr<LoadingSpinnerUIManagerProtocol> loadingSpinnerUIManager,
                  std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager);
    // From the app-scope container of the application's delegate.
    static std::shared_ptr<HeadViewModel> fromAppContainer();

    std::shared_ptr<const talvo::Property<bool>> runLoadingSpinner() const { return _runLoadingSpinner; }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& blockerViewIsVisible() const
    {
        return _blockerViewIsVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> blockerVisibility() const { return _blockerVisibility; }

private:
    std::shared_ptr<LoadingSpinnerUIManagerProtocol> _loadingSpinnerUIManager;
    std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> _outOfMeetingDialogUIManager;
    std::shared_ptr<const talvo::Property<bool>> _runLoadingSpinner;
    std::shared_ptr<talvo::KvoCompatibleProperty> _blockerViewIsVisible;
    std::shared_ptr<const talvo::Property<bool>> _blockerVisibility;
};

} // namespace app
