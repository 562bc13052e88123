/*
 * Shows the camera, microphone and speaker lists in three tabs that share a single table, which
 * moves into whichever page is selected. Choosing a tab sets the model's device type, and the
 * table reads its rows from the model's currentDevices and reloads when that changes. Selecting,
 * dragging and removing rows are passed to the model, which owns the order and the selected
 * device. Below the tabs is a section for linking microphone and speaker, which folds to nothing
 * when the model says so. loadView must run before viewDidLoad, which attaches the delegates and
 * the bindings.
 */
#include "app/preferences/Preferences/DevicePreferencesViewController.h"

#include "app/preferences/Preferences/DevicePreferencesViewModel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

using clientcore::DeviceType;

namespace {
// Only the starting size of the root view; constraints place what is inside it.
constexpr kit::CGFloat kWidth = 560;
constexpr kit::CGFloat kHeight = 362;
constexpr kit::CGFloat kRemoveButtonHeight = 22;
// Must be the same in registerView and makeView, or viewFor gets no cell.
constexpr const char* kNameCell = "NameCell";
} // namespace

DevicePreferencesViewController::DevicePreferencesViewController()
    : DevicePreferencesViewController(std::make_shared<DevicePreferencesViewModel>())
{
}

DevicePreferencesViewController::DevicePreferencesViewController(
    std::shared_ptr<DevicePreferencesViewModel> model)
    : _model(std::move(model))
{
    // A static local is initialised once, on the first construction, even with several threads.
    // The cast below just keeps the unused variable from raising a warning.
    static const bool reflected =
        foundation::reflectClass("DevicePreferencesViewController",
                                 foundation::StoredProperties<DevicePreferencesViewController>().add(
                                     "model", &DevicePreferencesViewController::_model));
    (void)reflected;
}

// The table and the tab view are shared and can outlive the controller, but they were given a
// plain this. The pointers are cleared so that no callback reaches a destroyed object. Both views
// are null if loadView never ran, hence the tests.
DevicePreferencesViewController::~DevicePreferencesViewController()
{
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
    if (tabView)
        tabView->setDelegate(nullptr);
}

void DevicePreferencesViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, kHeight}});
    root->setAccessibilityIdentifier("Device Preferences");

    tabView = std::make_shared<kit::TabView>();
    // The identifiers are compared in tabViewDidSelect and must match the strings there; only the
    // labels are localized. The pages start out empty.
    for (auto [identifier, label] : {std::pair{"camera", "Camera"}, std::pair{"microphone", "Microphone"},
                                     std::pair{"speaker", "Speaker"}}) {
        auto item = std::make_shared<kit::TabViewItem>(identifier);
        item->setLabel(foundation::localized(label, "Devices prefs page"));
        item->setView(std::make_shared<kit::View>());
        tabView->addTabViewItem(item);
    }

    // The one table and its remove button, shown inside the selected page.
    _pageContent = std::make_shared<kit::View>();
    // The width here is provisional: the table becomes the scroll view's document, and its mask
    // lets the width follow.
    tableView = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {400, 0}});
    tableView->setAutoresizingMask(kit::viewWidthSizable);
    auto column = std::make_shared<kit::TableColumn>("name", 480);
    tableView->addTableColumn(column);
    tableView->setRowHeight(24);
    // writeRows and the remove button both work on one selected row.
    tableView->setAllowsMultipleSelection(false);
    tableView->setBackgroundColor(kit::Color::white());
    tableView->setAccessibilityIdentifier("Device Priority Table");
    // The factory makes a cell when makeView asks for one. The field is inset by 8 points at each
    // side (480 - 16 = 464) and by 3 above and below (24 - 6 = 18).
    tableView->registerView(kNameCell, [] {
        auto cell = std::make_shared<kit::TableCellView>(kit::Rect{{0, 0}, {480, 24}});
        auto field = kit::TextField::labelWithString(std::string());
        field->setFrame({{8, 3}, {464, 18}});
        field->setAutoresizingMask(kit::viewWidthSizable);
        field->setTextColor(Colors::fiftyShadesDarker());
        cell->addSubview(field);
        // Besides being a subview, the field is registered as the cell's text field, which is how
        // viewFor finds it.
        cell->setTextField(field);
        return cell;
    });
    auto scroll = std::make_shared<kit::ScrollView>();
    scroll->setDocumentView(tableView);
    scroll->setHasVerticalScroller(true);
    // Views placed by constraints need this off, or their frames would be turned into constraints
    // that compete with the ones below.
    scroll->setTranslatesAutoresizingMaskIntoConstraints(false);
    _pageContent->addSubview(scroll);
    // The controller owns the controls and they own their handlers, so the handlers hold it weakly
    // to avoid a cycle.
    std::weak_ptr<DevicePreferencesViewController> weakSelf =
        std::static_pointer_cast<DevicePreferencesViewController>(shared_from_this());
    // Momentary tracking makes the single segment act as a push button that doesn't stay selected.
    removeButton = kit::SegmentedControl::withLabels({"\u2212"}, kit::SegmentSwitchTracking::momentary,
                                                     [weakSelf](kit::Control&) {
                                                         if (auto self = weakSelf.lock())
                                                             self->removeDevice();
                                                     });
    removeButton->setAccessibilityIdentifier("Remove Device Button");
    removeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _pageContent->addSubview(removeButton);
    _pageContent->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The scroll view's lower edge is fixed only through the button: 22 points of button and a gap
    // of 6 are taken off the content's height, and the list gets the rest. Content 200 high leaves
    // 172 for the list.
    kit::LayoutConstraint::activate({
        scroll->topAnchor().constraint(_pageContent->topAnchor()),
        scroll->leadingAnchor().constraint(_pageContent->leadingAnchor()),
        scroll->trailingAnchor().constraint(_pageContent->trailingAnchor()),
        removeButton->topAnchor().constraint(scroll->bottomAnchor(), 6),
        removeButton->leadingAnchor().constraint(_pageContent->leadingAnchor()),
        removeButton->widthAnchor().constraint(32),
        removeButton->heightAnchor().constraint(kRemoveButtonHeight),
        removeButton->bottomAnchor().constraint(_pageContent->bottomAnchor()),
    });

    showMicAndSpeakerLinkView = std::make_shared<kit::View>();
    linkButton = kit::Button::checkbox(
        foundation::localized("Use the same device for microphone and speaker", "Devices prefs link switch"),
        [weakSelf](kit::Control&) {
            if (auto self = weakSelf.lock())
                self->linkSpeakerAndMic();
        });
    linkButton->setAccessibilityIdentifier("Link Microphone And Speaker Button");
    linkDisclaimer = kit::TextField::wrappingLabelWithString(foundation::localized(
        "When you choose a microphone, its speaker is chosen with it, and the other way "
        "round.",
        "Devices prefs link disclaimer"));
    linkDisclaimer->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    linkDisclaimer->setTextColor(Colors::fiftyShadesDarker());
    // The vector's type is spelled out because the two controls have different classes and need a
    // common base pointer.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{linkButton, linkDisclaimer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        showMicAndSpeakerLinkView->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{tabView, showMicAndSpeakerLinkView}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // These five constraints are kept in members because shouldShowLinkMicAndSpeakerView rewrites
    // their constants to fold and unfold the section.
    linkButtonTopConstraint = linkButton->topAnchor().constraint(showMicAndSpeakerLinkView->topAnchor(), 12);
    linkButtonHeightConstraint = linkButton->heightAnchor().constraint(16);
    linkDisclaimerViewTopConstraint = linkDisclaimer->topAnchor().constraint(linkButton->bottomAnchor(), 4);
    linkDisclaimerViewBottomConstraint =
        showMicAndSpeakerLinkView->bottomAnchor().constraint(linkDisclaimer->bottomAnchor(), 12);
    tabViewBottomConstraint = showMicAndSpeakerLinkView->topAnchor().constraint(tabView->bottomAnchor(), 0);
    // Trailing and bottom insets are negative, as they are measured from the parent's far edge
    // inwards. The check box may be narrower than the section but not wider.
    kit::LayoutConstraint::activate({
        tabView->topAnchor().constraint(root->topAnchor(), 20),
        tabView->leadingAnchor().constraint(root->leadingAnchor(), 24),
        tabView->trailingAnchor().constraint(root->trailingAnchor(), -24),
        tabViewBottomConstraint,
        showMicAndSpeakerLinkView->leadingAnchor().constraint(tabView->leadingAnchor()),
        showMicAndSpeakerLinkView->trailingAnchor().constraint(tabView->trailingAnchor()),
        showMicAndSpeakerLinkView->bottomAnchor().constraint(root->bottomAnchor(), -8),
        linkButtonTopConstraint,
        linkButtonHeightConstraint,
        linkButton->leadingAnchor().constraint(showMicAndSpeakerLinkView->leadingAnchor(), 4),
        linkButton->trailingAnchor().constraintLessThanOrEqual(showMicAndSpeakerLinkView->trailingAnchor()),
        linkDisclaimerViewTopConstraint,
        linkDisclaimerViewBottomConstraint,
        linkDisclaimer->leadingAnchor().constraint(linkButton->leadingAnchor(), 22),
        linkDisclaimer->trailingAnchor().constraint(showMicAndSpeakerLinkView->trailingAnchor()),
    });
    setView(root);
}

void DevicePreferencesViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The delegate is attached after loadView has added the tabs, so a selection made while adding
    // them doesn't reach tabViewDidSelect. That is why showPageContent is called directly for the
    // first page.
    tabView->setDelegate(this);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
    // Without this type registered the table would not be offered the drags that writeRows starts.
    tableView->registerForDraggedTypes({dragDropType()});
    showPageContent();
    auto rows = _model->currentDevices();
    // The property only triggers the reload; numberOfRows and viewFor then read the list afresh.
    _updater.keepUpToDate({rows}, [this] { tableView->reloadData(); });
    auto showLink = _model->showMicAndSpeakerLinkButton();
    _updater.keepUpToDate({showLink},
                          [this, showLink] { shouldShowLinkMicAndSpeakerView(showLink->value()); });
    auto linked = _model->linkSpeakerAndMicButtonStateIsOn();
    // The check box shows the model's answer, so its state is corrected if the model settles on
    // something other than what was clicked.
    _updater.keepUpToDate({linked}, [this, linked] {
        linkButton->setState(linked->value() ? kit::ControlStateValue::on : kit::ControlStateValue::off);
    });
}

// Moves the shared content into the selected page. With no selected item or no page view it
// returns early and the content stays where it is.
void DevicePreferencesViewController::showPageContent()
{
    auto item = tabView->selectedTabViewItem();
    if (!item || !item->view())
        return;
    auto page = item->view();
    // The old constraints refer to the previous page, so they go before the content leaves it. The
    // new ones can be activated only once the content is inside the new page.
    kit::LayoutConstraint::deactivate(_pageConstraints);
    _pageContent->removeFromSuperview();
    page->addSubview(_pageContent);
    _pageConstraints = {
        _pageContent->topAnchor().constraint(page->topAnchor(), 12),
        _pageContent->leadingAnchor().constraint(page->leadingAnchor(), 12),
        _pageContent->trailingAnchor().constraint(page->trailingAnchor(), -12),
        _pageContent->bottomAnchor().constraint(page->bottomAnchor(), -12),
    };
    kit::LayoutConstraint::activate(_pageConstraints);
}

void DevicePreferencesViewController::tabViewDidSelect(kit::TabView&, kit::TabViewItem& item)
{
    const auto& identifier = item.identifier();
    // An item without an identifier changes nothing, not even the selection. An unknown one is
    // logged, but still clears the selected device and moves the content.
    if (identifier.empty())
        return;
    if (identifier == "camera")
        _model->selectCurrentDeviceType(DeviceType::camera);
    else if (identifier == "microphone")
        _model->selectCurrentDeviceType(DeviceType::microphone);
    else if (identifier == "speaker")
        _model->selectCurrentDeviceType(DeviceType::speaker);
    else
        LOG_WARNING("Error: there is no identifier \"{}\" associated with a device type", identifier);
    // A row number is only meaningful for the list it came from, so the selected device is dropped
    // when the type changes.
    _model->selectRow(std::nullopt);
    if (tableView)
        showPageContent();
}

int DevicePreferencesViewController::numberOfRows(kit::TableView&)
{
    return static_cast<int>(_model->currentDevices()->value().size());
}

std::shared_ptr<kit::View> DevicePreferencesViewController::viewFor(kit::TableView& table, kit::TableColumn*,
                                                                    int row)
{
    auto cell = std::dynamic_pointer_cast<kit::TableCellView>(table.makeView(kNameCell, this));
    const auto& rows = _model->currentDevices()->value();
    // The row is checked against the current list, which may have become shorter since the table
    // last asked for the count.
    if (!cell || row < 0 || row >= static_cast<int>(rows.size()))
        return nullptr;
    const auto& wrapper = rows[static_cast<std::size_t>(row)];
    // A cell can be reused for another device, so text, font and tooltip are all set each time.
    if (const auto& field = cell->textField()) {
        field->setStringValue(wrapper.displayName());
        field->setFont(wrapper.displayNameFont());
    }
    cell->setToolTip(wrapper.displayNameTooltip());
    return cell;
}

// Does more than answer: it tells the model which row was chosen and marks the coming change as
// the user's. For a click on row 2 the model gets row 2, the flag is set, and selectionDidChange
// then leaves that choice alone.
bool DevicePreferencesViewController::shouldSelectRow(kit::TableView&, int row)
{
    _model->selectRow(row);
    _newRowSelected = true;
    return true;
}

void DevicePreferencesViewController::selectionDidChange(kit::TableView&)
{
    // Only a row the user clicked keeps a selected device; a selection the program made clears it.
    if (!_newRowSelected)
        _model->selectRow(std::nullopt);
    // The mark covers one change only, so the next one counts as the program's unless
    // shouldSelectRow sets it again.
    _newRowSelected = false;
}

