#pragma once

#include "app/sidepanel/Apps/AppPanelViewController.h"
#include "app/ui/controls/DualButtonDialogViewController.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/tables/TableView.h"

#include <any>
#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class ClickGestureRecognizer;
class ScrollView;
class StackView;
class TextField;
} // namespace kit

namespace app {

class AppPanelContainerViewModel;
class BreakoutSessionDebugViewModel;
class DeleteHighlightDialogViewModel;
class HighlightEntry;
class HighlightsViewModel;
class SimpleButton;
class StopSmartMeetingDialogViewModel;
class SwitchingViewController;
class QVXTextView;

// The apps tab: the app list, the highlights or the breakout-session debug panel, as the apps tab's
// manager says, with a crossfade between them. Each screen is made on its first showing and kept.
class AppPanelContainerViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "AppPanelContainerViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    // The embed segue's part; the shown screen follows the manager once the model exists too.
    void embedSwitchingViewController(const std::shared_ptr<SwitchingViewController>& switching);
    const std::shared_ptr<SwitchingViewController>& switchingViewController() const { return _switching; }

private:
    void updateChildView();

    std::shared_ptr<AppPanelContainerViewModel> _model;
    std::shared_ptr<SwitchingViewController> _switching;
    talvo::TalvoUpdater _updater;
};

// One highlight row: author and time, the note or its editor, and the edit and delete buttons the
// user may use. A reusable cell of the highlights table: it shows the entry that is its object value,
// and drops that entry's bindings when it is reused.
class HighlightCellView final : public kit::TableCellView {
public:
    static constexpr std::string_view identifier = "highlightCell";
    static constexpr kit::CGFloat kHeight = 137;
    static std::shared_ptr<HighlightCellView> create();
    HighlightCellView();

    void setObjectValue(std::any value) override;
    void prepareForReuse() override;

    const std::shared_ptr<HighlightEntry>& entry() const { return _entry; }
    const std::shared_ptr<SimpleButton>& editButton() const { return _edit; }
    const std::shared_ptr<SimpleButton>& deleteButton() const { return _delete; }
    const std::shared_ptr<SimpleButton>& saveButton() const { return _save; }
    const std::shared_ptr<SimpleButton>& cancelButton() const { return _cancel; }
    const std::shared_ptr<kit::TextField>& nameLabel() const { return _name; }
    const std::shared_ptr<kit::TextField>& noteLabel() const { return _note; }
    const std::shared_ptr<kit::TextField>& noteEditor() const { return _editor; }

private:
    void build();
    void configure();

    std::shared_ptr<HighlightEntry> _entry;
    std::shared_ptr<kit::TextField> _name;
    std::shared_ptr<kit::TextField> _time;
    std::shared_ptr<kit::TextField> _note;
    std::shared_ptr<kit::TextField> _editor;
    std::shared_ptr<SimpleButton> _edit;
    std::shared_ptr<SimpleButton> _delete;
    std::shared_ptr<SimpleButton> _save;
    std::shared_ptr<SimpleButton> _cancel;
    talvo::TalvoUpdater _updater;
};

// The highlights of the smart meeting in a scrolling table, under a header that goes back (its
// chevron or its title), with add and start/stop.
class HighlightsViewController final : public ContainerPassingViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate {
public:
    static constexpr std::string_view StoryboardName = "HighlightsViewController";
    static void registerStoryboard();
    ~HighlightsViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    int numberOfRows(kit::TableView& tableView) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;

    const std::shared_ptr<HighlightsViewModel>& model() const { return _model; }
    // The rows that have cells now (those in view), top to bottom.
    std::vector<std::shared_ptr<HighlightCellView>> rows() const;
    const std::shared_ptr<SimpleButton>& backButton() const { return _back; }
    const std::shared_ptr<kit::TextField>& titleLabel() const { return _title; }
    const std::shared_ptr<SimpleButton>& addButton() const { return _add; }
    const std::shared_ptr<SimpleButton>& startStopButton() const { return _startStop; }
    const std::shared_ptr<kit::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return _scrollView; }

private:
    void backButtonClicked();

    std::shared_ptr<HighlightsViewModel> _model;
    std::shared_ptr<SimpleButton> _back;
    std::shared_ptr<kit::TextField> _title;
    std::shared_ptr<kit::ClickGestureRecognizer> _titleClick;
    std::shared_ptr<SimpleButton> _add;
    std::shared_ptr<SimpleButton> _startStop;
    std::shared_ptr<kit::ScrollView> _scrollView;
    std::shared_ptr<kit::TableView> _tableView;
    talvo::TalvoUpdater _updater;
};

// The breakout-session debug panel: state, rooms and debug text, and one button per step.
class BreakoutSessionDebugViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "BreakoutSessionDebugViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<kit::TextField>& stateLabel() const { return _stateLabel; }
    const std::shared_ptr<kit::TextField>& currentRoomList() const { return _roomList; }
    const std::shared_ptr<kit::TextField>& debugLabel() const { return _debugLabel; }
    // Authenticate, initialise, refresh, start, end.
    const std::vector<std::shared_ptr<SimpleButton>>& stepButtons() const { return _steps; }

private:
    std::shared_ptr<BreakoutSessionDebugViewModel> _model;
    std::shared_ptr<kit::TextField> _stateLabel;
    std::shared_ptr<kit::TextField> _roomList;
    std::shared_ptr<kit::TextField> _debugLabel;
    std::vector<std::shared_ptr<SimpleButton>> _steps;
    talvo::TalvoUpdater _updater;
};

// "Are you sure you want to stop the smart meeting and recording?" with Cancel and Stop.
class StopSmartMeetingDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    void containerSetAndViewDidLoad() override;

private:
    std::shared_ptr<StopSmartMeetingDialogViewModel> _model;
};

// "Are you sure you want to delete this highlight?" with Cancel and Delete.
class DeleteHighlightDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    void containerSetAndViewDidLoad() override;

private:
    std::shared_ptr<DeleteHighlightDialogViewModel> _model;
};

} // namespace app
