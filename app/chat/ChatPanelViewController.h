#pragma once

#include "app/chat/ChatTable.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/tables/TableView.h"

#include <memory>
#include <string_view>
#include <vector>

namespace foundation {
class NotificationObserver;
}

namespace app {

class ChatPanelViewModel;

// The everyone segment of the chat tab: the meeting's group messages above a growing message field.
// It stays at the newest message while the user is there, flashes the scroll bars when one arrives,
// sends on Return and keeps the keyboard focus in the field while the segment shows.
class ChatPanelViewController final : public ContainerPassingViewController,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate,
                                      public kit::TextFieldDelegate {
public:
    static constexpr std::string_view StoryboardName = "ChatPanelViewController";
    static constexpr kit::CGFloat kFirstScrollDelay = 0.1;
    static void registerStoryboard();

    ChatPanelViewController();
    ~ChatPanelViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewWillAppear() override;

    int numberOfRows(kit::TableView& tableView) override;
    std::any objectValue(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;
    void controlTextDidChange(const foundation::Notification& notification) override;

    // The message field's action (Return).
    void onSendTextFieldEnter();
    void scrollToLatestMessage();

    const std::shared_ptr<ChatPanelViewModel>& model() const { return _model; }
    const ChatTableViews& views() const { return _views; }

private:
    void focusTextField();

    ChatTableViews _views;
    std::shared_ptr<ChatPanelViewModel> _model;
    bool _chatPanelShownOnce = false;
    std::vector<std::shared_ptr<foundation::NotificationObserver>> _observers;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
