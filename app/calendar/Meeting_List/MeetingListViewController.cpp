/*
 * Builds the table of one meeting list in code, fills it from the model's rows and swaps it for an
 * empty-state view while the upcoming list has no meeting. After loadView and viewDidLoad have set
 * the views up, the table asks the data source and delegate methods for the count, height and view
 * of its rows. Those methods read the model's current rows at each call and keep no copy, so a
 * change of the rows only needs a reload. What concerns the Upcoming tab alone is done as the view
 * appears.
 */
#include "app/calendar/Meeting_List/MeetingListViewController.h"

#include "app/calendar/Meeting_List/MeetingListCellView.h"
#include "app/calendar/Meeting_List/MeetingListHeaderView.h"
#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {
constexpr kit::CGFloat kListWidth = 320;
} // namespace

// The nibs registered here are looked up by name in viewDidLoad, so this has to run before a
// list's view loads. A repeated call leaves the registered storyboard as it is.
void MeetingListViewController::registerStoryboard()
{
    MeetingListCellView::registerNib();
    MeetingListHeaderView::registerNib();
    NoUpcomingMeetingView::registerNib();
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<MeetingListViewController>();
                       }}}});
}

MeetingListViewController::~MeetingListViewController()
{
    // The table was given this controller as a raw pointer, so a table that outlives it must not
    // call back. There is no table if the view was never loaded.
    if (_table) {
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
}

void MeetingListViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kListWidth, 400}});
    _table = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {kListWidth, 0}});
    _table->setIntercellSpacing({0, 0});
    _table->addTableColumn(std::make_shared<kit::TableColumn>("meetings", kListWidth));
    scrollView = std::make_shared<kit::ScrollView>();
    scrollView->setDocumentView(_table);
    scrollView->setHasVerticalScroller(true);
    // Otherwise the autoresizing mask would become constraints of its own, which could conflict
    // with those from constrainTo.
    scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(scrollView);
    kit::LayoutConstraint::activate(constrainTo(scrollView, root));
    // The outlet is weak; `_table` is the controller's owning reference.
    tableView = _table;
    setView(root);
}

void MeetingListViewController::viewDidLoad()
{
    // A function-local static, so the reflection is registered once and not for each controller.
    static const bool reflected = foundation::reflectClass(
        "MeetingListViewController", foundation::StoredProperties<MeetingListViewController>().add(
                                         "model", &MeetingListViewController::model));
    (void)reflected;
    kit::ViewController::viewDidLoad();
    if (!model)
        foundation::fatalError("MeetingListViewController: the list was shown without a model");
    const auto table = tableView.lock();
    if (!table)
        foundation::fatalError("MeetingListViewController: the outlet tableView is not connected");
    table->setBackgroundColor(std::nullopt);
    table->setAccessibilityIdentifier("Meeting List");
    table->registerNib(kit::Nib::named(std::string(MeetingListHeaderView::NibName)),
                       std::string(MeetingListHeaderView::identifier));
    // Both branches register under the same identifier, so viewFor need not know how a cell is
    // made. The closure holds its own reference to the container.
    if (container) {
        table->registerView(std::string(MeetingListCellView::identifier),
                            [rows = container] { return MeetingListCellView::create(rows); });
    } else {
        table->registerNib(kit::Nib::named(std::string(MeetingListCellView::NibName)),
                           std::string(MeetingListCellView::identifier));
    }

    noUpcomingMeetingView = std::dynamic_pointer_cast<NoUpcomingMeetingView>(
        kit::Nib::named(std::string(NoUpcomingMeetingView::NibName))->instantiate(nullptr).at(0));
    if (!noUpcomingMeetingView)
        foundation::fatalError("MeetingListViewController: the empty-state view did not load");
    // Hidden until the upcoming list says it is empty, so that the Recent tab never shows it.
    noUpcomingMeetingView->setHidden(true);
    noUpcomingMeetingView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added after the scroll view and so in front of it; updateNoUpcomingMeetingView shows one of
    // the two at a time.
    view()->addSubview(noUpcomingMeetingView);
    kit::LayoutConstraint::activate(constrainTo(noUpcomingMeetingView, view()));

    // Set after the registrations above, so that the identifiers exist when the table first asks
    // viewFor for a row.
    table->setDataSource(this);
    table->setDelegate(this);
    const auto meetings = model->meetings();
    if (!meetings)
        foundation::fatalError("MeetingListViewController: the list model has no rows");
    std::weak_ptr<kit::TableView> weakTable = table;
    _updater.keepUpToDate({meetings}, [weakTable] {
        if (auto strong = weakTable.lock())
            strong->reloadData();
    });
}

