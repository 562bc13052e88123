/*
 * Declares the controller that stands between the direct-message model and its views. The table
 * asks it for the number of rows and for each row's object, view and height, while the search
 * field reports edits and commands to it through the text-field delegate methods. The model, the
 * views and the bounds observer are held by shared pointers, and a single updater sits beside them
 * as the owner of bindings.
 */
#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/tables/TableView.h"

#include <memory>
#include <string_view>

namespace foundation {
// Forward declarations are enough here, because this header uses these classes only as the targets
// of shared pointers.
class NotificationObserver;
}
namespace kit {
class ScrollView;
class TextField;
} // namespace kit

namespace app {

class DirectMessageListViewModel;
class QVXFancyTextField;

// The direct-message list: a search field above a table of participant rows, or a label when there is
// nobody to show. Pasted line breaks become spaces; line-break commands in the field insert nothing.
class DirectMessageListViewController final : public ContainerPassingViewController,
                                              public kit::TableViewDataSource,
                                              public kit::TableViewDelegate,
                                              public kit::TextFieldDelegate {
public:
    static constexpr std::string_view StoryboardName = "DirectMessageListViewController";
    static void registerStoryboard();

    DirectMessageListViewController();
    ~DirectMessageListViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    int numberOfRows(kit::TableView& tableView) override;
    std::any objectValue(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;
    void controlTextDidChange(const foundation::Notification& notification) override;
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    // The getters return references to the members themselves, so a result is valid while the
    // controller lives and shows any later reassignment. Copy the pointer to keep an object
    // longer.
    const std::shared_ptr<DirectMessageListViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return _scrollView; }
    const std::shared_ptr<QVXFancyTextField>& searchTextField() const { return _searchTextField; }
    const std::shared_ptr<kit::View>& searchContainer() const { return _searchContainer; }
    const std::shared_ptr<kit::TextField>& noParticipantsLabel() const { return _noParticipantsLabel; }

private:
    void setUpSearchUI();

    std::shared_ptr<DirectMessageListViewModel> _model;
    std::shared_ptr<kit::TableView> _tableView;
    std::shared_ptr<kit::ScrollView> _scrollView;
    std::shared_ptr<kit::TextField> _noParticipantsLabel;
    std::shared_ptr<kit::View> _searchContainer;
    std::shared_ptr<QVXFancyTextField> _searchTextField;
    std::shared_ptr<foundation::NotificationObserver> _boundsObserver;
    // Members are destroyed in reverse order, so the updater, declared last, goes before the model
    // and view pointers above it are released.
    talvo::TalvoUpdater _updater;
};

} // namespace app
