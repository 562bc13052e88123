#include "app/chat/DirectMessages/DirectMessageChatPanelViewController.h"

#include "app/chat/DirectMessages/DirectMessageChatPanelViewModel.h"
#include "app/chat/DirectMessages/DirectMessageParticipantCellView.h"
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {
constexpr kit::CGFloat kWidth = 320;
constexpr kit::CGFloat kHeaderHeight = 44;
constexpr kit::CGFloat kMargin = 16;
} // namespace

void DirectMessageChatPanelViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<DirectMessageChatPanelViewController>();
                       }}}});
}

DirectMessageChatPanelViewController::DirectMessageChatPanelViewController() = default;

DirectMessageChatPanelViewController::~DirectMessageChatPanelViewController()
{
    if (_views.textField)
        _views.textField->setDelegate(nullptr);
}

void DirectMessageChatPanelViewController::loadView()
{
    _views = ChatTableViews::make(kWidth, 576,
                                  foundation::localized("No messages yet", "conversation without messages"));
    auto root = _views.root;
    _backButton = SimpleButton::create();
    _arrowImageView = std::make_shared<kit::ImageView>();
    _nameLabel = kit::TextField::labelWithString("");
    _nameLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    _nameLabel->setTextColor(Colors::fiftyShadesDarker());
    _nameLabel->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _badgeContainer = std::make_shared<BadgeContainer>();
    _badge = kit::TextField::labelWithString("");
    _badge->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
    _badge->setTextColor(kit::Color::white());
    _badge->setAlignment(kit::TextAlignment::center);
    _leftMeetingTextField = kit::TextField::wrappingLabelWithString(foundation::localized(
        "User has left the meeting", "A notification that this user no longer is in the meeting."));
    _leftMeetingTextField->setFont(kit::Font::requiredNamed("ProximaNova-RegularIt", 12));
    _leftMeetingTextField->setTextColor(Colors::maxSteel());
    _nameClickArea = std::make_shared<ClickableView>();
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_backButton, _arrowImageView, _nameLabel, _nameClickArea,
                                                 _badgeContainer, _leftMeetingTextField}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    _badge->setTranslatesAutoresizingMaskIntoConstraints(false);
    _badgeContainer->addSubview(_badge);
    _leftMeetingTextFieldTopConstraint =
        _leftMeetingTextField->topAnchor().constraint(_views.scrollView->bottomAnchor(), 0);
    _leftMeetingTextFieldBottomConstraint =
        _views.textField->topAnchor().constraint(_leftMeetingTextField->bottomAnchor(), 0);
    kit::LayoutConstraint::activate({
        _backButton->topAnchor().constraint(root->topAnchor()),
        _backButton->leadingAnchor().constraint(root->leadingAnchor()),
        _backButton->trailingAnchor().constraint(root->trailingAnchor()),
        _backButton->heightAnchor().constraint(kHeaderHeight),
        _arrowImageView->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _arrowImageView->centerYAnchor().constraint(_backButton->centerYAnchor()),
        _arrowImageView->widthAnchor().constraint(12),
        _arrowImageView->heightAnchor().constraint(12),
        _nameLabel->leadingAnchor().constraint(_arrowImageView->trailingAnchor(), 8),
        _nameLabel->centerYAnchor().constraint(_backButton->centerYAnchor()),
        _nameLabel->trailingAnchor().constraintLessThanOrEqual(_badgeContainer->leadingAnchor(), -8),
        _nameClickArea->leadingAnchor().constraint(_nameLabel->leadingAnchor()),
        _nameClickArea->trailingAnchor().constraint(_nameLabel->trailingAnchor()),
        _nameClickArea->topAnchor().constraint(_nameLabel->topAnchor()),
        _nameClickArea->bottomAnchor().constraint(_nameLabel->bottomAnchor()),
        _badgeContainer->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _badgeContainer->centerYAnchor().constraint(_backButton->centerYAnchor()),
        _badgeContainer->heightAnchor().constraint(16),
        _badgeContainer->widthAnchor().constraintGreaterThanOrEqual(16),
        _badge->leadingAnchor().constraint(_badgeContainer->leadingAnchor(), 4),
        _badge->trailingAnchor().constraint(_badgeContainer->trailingAnchor(), -4),
        _badge->centerYAnchor().constraint(_badgeContainer->centerYAnchor()),
        _views.scrollView->topAnchor().constraint(_backButton->bottomAnchor()),
        _leftMeetingTextFieldTopConstraint,
        _leftMeetingTextFieldBottomConstraint,
        _leftMeetingTextField->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _leftMeetingTextField->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
    });
    setView(root);
}

