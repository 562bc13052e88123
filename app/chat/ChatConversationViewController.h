#pragma once

#include "app/chat/ChatTable.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/tables/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace foundation {
class NotificationObserver;
}

namespace app {

class ChatConversationModel;

// What the group chat and a one-to-one conversation do alike with their rows and their message field:
// the table shows the model's entries, the list stays at the newest message while the user is there
// (the model hears whether it is, from the table's own clip view and frame), flashes its scroll bars
// when a message arrives, sends on Return and keeps the keyboard in the field while the conversation
// shows. A subclass builds `_views` in `loadView` and calls `setUpConversation` once its model exists;
// its own bindings go into `_updater` and `_lifetime` beside these.
class ChatConversationViewController : public ContainerPassingViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate,
                                       public kit::TextFieldDelegate {
public:
    // After the first appearance, the list moves to its end and the focus binding starts this late, when
    // the rows have their sizes.
    static constexpr double kFirstScrollDelay = 0.1;

    ~ChatConversationViewController() override;

    // The first time only: scrolls to the newest message and from then on puts the keyboard into the
    // field whenever the model asks for it.
    void viewWillAppear() override;

    int numberOfRows(kit::TableView& tableView) override;
    std::any objectValue(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;
    void controlTextDidChange(const foundation::Notification& notification) override;

    // The message field's action (Return): sends, and gives the field the keyboard again on the next turn.
    void onSendTextFieldEnter();
    void scrollToLatestMessage();

    const ChatTableViews& views() const { return _views; }

protected:
    ChatConversationViewController();

    // Binds the rows, the message field (its accessibility identifier `fieldIdentifier`), the two
    // visibility flags, the model's scroll events and the at-bottom flag to `model`.
    void setUpConversation(std::shared_ptr<ChatConversationModel> model, const std::string& fieldIdentifier);
    void focusTextField();

    ChatTableViews _views;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;

private:
    std::shared_ptr<ChatConversationModel> _conversation;
    bool _shownOnce = false;
    std::vector<std::shared_ptr<foundation::NotificationObserver>> _observers;
};

} // namespace app
