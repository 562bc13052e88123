/*
 * Declares the controller behind the share picker card, which is also the data source and delegate
 * of its own table. The view and model members are filled in while the view loads, so the
 * accessors for them give null before that. The one exception is the sound checkbox, made in the
 * constructor. Mouse and button handlers pass the user's actions to the model, and the updater
 * member carries changes back to the views.
 */
#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/tables/TableView.h"

#include <memory>

namespace foundation {
// The types declared ahead here and below appear only behind shared pointers or references. The
// base classes and the updater, a member by value, need their full headers.
class NotificationObserver;
}
namespace kit {
class Control;
class LayoutConstraint;
class ScrollView;
class TextField;
class TrackingArea;
} // namespace kit

namespace app {

class AppSharingViewModel;
class DialogViewController;
class CheckboxButton;
class FTUEButton;
class ScreenShareButton;
class SimpleButton;

// The share picker card: the screen section with its title and share button, the list of programs
// with their windows (faded at the bottom while more rows follow), the "Share computer sound" row and
// the Esc hint. It builds its model from the container it is given before its view loads.
class AppSharingViewController final : public ContainerPassingViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate {
public:
    // The constraints, the table column, the cells and the gradient layer are all built to this
    // width, so the card is not meant to be resized.
    static constexpr kit::CGFloat cardWidth = 460;
    // Stored in the tracking area's user info and compared in isOwnTrackingTag.
    static constexpr int shareScreenButtonTag = 2;

    AppSharingViewController();
    ~AppSharingViewController() override;

    void loadView() override;
    // Needs the container to be set already and ends the program otherwise.
    void containerSetAndViewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

    const std::shared_ptr<AppSharingViewModel>& model() const { return _model; }
    const std::shared_ptr<ScreenShareButton>& shareScreenButton() const { return _shareScreenButton; }
    const std::shared_ptr<CheckboxButton>& shareAudioCheckboxButton() const
    {
        return _shareAudioCheckboxButton;
    }
    const std::shared_ptr<kit::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<kit::View>& appShareContainer() const { return _appShareContainer; }
    const std::shared_ptr<kit::View>& whiteGradientView() const { return _whiteGradientView; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return _scrollView; }
    // The computer-sound hints: the first-time one until it has been seen, then the static one.
    const std::shared_ptr<FTUEButton>& shareComputerAudioFTUEButton() const
    {
        return _shareComputerAudioFTUEButton;
    }
    const std::shared_ptr<SimpleButton>& shareComputerAudioStaticTooltip() const
    {
        return _shareComputerAudioStaticTooltip;
    }
    const std::shared_ptr<kit::TextField>& shareScreenTitleLabel() const { return _shareScreenTitleLabel; }
    // This and the next give the height the row is set to: 0 when collapsed or before the views
    // exist.
    kit::CGFloat shareComputerAudioViewHeight() const;
    kit::CGFloat pressEscLabelHeight() const;

    int numberOfRows(kit::TableView& tableView) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;

    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void scrollWheel(const kit::Event& event) override;

    void startScreenShare(kit::Control& sender);
    void onCheckboxClick(kit::Control& sender);
    // This check looks at the height of the list, the next one also at how far it is scrolled.
    // Both set the same hidden flag, so the later call decides.
    void checkScrollViewisAtTallest();
    void checkScrollViewisAtBottom();

private:
    void setupUI();
    void addStaticTooltip();
    void addFTUETooltip();
    void addTooltipConstraints(const std::shared_ptr<kit::View>& hint);
    void updateShareComputerAudioVisibility();
    void updateEscTextVisibility();
    void updateDialog();
    void dismissDialog();
    bool isOwnTrackingTag(const kit::Event& event) const;

    std::shared_ptr<AppSharingViewModel> _model;
    std::shared_ptr<kit::View> _shareScreenTitleView;
    std::shared_ptr<kit::TextField> _shareScreenTitleLabel;
    std::shared_ptr<kit::View> _shareScreenButtonView;
    std::shared_ptr<kit::View> _shareAppTitleView;
    std::shared_ptr<kit::View> _appShareContainer;
    std::shared_ptr<kit::ScrollView> _scrollView;
    std::shared_ptr<kit::TableView> _tableView;
    std::shared_ptr<kit::View> _pressEscTitleView;
    std::shared_ptr<kit::TextField> _pressEscLabel;
    // Kept, like the one for the sound row below, so that its constant can be changed after
    // activation.
    std::shared_ptr<kit::LayoutConstraint> _pressEscLabelHeightConstraint;
    std::shared_ptr<kit::View> _whiteGradientView;
    std::shared_ptr<kit::View> _shareComputerAudioView;
    std::shared_ptr<SimpleButton> _shareComputerAudioStaticTooltip;
    std::shared_ptr<FTUEButton> _shareComputerAudioFTUEButton;
    // The two registrations on the list's clip view, one for size changes and one for scrolling.
    std::shared_ptr<foundation::NotificationObserver> _clipFrameObserver;
    std::shared_ptr<foundation::NotificationObserver> _clipBoundsObserver;
    std::shared_ptr<CheckboxButton> _shareAudioCheckboxButton;
    std::shared_ptr<ScreenShareButton> _shareScreenButton;
    std::shared_ptr<kit::LayoutConstraint> _shareComputerAudioViewHeightConstraint;
    std::shared_ptr<kit::TrackingArea> _buttonTrackingArea;
    // Set while an audio dialog is presented and null otherwise. updateDialog reads it to avoid
    // presenting two at once.
    std::shared_ptr<DialogViewController> _dialogViewController;

public:
    const std::shared_ptr<DialogViewController>& dialogViewController() const
    {
        return _dialogViewController;
    }
    // Declared last and therefore destroyed first, before the model and views that its callbacks
    // reach through a plain this. New members belong above it.
    talvo::TalvoUpdater _updater;
};

} // namespace app
