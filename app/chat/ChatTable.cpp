/*
 * Builds and drives the message table that the chat screens share. make creates the views and the
 * constraints common to them, registerRows teaches the table its two cell kinds, and rowView then
 * picks one of these by who sent the entry. Row registration has to come before rows are
 * requested, since rowView asks the table for cells by the registered identifiers. The scrolling
 * helpers let a screen follow the newest message and notice when the user leaves it.
 */
#include "app/chat/ChatTable.h"

#include "app/chat/ChatMessageCellView.h"
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URL.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/tables/TableView.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

ChatTableViews ChatTableViews::make(kit::CGFloat width, kit::CGFloat height,
                                    const std::string& noMessagesText)
{
    ChatTableViews views;
    views.root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {width, height}});
    // The table starts with no height, while its width is already final for registerRows, which
    // reads it from the frame.
    views.tableView = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {width, 0}});
    views.tableView->setIntercellSpacing({0, 0});
    views.tableView->addTableColumn(std::make_shared<kit::TableColumn>("chat", width));
    views.scrollView = std::make_shared<kit::ScrollView>();
    views.scrollView->setDocumentView(views.tableView);
    views.scrollView->setHasVerticalScroller(true);
    views.textField = GrowingTextField::create();
    auto label = kit::TextField::labelWithString(noMessagesText);
    label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    label->setTextColor(Colors::maxSteel());
    label->setAlignment(kit::TextAlignment::center);
    views.noMessagesLabel = label;
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{views.scrollView, views.textField, views.noMessagesLabel}) {
        // Without this, constraints derived from the initial frames would conflict with the ones
        // activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        views.root->addSubview(view);
    }
    // Together with the lower bound of 34 this lets the field grow with its text up to 120 points;
    // the list above gives up the space.
    auto maximumFieldHeight = views.textField->heightAnchor().constraintLessThanOrEqual(120);
    kit::LayoutConstraint::activate({
        views.scrollView->leadingAnchor().constraint(views.root->leadingAnchor()),
        views.scrollView->trailingAnchor().constraint(views.root->trailingAnchor()),
        views.textField->leadingAnchor().constraint(views.root->leadingAnchor(), 16),
        views.textField->trailingAnchor().constraint(views.root->trailingAnchor(), -16),
        views.textField->bottomAnchor().constraint(views.root->bottomAnchor(), -16),
        views.textField->heightAnchor().constraintGreaterThanOrEqual(34),
        maximumFieldHeight,
        views.noMessagesLabel->centerXAnchor().constraint(views.scrollView->centerXAnchor()),
        views.noMessagesLabel->centerYAnchor().constraint(views.scrollView->centerYAnchor()),
        views.noMessagesLabel->widthAnchor().constraintLessThanOrEqual(views.root->widthAnchor(), -32),
    });
    return views;
}

void ChatTableViews::registerRows(const std::shared_ptr<basecore::Container>& container) const
{
    // Held weakly so that the cell factories and their cells do not extend the workspace's life.
    // Without a container it stays empty, and clicking a link only logs a warning.
    std::weak_ptr<common::WorkspaceProtocol> workspace;
    if (container)
        workspace = container->resolveRequired<common::WorkspaceProtocol>();
    auto openLink = [workspace](const std::string& link) {
        auto strong = workspace.lock();
        auto url = foundation::URL::fromString(link);
        // Covers both a workspace that is gone and a text that does not parse as a URL; either way
        // the click ends here.
        if (!strong || !url) {
            LOG_WARNING("A chat link could not be opened");
            return;
        }
        // The workspace opens web and mail addresses only.
        if (!strong->open(*url))
            LOG_WARNING("The workspace did not open a chat link");
    };
    // Read once and copied into both factories, so cells made later use the table width at the
    // time of registration.
    const kit::CGFloat width = tableView->frame().width();
    tableView->registerView(std::string(ChatMessageCellView::identifier), [width, openLink] {
        auto cell = ChatMessageCellView::create(width);
        cell->setLinkHandler(openLink);
        return cell;
    });
    tableView->registerView(std::string(ChatMessageSelfCellView::identifier), [width, openLink] {
        auto cell = ChatMessageSelfCellView::create(width);
        cell->setLinkHandler(openLink);
        return cell;
    });
}

std::shared_ptr<kit::View> ChatTableViews::rowView(const ChatPanelEntries& entries, int row,
                                                   const void* owner) const
{
    // The sign is tested before the cast; a negative row turned into size_t would become a huge
    // index. Rows outside the entries get no view.
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return nullptr;
    const auto& entry = entries[static_cast<std::size_t>(row)];
    auto view = tableView->makeView(std::string(entry->sentBySelf() ? ChatMessageSelfCellView::identifier
                                                                    : ChatMessageCellView::identifier),
                                    owner);
    // The first row keeps its name line whatever its entry says. The pointer cast also copes with
    // a null view, which is then returned as it is.
    if (row > 0 && !entry->descriptiveInfoVisible())
        if (auto* cell = dynamic_cast<ChatMessageCellView*>(view.get()))
            cell->hideDescriptiveInfo();
    return view;
}

void ChatTableViews::scrollToLatest(std::size_t count) const
{
    // An empty list has no last row; without the check the index would be -1.
    if (count > 0)
        tableView->scrollRowToVisible(static_cast<int>(count) - 1);
}

bool ChatTableViews::isAtBottom() const
{
    const auto clip = scrollView->contentView();
    // With a table 1000 high and 400 visible, the limit is 600: an origin of 600 is at the bottom,
    // 599 is not. A table of 300 gives -100, so a list shorter than the view counts as at the
    // bottom from origin 0.
    return clip->documentVisibleRect().origin.y >=
           tableView->bounds().height() - scrollView->documentVisibleRect().height();
}

std::vector<std::shared_ptr<foundation::NotificationObserver>>
ChatTableViews::observeScrolling(std::function<void()> changed) const
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    auto clip = scrollView->contentView();
    // Both notifications are switched on first, since views post them only on request. Scrolling
    // moves the clip view's bounds, while added rows change the table's frame, possibly without
    // any scrolling, so one observer alone would miss cases.
    clip->setPostsBoundsChangedNotifications(true);
    tableView->setPostsFrameChangedNotifications(true);
    // The observers are handed to the caller, and each holds its own copy of the callback, so
    // whatever the callback captures lives as long as they do.
    return {
        center.addObserver(std::string(kit::View::boundsDidChangeNotification), clip,
                           [changed](const foundation::Notification&) { changed(); }),
        center.addObserver(std::string(kit::View::frameDidChangeNotification), tableView,
                           [changed](const foundation::Notification&) { changed(); }),
    };
}

} // namespace app
