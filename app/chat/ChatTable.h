#pragma once

#include "app/chat/ChatPanelEntry.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace foundation {
class NotificationObserver;
}
namespace kit {
class ScrollView;
class TableView;
class View;
} // namespace kit

namespace app {

class GrowingTextField;

// What the group chat and a one-to-one conversation share: a table of message rows in a scroll view
// over a message field, and a label for when there are no messages.
struct ChatTableViews {
    std::shared_ptr<kit::View> root;
    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<GrowingTextField> textField;
    std::shared_ptr<kit::View> noMessagesLabel;

    // The table spans the width; the field sits at the bottom. The caller places the scroll view's top
    // and bottom (and anything between the table and the field).
    static ChatTableViews make(kit::CGFloat width, kit::CGFloat height, const std::string& noMessagesText);

    // Registers the two row kinds; their links open through the container's workspace (only web and
    // mail addresses).
    void registerRows(const std::shared_ptr<basecore::Container>& container) const;
    // The row view for an entry: the own or the other kind, the name line hidden for a grouped row.
    std::shared_ptr<kit::View> rowView(const ChatPanelEntries& entries, int row, const void* owner) const;
    void scrollToLatest(std::size_t count) const;
    // Whether the newest row is in view: the clip view's visible origin at least the table's height
    // less the visible height.
    bool isAtBottom() const;
    // Calls `changed` whenever the table's clip view scrolls or the table changes size.
    std::vector<std::shared_ptr<foundation::NotificationObserver>>
    observeScrolling(std::function<void()> changed) const;
};

} // namespace app
