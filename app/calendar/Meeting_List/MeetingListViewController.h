#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/tables/TableView.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class ScrollView;
}

namespace app {

class MeetingListViewModel;
class NoUpcomingMeetingView;

// The scrolling list of one tab of the meeting panel, in its model's order: day headers and meeting
// rows for the Upcoming tab, meeting rows for the Recent one. The Upcoming tab shows its empty-state view
// instead while there is no meeting, and scrolls to the first meeting that has not passed when its model
// asks, each time it appears. The creator sets `model` before the view loads. Main thread only.
class MeetingListViewController final : public kit::ViewController,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate {
public:
    static constexpr std::string_view StoryboardName = "MeetingListViewController";
    static void registerStoryboard();

    ~MeetingListViewController() override;

    std::shared_ptr<MeetingListViewModel> model;
    // Where the rows find their services; null: the application's container.
    std::shared_ptr<basecore::Container> container;

    // Outlets.
    std::weak_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<NoUpcomingMeetingView> noUpcomingMeetingView;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;

    int numberOfRows(kit::TableView& tableView) override;
    std::any objectValue(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    bool shouldSelectRow(kit::TableView&, int) override { return false; }

private:
    void updateUpcomingMeetingListTableView();
    void updateNoUpcomingMeetingView(bool isEmpty);

    std::shared_ptr<kit::TableView> _table;
    talvo::TalvoUpdater _updater;
};

} // namespace app