void MeetingListViewController::viewWillAppear()
{
    kit::ViewController::viewWillAppear();
    // The Recent list's model fails this cast, so its empty-state view stays hidden and its scroll
    // position is left alone.
    if (std::dynamic_pointer_cast<UpcomingMeetingListViewModel>(model))
        updateUpcomingMeetingListTableView();
}

// Relies on the caller's type check, as the static cast makes none.
void MeetingListViewController::updateUpcomingMeetingListTableView()
{
    auto upcoming = std::static_pointer_cast<UpcomingMeetingListViewModel>(model);
    // The view can appear many times; the flag, kept in the model, stops each appearance from
    // adding another observer.
    if (!upcoming->isObserved) {
        // The updater is a member of this controller, so a strong reference in its callback would
        // be a cycle that keeps the controller alive.
        std::weak_ptr<MeetingListViewController> weakSelf =
            std::static_pointer_cast<MeetingListViewController>(shared_from_this());
        auto isEmpty = upcoming->isEmpty();
        _updater.keepUpToDate({isEmpty}, [weakSelf, isEmpty] {
            if (auto self = weakSelf.lock())
                self->updateNoUpcomingMeetingView(isEmpty->value());
        });
        upcoming->isObserved = true;
    }
    // One request scrolls once: with the flag set and an offset of 130 the list moves to (0, 130)
    // and the flag is cleared, so the next appearance keeps the user's position unless the model
    // asks again.
    if (upcoming->shouldScrollToLatestMeeting()->value())
        scrollView->contentView()->scroll({0, upcoming->pointYToScrollTo()->value()});
    upcoming->setShouldScrollToLatestMeeting(false);
}

void MeetingListViewController::updateNoUpcomingMeetingView(bool isEmpty)
{
    if (auto table = tableView.lock())
        table->setHidden(isEmpty);
    scrollView->setHidden(isEmpty);
    noUpcomingMeetingView->setHidden(!isEmpty);
}

int MeetingListViewController::numberOfRows(kit::TableView&)
{
    // The base model's meetings() is null, which counts as no rows.
    return model && model->meetings() ? static_cast<int>(model->meetings()->value().size()) : 0;
}

// Ignores the column, which is why heightOfRow can pass null. With three rows, 0 to 2 give an
// entry, while -1 and 3 give an empty value. The sign is tested first because the cast to an
// unsigned type would turn -1 into a huge index.
std::any MeetingListViewController::objectValue(kit::TableView&, kit::TableColumn*, int row)
{
    if (!model || !model->meetings())
        return {};
    const auto& rows = model->meetings()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return {};
    return rows[static_cast<std::size_t>(row)];
}

kit::CGFloat MeetingListViewController::heightOfRow(kit::TableView& table, int row)
{
    const auto value = objectValue(table, nullptr, row);
    // The pointer form of any_cast gives null instead of throwing when the value is empty. It
    // matches the exact stored type, so objectValue must go on returning pointers to the base
    // entry type.
    if (const auto* entry = std::any_cast<std::shared_ptr<MeetingListEntry>>(&value); entry && *entry)
        return (*entry)->rowHeight();
    return kit::TableViewDelegate::heightOfRow(table, row);
}

std::shared_ptr<kit::View> MeetingListViewController::viewFor(kit::TableView& table, kit::TableColumn* column,
                                                              int row)
{
    const auto value = objectValue(table, column, row);
    const auto* entry = std::any_cast<std::shared_ptr<MeetingListEntry>>(&value);
    // An entry that is not a day header, or a row out of range, gets the meeting cell's
    // identifier.
    const bool header = entry && std::dynamic_pointer_cast<MeetingHeaderEntry>(*entry);
    return table.makeView(
        std::string(header ? MeetingListHeaderView::identifier : MeetingListCellView::identifier),
        static_cast<kit::Responder*>(this));
}

} // namespace app
