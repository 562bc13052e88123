#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/tables/TableView.h"
#include "platform/kit/views/TabView.h"

#include <memory>
#include <vector>

namespace kit {
class Button;
class LayoutConstraint;
class SegmentedControl;
class TextField;
} // namespace kit

namespace app {

class DevicePreferencesViewModel;

// The Devices tab: pages for cameras, microphones and speakers over one table of the page's priority
// list, most preferred first, connected devices in bold and the device in use marked. A row is dragged
// between rows to reorder the list, and the remove button drops the clicked row's device from it. On the
// microphone and speaker pages a switch links the two. Main thread only.
class DevicePreferencesViewController final : public kit::ViewController,
                                              public kit::TabViewDelegate,
                                              public kit::TableViewDataSource,
                                              public kit::TableViewDelegate {
public:
    static foundation::PasteboardType dragDropType() { return {"com.corvananet.Zelk-ManageDevices"}; }

    DevicePreferencesViewController();
    explicit DevicePreferencesViewController(std::shared_ptr<DevicePreferencesViewModel> model);
    ~DevicePreferencesViewController() override;

    const std::shared_ptr<DevicePreferencesViewModel>& model() const { return _model; }

    void loadView() override;
    void viewDidLoad() override;

    void tabViewDidSelect(kit::TabView& tabView, kit::TabViewItem& item) override;
    int numberOfRows(kit::TableView& tableView) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    bool shouldSelectRow(kit::TableView& tableView, int row) override;
    void selectionDidChange(kit::TableView& tableView) override;
    bool writeRows(kit::TableView& tableView, const foundation::IndexSet& rows,
                   foundation::Pasteboard& pasteboard) override;
    unsigned validateDrop(kit::TableView& tableView, kit::DraggingInfo& info, int row,
                          kit::TableViewDropOperation operation) override;
    bool acceptDrop(kit::TableView& tableView, kit::DraggingInfo& info, int row,
                    kit::TableViewDropOperation operation) override;

    void removeDevice();
    void linkSpeakerAndMic();

    std::shared_ptr<kit::TabView> tabView;
    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::SegmentedControl> removeButton;
    std::shared_ptr<kit::View> showMicAndSpeakerLinkView;
    std::shared_ptr<kit::Button> linkButton;
    std::shared_ptr<kit::TextField> linkDisclaimer;
    std::shared_ptr<kit::LayoutConstraint> linkButtonHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> linkButtonTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> linkDisclaimerViewTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> linkDisclaimerViewBottomConstraint;
    std::shared_ptr<kit::LayoutConstraint> tabViewBottomConstraint;
    std::shared_ptr<kit::LayoutConstraint> micAndSpeakerViewHeightConstraint;

private:
    void shouldShowLinkMicAndSpeakerView(bool show);
    void showPageContent();

    std::shared_ptr<DevicePreferencesViewModel> _model;
    talvo::TalvoUpdater _updater;
    std::shared_ptr<kit::View> _pageContent;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _pageConstraints;
    bool _newRowSelected = false;
};

} // namespace app
