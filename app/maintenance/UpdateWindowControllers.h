#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/controllers/WindowController.h"

#include <memory>

namespace basecore {
class Container;
}
namespace kit {
class Button;
class LayoutConstraint;
class ProgressIndicator;
class TextField;
class TextView;
class View;
} // namespace kit

namespace app {

class UpdateConfirmationWindowViewModel;
class UpdateStatusWindowViewModel;

// The window that offers an update with its release notes: install now, or not (for a required
// update: quit). The notes are HTML from the update feed, drawn by a read-only text view from the small
// subset `attributedReleaseNotes` knows; nothing in them is run, loaded or followed. Without notes the
// notes area is hidden and its height constraint 0.
//
// While the window shows it stays in front of the application's other windows: when it stops being
// the main window it makes itself key and main again.
//
// The main window's controller makes one each time the update manager asks for the user's answer and
// closes it when the question is over; it is never reused. Main thread only.
class UpdateConfirmationWindowController final : public kit::WindowController {
public:
    static constexpr const char* NibName = "UpdateConfirmationWindowController";

    // With the model from the application's container.
    UpdateConfirmationWindowController();
    explicit UpdateConfirmationWindowController(std::shared_ptr<UpdateConfirmationWindowViewModel> model);
    ~UpdateConfirmationWindowController() override;

    const std::shared_ptr<UpdateConfirmationWindowViewModel>& model() const { return _model; }

    // Actions of the two buttons.
    void installNow();
    void doNotInstall();

    void windowDidResignMain(kit::Window& window);

    // Outlets, connected by the nib.
    std::weak_ptr<kit::TextField> titleLabel;
    std::weak_ptr<kit::TextField> descriptionLabel;
    std::weak_ptr<kit::Button> installButton;
    std::weak_ptr<kit::Button> skipButton;
    std::weak_ptr<kit::View> releaseNotesContainer;
    std::weak_ptr<kit::TextView> releaseNotesTextView;
    std::weak_ptr<kit::LayoutConstraint> releaseNoteViewHeightConstraint;

private:
    static void registerNibIfNeeded();
    void displayReleaseNotes();

    std::shared_ptr<UpdateConfirmationWindowViewModel> _model;
    std::shared_ptr<kit::WindowDelegate> _windowDelegate;
    talvo::TalvoUpdater _updater;
};

// The small window with a spinning indicator shown while an update is looked for, downloaded or
// installed, titled "Updating Corvana". The main window's controller makes one each time the status is
// to be shown and closes it after; it is never reused. Main thread only.
class UpdateStatusWindowController final : public kit::WindowController {
public:
    static constexpr const char* NibName = "UpdateStatusWindowController";

    UpdateStatusWindowController();
    explicit UpdateStatusWindowController(std::shared_ptr<UpdateStatusWindowViewModel> model);
    ~UpdateStatusWindowController() override;

    const std::shared_ptr<UpdateStatusWindowViewModel>& model() const { return _model; }

    // The indicator is indeterminate and spins from the moment the nib is loaded.
    void awakeFromNib();

    std::weak_ptr<kit::ProgressIndicator> progressIndicator;
    std::weak_ptr<kit::TextField> titleLabel;
    std::weak_ptr<kit::TextField> statusLabel;

private:
    static void registerNibIfNeeded();

    std::shared_ptr<UpdateStatusWindowViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