bool DevicePreferencesViewController::writeRows(kit::TableView& table, const foundation::IndexSet& rows,
                                                foundation::Pasteboard& pasteboard)
{
    // One row moves at a time: the table selects one row, and the drag carries that one.
    auto item = foundation::PasteboardItem::create();
    // The drag carries row numbers, not devices. They are archived under the type that acceptDrop
    // reads back.
    item->setData(foundation::KeyedArchiver::archivedData(rows), dragDropType());
    pasteboard.writeObjects({item});
    // Replaces the selection instead of adding to it. Being made by the program, the change also
    // clears the model's selected device in selectionDidChange.
    table.selectRowIndexes(rows, false);
    return true;
}

unsigned DevicePreferencesViewController::validateDrop(kit::TableView& table, kit::DraggingInfo& info, int,
                                                       kit::TableViewDropOperation operation)
{
    // Row numbers from elsewhere would mean nothing here, so only drags begun in this table count.
    // The drop must also fall between rows, since a device can't be dropped onto another.
    const bool ours = info.draggingSource() == &table;
    return ours && operation == kit::TableViewDropOperation::above ? kit::dragOperationMove
                                                                   : kit::dragOperationNone;
}

// Here row is the gap dropped into, counted before anything moves. Missing or unreadable data
// returns false before the model is touched.
bool DevicePreferencesViewController::acceptDrop(kit::TableView& table, kit::DraggingInfo& info, int row,
                                                 kit::TableViewDropOperation)
{
    info.setAnimatesToDestination(true);
    auto items = info.draggingPasteboard()->pasteboardItems();
    if (items.empty())
        return false;
    // Only the first item is read, as writeRows puts just one on the pasteboard.
    auto data = items.front()->data(dragDropType());
    if (!data)
        return false;
    auto rows = foundation::KeyedUnarchiver::unarchivedIndexSet(*data);
    if (!rows) {
        LOG_WARNING("A device drop without rows was refused");
        return false;
    }
    _model->reorderDeviceLists(rows.value(), row);
    // Dragged rows that stood above the gap leave it, which shifts the target up by their number.
    // Row 1 dropped at gap 4 gives above = 1 and first = 3; row 3 dropped at gap 1 gives above = 0
    // and first = 1. Dropping row 1 at gap 1 or 2 gives 1 both times, so it stays put.
    int above = 0;
    for (int dragged : rows.value())
        if (dragged < row)
            ++above;
    const int first = row - above;
    // Selects the moved row at its new place, replacing the old selection. Like the selection in
    // writeRows, this is the program's and doesn't choose a device in the model.
    table.selectRowIndexes(foundation::IndexSet::range(first, first + static_cast<int>(rows.value().count())),
                           false);
    return true;
}

void DevicePreferencesViewController::removeDevice()
{
    // No row is passed: the model removes the device it last got through selectRow, and the table
    // follows when currentDevices changes.
    _model->removeSelectedDevice();
}

void DevicePreferencesViewController::linkSpeakerAndMic()
{
    // The new state of the check box isn't passed on either; it comes back through
    // linkSpeakerAndMicButtonStateIsOn.
    _model->linkMicrophoneAndSpeaker();
}

// Folds or unfolds the link section by changing constants, so the tab view above takes up the
// freed height. Relies on the constraints made in loadView.
void DevicePreferencesViewController::shouldShowLinkMicAndSpeakerView(bool show)
{
    // The previous height rule must be off before the next one is activated, since a height of 0
    // and one of at least 74 can't both hold. There is none on the first call.
    if (micAndSpeakerViewHeightConstraint)
        micAndSpeakerViewHeightConstraint->setActive(false);
    linkButtonTopConstraint->setConstant(show ? 12 : 0);
    linkDisclaimerViewTopConstraint->setConstant(show ? 4 : 0);
    linkDisclaimerViewBottomConstraint->setConstant(show ? 12 : 0);
    linkButtonHeightConstraint->setConstant(show ? 16 : 0);
    // When folded, the section has no height and sits 8 points above the root's lower edge, so
    // this gap of 20 ends the tab view 28 points above it. In a root 362 high the tab view is then
    // 362 - 20 - 28 = 314 high, against at most 260 when the section is shown.
    tabViewBottomConstraint->setConstant(show ? 0 : 20);
    // At the minimum of 74 the gaps and the check box use 12 + 16 + 4 + 12 = 44, leaving 30 for
    // the disclaimer. Longer text can make the section grow.
    micAndSpeakerViewHeightConstraint =
        show ? showMicAndSpeakerLinkView->heightAnchor().constraintGreaterThanOrEqual(74)
             : showMicAndSpeakerLinkView->heightAnchor().constraint(0);
    micAndSpeakerViewHeightConstraint->setActive(true);
    // Zero constants don't stop the controls from being drawn, so they are hidden as well.
    linkButton->setHidden(!show);
    linkDisclaimer->setHidden(!show);
}

} // namespace app
