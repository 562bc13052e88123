#include "app/chat/ChatPanelViewController.h"

#include "app/chat/ChatPanelViewModel.h"
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {
constexpr kit::CGFloat kWidth = 320;
}

void ChatPanelViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<ChatPanelViewController>();
                       }}}});
}

ChatPanelViewController::ChatPanelViewController() = default;

ChatPanelViewController::~ChatPanelViewController()
{
    if (_views.textField)
        _views.textField->setDelegate(nullptr);
}

void ChatPanelViewController::loadView()
{
    _views = ChatTableViews::make(kWidth, 576,
                                  foundation::localized("No messages yet", "group chat without messages"));
    kit::LayoutConstraint::activate({
        _views.scrollView->topAnchor().constraint(_views.root->topAnchor()),
        _views.scrollView->bottomAnchor().constraint(_views.textField->topAnchor(), -12),
    });
    setView(_views.root);
}

void ChatPanelViewController::containerSetAndViewDidLoad()
{
    _model = ChatPanelViewModel::create(*container());
    view()->setAccessibilityIdentifier("Chat Panel");
    _views.registerRows(container());
    _views.tableView->setDataSource(this);
    _views.tableView->setDelegate(this);
    _views.textField->setAccessibilityIdentifier(foundation::localized("Chat Field"));
    _views.textField->setPlaceholderString(foundation::localized("Type a message", "chat field placeholder"));
    _views.textField->updateTextFontAndAlignment();
    _views.textField->setDelegate(this);

    std::weak_ptr<ChatPanelViewController> weak =
        std::static_pointer_cast<ChatPanelViewController>(shared_from_this());
    _views.textField->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->onSendTextFieldEnter();
    });
    _updater.keepUpToDate({_model->chatEntries()}, [weak] {
        if (auto self = weak.lock())
            self->_views.tableView->reloadData();
    });
    _updater.keepUpToDate({_model->composingMessage()}, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        const auto text = self->_model->composingMessage()->value().value_or(std::string());
        if (self->_views.textField->stringValue() != text)
            self->_views.textField->setStringValue(text);
    });
    bindVisibility(_updater, _views.scrollView,
                   talvo::derive(_model->tableScrollViewHidden(), [](bool hidden) { return !hidden; }));
    bindVisibility(_updater, _views.noMessagesLabel,
                   talvo::derive(_model->noMessagesLabelHidden(), [](bool hidden) { return !hidden; }));
    _model->isSidePanelOpen()->onChange(_lifetime, [weak] {
        auto self = weak.lock();
        if (self && self->_model->isSidePanelOpen()->value())
            self->scrollToLatestMessage();
    });
    _model->events().scrollToLatestMessage.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->scrollToLatestMessage();
    });
    _model->events().flashScrollers.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->_views.scrollView->flashScrollers();
    });
    _observers = _views.observeScrolling([weak] {
        if (auto self = weak.lock())
            self->_model->setScrollViewIsAtBottom(self->_views.isAtBottom());
    });
}

void ChatPanelViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    if (_chatPanelShownOnce || !_model)
        return;
    _chatPanelShownOnce = true;
    std::weak_ptr<ChatPanelViewController> weak =
        std::static_pointer_cast<ChatPanelViewController>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kFirstScrollDelay, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->scrollToLatestMessage();
        self->_updater.keepUpToDate({self->_model->shouldFocusIntoTextInput()}, [weak] {
            auto strong = weak.lock();
            if (strong && strong->_model->shouldFocusIntoTextInput()->value())
                strong->focusTextField();
        });
    });
}

void ChatPanelViewController::focusTextField()
{
    if (auto* window = view()->window())
        window->makeFirstResponder(_views.textField.get());
}

void ChatPanelViewController::scrollToLatestMessage()
{
    if (_model)
        _views.scrollToLatest(_model->chatEntries()->value().size());
}

void ChatPanelViewController::onSendTextFieldEnter()
{
    _model->setComposingMessage(_views.textField->stringValue());
    _model->sendComposingMessage();
    std::weak_ptr<ChatPanelViewController> weak =
        std::static_pointer_cast<ChatPanelViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->focusTextField();
    });
}

void ChatPanelViewController::controlTextDidChange(const foundation::Notification&)
{
    _model->setComposingMessage(_views.textField->stringValue());
}

int ChatPanelViewController::numberOfRows(kit::TableView&)
{
    return _model ? static_cast<int>(_model->chatEntries()->value().size()) : 0;
}

std::any ChatPanelViewController::objectValue(kit::TableView&, kit::TableColumn*, int row)
{
    if (!_model)
        return {};
    const auto& entries = _model->chatEntries()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(row)];
}

std::shared_ptr<kit::View> ChatPanelViewController::viewFor(kit::TableView&, kit::TableColumn*, int row)
{
    return _model ? _views.rowView(_model->chatEntries()->value(), row, this) : nullptr;
}

kit::CGFloat ChatPanelViewController::heightOfRow(kit::TableView&, int row)
{
    const auto& entries = _model->chatEntries()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return 0;
    return entries[static_cast<std::size_t>(row)]->height();
}

} // namespace app
