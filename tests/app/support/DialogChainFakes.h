/*
 * Answers each question of the dialog chain from one shared property that holds false. A test
 * derives from the class and overrides just the getters whose dialogs it wants; for example, a
 * subclass that returns its own true flag from `showWelcomeDialog` still reports false for the
 * loading spinner and the rest.
 */
#pragma once

#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace apptest {

// The out-of-meeting dialog chain with every flag false; a test's chain overrides the flags it sets.
class QuietDialogChain : public app::OutOfMeetingDialogUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> showWelcomeDialog() const override { return _quiet; }
    std::shared_ptr<const talvo::Property<bool>> showLoadingSpinnerDialog() const override { return _quiet; }
    std::shared_ptr<const talvo::Property<bool>> showAudioSelectionPreferenceDialog() const override
    {
        return _quiet;
    }
    std::shared_ptr<const talvo::Property<bool>> showMicPermissionsFTUE() const override { return _quiet; }
    std::shared_ptr<const talvo::Property<bool>> showCameraPermissionsFTUE() const override { return _quiet; }
    std::shared_ptr<const talvo::Property<bool>>
    showPreMeetingEnterpriseAudioPreferenceAppliedDialog() const override
    {
        return _quiet;
    }
    std::shared_ptr<const talvo::Property<bool>>
    showPostMeetingEnterpriseAudioPreferenceAppliedDialog() const override
    {
        return _quiet;
    }
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return _quiet; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return _quiet;
    }
    std::shared_ptr<const talvo::Property<bool>> readyToShowCalendarSelection() const override
    {
        return _quiet;
    }
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return _quiet; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return _quiet; }

private:
    // One object backs all the getters, so setting it to true would raise every dialog and both
    // blocking flags at once. It is private, and the getters return it as const, so a subclass has
    // to supply a property of its own.
    std::shared_ptr<talvo::StoredProperty<bool>> _quiet =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace apptest
