/*
 * Connects one conversation's model to its table and message field. Typed text goes into the model
 * and comes back through a binding, so a send that clears the model's text also clears the field.
 * New entries reload the table, whose callbacks read the model's current entries afresh on each
 * call. Scroll positions go to the model, which answers an arriving message with the events that
 * flash the scroll bars or move the list.
 */
#include "app/chat/ChatConversationViewController.h"

#include "app/chat/ChatConversationModel.h"
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Window.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

ChatConversationViewController::ChatConversationViewController() = default;

ChatConversationViewController::~ChatConversationViewController()
{
    // The field was handed a bare `this` as its delegate, so it is detached before this object
    // goes. It is null when the views were not built.
    if (_views.textField)
        _views.textField->setDelegate(nullptr);
}

void ChatConversationViewController::setUpConversation(std::shared_ptr<ChatConversationModel> model,
                                                       const std::string& fieldIdentifier)
{
    _conversation = std::move(model);
    _views.registerRows(container());
    _views.tableView->setDataSource(this);
    _views.tableView->setDelegate(this);
    _views.textField->setAccessibilityIdentifier(fieldIdentifier);
    _views.textField->updateTextFontAndAlignment();
    _views.textField->setDelegate(this);

    // `shared_from_this` needs an owning shared pointer, so this method can't run from a
    // constructor. The callbacks hold the controller weakly because it owns the field and the
    // updater that keep them; a strong capture would form a cycle.
    std::weak_ptr<ChatConversationViewController> weak =
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    _views.textField->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->onSendTextFieldEnter();
    });
    _updater.keepUpToDate({_conversation->chatEntries()}, [weak] {
        if (auto self = weak.lock())
            self->_views.tableView->reloadData();
    });
    _updater.keepUpToDate({_conversation->composingMessage()}, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // An unset text shows as an empty field. A keystroke arrives here too, by way of
        // `controlTextDidChange` and the model; the comparison then finds equal strings and leaves
        // the field being typed in alone.
        const auto text = self->_conversation->composingMessage()->value().value_or(std::string());
        if (self->_views.textField->stringValue() != text)
            self->_views.textField->setStringValue(text);
    });
    // The model's flags say "hidden" and the binding takes the opposite. With no messages the
    // scroll view gets false and the label true; with one or more it is the other way round.
    bindVisibility(
        _updater, _views.scrollView,
        talvo::derive(_conversation->tableScrollViewHidden(), [](bool hidden) { return !hidden; }));
    bindVisibility(
        _updater, _views.noMessagesLabel,
        talvo::derive(_conversation->noMessagesLabelHidden(), [](bool hidden) { return !hidden; }));
    _conversation->events().scrollToLatestMessage.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->scrollToLatestMessage();
    });
    _conversation->events().flashScrollers.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->_views.scrollView->flashScrollers();
    });
    // The model reads this flag when a message arrives, to decide whether the list follows it.
    _observers = _views.observeScrolling([weak] {
        if (auto self = weak.lock())
            self->_conversation->setScrollViewIsAtBottom(self->_views.isAtBottom());
    });
}

void ChatConversationViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    // An appearance before `setUpConversation` leaves `_shownOnce` false, so the first scroll and
    // the focus binding wait for a later appearance instead of being lost.
    if (_shownOnce || !_conversation)
        return;
    _shownOnce = true;
    std::weak_ptr<ChatConversationViewController> weak =
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kFirstScrollDelay, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->scrollToLatestMessage();
        // The binding acts on the current value too, so a conversation already showing gets the
        // keyboard at once. A change to false takes no focus away.
        self->_updater.keepUpToDate({self->_conversation->shouldFocusIntoTextInput()}, [weak] {
            auto strong = weak.lock();
            if (strong && strong->_conversation->shouldFocusIntoTextInput()->value())
                strong->focusTextField();
        });
    });
}

void ChatConversationViewController::focusTextField()
{
    if (auto* window = view()->window())
        window->makeFirstResponder(_views.textField.get());
}

void ChatConversationViewController::scrollToLatestMessage()
{
    if (_conversation)
        _views.scrollToLatest(_conversation->chatEntries()->value().size());
}

void ChatConversationViewController::onSendTextFieldEnter()
{
    // The field's text is copied first, so the send works on what the field shows even if no
    // change notification preceded Return.
    _conversation->setComposingMessage(_views.textField->stringValue());
    _conversation->sendComposingMessage();
    std::weak_ptr<ChatConversationViewController> weak =
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->focusTextField();
    });
}

void ChatConversationViewController::controlTextDidChange(const foundation::Notification&)
{
    _conversation->setComposingMessage(_views.textField->stringValue());
}

int ChatConversationViewController::numberOfRows(kit::TableView&)
{
    return _conversation ? static_cast<int>(_conversation->chatEntries()->value().size()) : 0;
}

std::any ChatConversationViewController::objectValue(kit::TableView&, kit::TableColumn*, int row)
{
    if (!_conversation)
        return {};
    const auto& entries = _conversation->chatEntries()->value();
    // With three entries, rows 0 to 2 are valid; row 3 or -1 gets an empty value instead of
    // reading outside the list.
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(row)];
}

std::shared_ptr<kit::View> ChatConversationViewController::viewFor(kit::TableView&, kit::TableColumn*,
                                                                   int row)
{
    return _conversation ? _views.rowView(_conversation->chatEntries()->value(), row, this) : nullptr;
}

kit::CGFloat ChatConversationViewController::heightOfRow(kit::TableView&, int row)
{
    if (!_conversation)
        return 0;
    const auto& entries = _conversation->chatEntries()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return 0;
    return entries[static_cast<std::size_t>(row)]->height();
}

} // namespace app