void DirectMessageChatPanelViewController::containerSetAndViewDidLoad()
{
    _model = DirectMessageChatPanelViewModel::create(*container());
    auto chevron = kit::Image::named("chevron_disclosure");
    if (!chevron)
        foundation::fatalError("The image chevron_disclosure is missing");
    _arrowImageView->setImage(flippedImage(*chevron, ImageFlipDirection::horizontal));
    _badge->setWantsLayer(true);
    _badgeContainer->setWantsLayer(true);
    _badgeContainer->layer()->setBackgroundColor(Colors::watermelon());
    _badgeContainer->layer()->setCornerRadius(8);
    _backButton->cornerRadius = CornerRadius::manual(0);
    _backButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        kit::Color::clear(), kit::Color::clear(), Colors::ghost(), Colors::ghost()});
    _backButton->setAccessibilityIdentifier("Direct Message Back Button");
    _backButton->setAccessibilityLabel(foundation::localized("Back", "back to the direct-message list"));
    std::weak_ptr<DirectMessageChatPanelViewController> weak =
        std::static_pointer_cast<DirectMessageChatPanelViewController>(shared_from_this());
    _backButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->backButtonClicked();
    });
    setUpChangeHandlers();
    // A click on the name goes back too.
    _nameClickArea->events().clicked.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->backButtonClicked();
    });
    view()->setAccessibilityIdentifier("Direct Message Chat Panel");
    _views.registerRows(container());
    _views.tableView->setDataSource(this);
    _views.tableView->setDelegate(this);
    _views.textField->setAccessibilityIdentifier(foundation::localized("Direct Message Chat Field", ""));
    _views.textField->setPlaceholderString(foundation::localized("Type a message", "chat field placeholder"));
    _views.textField->updateTextFontAndAlignment();
    _views.textField->setDelegate(this);
    _views.textField->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->onSendTextFieldEnter();
    });
    _observers = _views.observeScrolling([weak] {
        if (auto self = weak.lock())
            self->_model->setScrollViewIsAtBottom(self->_views.isAtBottom());
    });
    _model->events().scrollToLatestMessage.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->scrollToLatestMessage();
    });
    _model->events().flashScrollers.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->_views.scrollView->flashScrollers();
    });
}

void DirectMessageChatPanelViewController::setUpChangeHandlers()
{
    std::weak_ptr<DirectMessageChatPanelViewController> weak =
        std::static_pointer_cast<DirectMessageChatPanelViewController>(shared_from_this());
    bindVisibility(_updater, _badgeContainer, _model->badgeContainerVisible());
    _updater.keepUpToDate({_model->unreadMessageCount()}, [weak] {
        if (auto self = weak.lock())
            self->_badge->setStringValue(self->_model->unreadMessageCount()->value());
    });
    _updater.keepUpToDate({_model->name()}, [weak] {
        if (auto self = weak.lock())
            self->_nameLabel->setStringValue(self->_model->name()->value());
    });
    _leftMeetingTextFieldZeroHeight = _leftMeetingTextField->heightAnchor().constraint(0);
    _updater.keepUpToDate({_model->participantLeftMeeting()}, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        const bool left = self->_model->participantLeftMeeting()->value();
        self->_leftMeetingTextFieldZeroHeight->setActive(!left);
        self->_leftMeetingTextField->setHidden(!left);
        self->_leftMeetingTextFieldTopConstraint->setConstant(left ? 3 : 0);
        self->_leftMeetingTextFieldBottomConstraint->setConstant(left ? 5 : 0);
        self->_views.textField->setWantsLayer(true);
        self->_views.textField->layer()->setBackgroundColor(left ? Colors::martinGreyDisabled()
                                                                 : kit::Color::white());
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
    _updater.onTransition(_model->currentDMPartner(),
                          [weak](const std::optional<std::shared_ptr<clientcore::Participant>>& previous,
                                 const std::shared_ptr<clientcore::Participant>&) {
                              if (!previous)
                                  return;
                              foundation::DispatchQueue::main().asyncAfter(kScrollDelay, [weak] {
                                  if (auto self = weak.lock())
                                      self->scrollToLatestMessage();
                              });
                          });
}

void DirectMessageChatPanelViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    if (_chatPanelShownOnce || !_model)
        return;
    _chatPanelShownOnce = true;
    std::weak_ptr<DirectMessageChatPanelViewController> weak =
        std::static_pointer_cast<DirectMessageChatPanelViewController>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kScrollDelay, [weak] {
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

void DirectMessageChatPanelViewController::focusTextField()
{
    if (auto* window = view()->window())
        window->makeFirstResponder(_views.textField.get());
}

void DirectMessageChatPanelViewController::backButtonClicked()
{
    _model->backToDMList();
    _model->setComposingMessage(std::nullopt);
    _views.textField->setStringValue("");
    _backButton->mouseExited(kit::Event());
}

void DirectMessageChatPanelViewController::onSendTextFieldEnter()
{
    _model->setComposingMessage(_views.textField->stringValue());
    _model->sendComposingMessage();
    std::weak_ptr<DirectMessageChatPanelViewController> weak =
        std::static_pointer_cast<DirectMessageChatPanelViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->focusTextField();
    });
}

void DirectMessageChatPanelViewController::scrollToLatestMessage()
{
    if (_model)
        _views.scrollToLatest(_model->chatEntries()->value().size());
}

void DirectMessageChatPanelViewController::controlTextDidChange(const foundation::Notification&)
{
    _model->setComposingMessage(_views.textField->stringValue());
}

int DirectMessageChatPanelViewController::numberOfRows(kit::TableView&)
{
    return _model ? static_cast<int>(_model->chatEntries()->value().size()) : 0;
}

std::any DirectMessageChatPanelViewController::objectValue(kit::TableView&, kit::TableColumn*, int row)
{
    if (!_model)
        return {};
    const auto& entries = _model->chatEntries()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(row)];
}

std::shared_ptr<kit::View> DirectMessageChatPanelViewController::viewFor(kit::TableView&, kit::TableColumn*,
                                                                         int row)
{
    return _model ? _views.rowView(_model->chatEntries()->value(), row, this) : nullptr;
}

kit::CGFloat DirectMessageChatPanelViewController::heightOfRow(kit::TableView&, int row)
{
    const auto& entries = _model->chatEntries()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return 0;
    return entries[static_cast<std::size_t>(row)]->height();
}

} // namespace app
