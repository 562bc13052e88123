/*
 * Lays out one private conversation and keeps its header and notice in step with a view model.
 * loadView builds the views and constraints, then containerSetAndViewDidLoad creates the model
 * from the container, styles the views and hands the rows and the message field to the base class
 * through setUpConversation. State flows from the model's properties through handlers on _updater
 * into the views; clicks flow the other way, through backButtonClicked to the model. The order
 * matters: the handlers dereference both the views and _model, so both must exist before
 * setUpChangeHandlers runs.
 */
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
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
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

// Registers a storyboard with a single scene whose factory makes a new controller at each call.
// The same name serves for the storyboard and its scene. A repeated call finds the name registered
// and returns. The controller is made with make_shared because the later shared_from_this calls
// need a shared owner.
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
DirectMessageChatPanelViewController::~DirectMessageChatPanelViewController() = default;

// Builds the view tree without touching the model, so name and badge start as empty strings. The
// base class's _views supplies root, scroll view and message field; this method adds the header
// above the list and the notice between list and field.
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
    // The click area is pinned to the four edges of the name label and comes after it in the list
    // below, so it lies over the label and takes the clicks meant for the name.
    _nameClickArea = std::make_shared<ClickableView>();
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_backButton, _arrowImageView, _nameLabel, _nameClickArea,
                                                 _badgeContainer, _leftMeetingTextField}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    _badge->setTranslatesAutoresizingMaskIntoConstraints(false);
    _badgeContainer->addSubview(_badge);
    // These two constraints are kept as members because their constants change when the partner
    // leaves. Together they chain scroll view, notice and message field from top to bottom, so the
    // notice's height and gaps are taken from the list.
    _leftMeetingTextFieldTopConstraint =
        _leftMeetingTextField->topAnchor().constraint(_views.scrollView->bottomAnchor(), 0);
    _leftMeetingTextFieldBottomConstraint =
        _views.textField->topAnchor().constraint(_leftMeetingTextField->bottomAnchor(), 0);
    // Across the header, the arrow spans 16 to 28 and the badge starts at 34. The name label gets
    // no leading constraint here: setUpChangeHandlers supplies one of two, depending on the badge.
    // Its trailing edge is only an upper limit, so a long name is cut at its tail 16 before the
    // panel's edge.
    kit::LayoutConstraint::activate({
        _backButton->topAnchor().constraint(root->topAnchor()),
        _backButton->leadingAnchor().constraint(root->leadingAnchor()),
        _backButton->trailingAnchor().constraint(root->trailingAnchor()),
        _backButton->heightAnchor().constraint(kHeaderHeight),
        _arrowImageView->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _arrowImageView->centerYAnchor().constraint(_backButton->centerYAnchor()),
        _arrowImageView->widthAnchor().constraint(12),
        _arrowImageView->heightAnchor().constraint(12),
        // The badge counts the unread messages of the other conversations: it rides on the way back to
        // them, beside the arrow, not beside this conversation's name.
        _badgeContainer->leadingAnchor().constraint(_arrowImageView->trailingAnchor(), 6),
        _nameLabel->centerYAnchor().constraint(_backButton->centerYAnchor()),
        _nameLabel->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor(), -kMargin),
        _nameClickArea->leadingAnchor().constraint(_nameLabel->leadingAnchor()),
        _nameClickArea->trailingAnchor().constraint(_nameLabel->trailingAnchor()),
        _nameClickArea->topAnchor().constraint(_nameLabel->topAnchor()),
        _nameClickArea->bottomAnchor().constraint(_nameLabel->bottomAnchor()),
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

// Needs the container and the views from loadView. The model comes first since everything wired
// below reads it.
void DirectMessageChatPanelViewController::containerSetAndViewDidLoad()
{
    _model = DirectMessageChatPanelViewModel::create(*container());
    auto chevron = kit::Image::named("chevron_disclosure");
    if (!chevron)
        foundation::fatalError("The image chevron_disclosure is missing");
    _arrowImageView->setImage(flippedImage(*chevron, ImageFlipDirection::horizontal));
    // Asking for a layer comes before layer() is dereferenced. The radius 8 is half the
    // container's height of 16, which gives round ends, and a full circle at the minimum width of
    // 16.
    _badge->setWantsLayer(true);
    _badgeContainer->setWantsLayer(true);
    _badgeContainer->layer()->setBackgroundColor(Colors::watermelon());
    _badgeContainer->layer()->setCornerRadius(8);
    _backButton->cornerRadius = CornerRadius::manual(0);
    _backButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        kit::Color::clear(), kit::Color::clear(), Colors::ghost(), Colors::ghost()});
    _backButton->setAccessibilityIdentifier("Direct Message Back Button");
    _backButton->setAccessibilityLabel(foundation::localized("Back", "back to the direct-message list"));
    // The controller owns the button and the button keeps its action, so a strong capture would
    // form a cycle and neither would be released. The handlers below hold the controller weakly
    // for the same reason.
    std::weak_ptr<DirectMessageChatPanelViewController> weak =
        std::static_pointer_cast<DirectMessageChatPanelViewController>(shared_from_this());
    _backButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->backButtonClicked();
    });
    // Runs after the model is created and before the base class starts the conversation, so the
    // header is wired by the time the rows are.
    setUpChangeHandlers();
    // A click on the name goes back too.
    _nameClickArea->events().clicked.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->backButtonClicked();
    });
    view()->setAccessibilityIdentifier("Direct Message Chat Panel");
    setUpConversation(_model, foundation::localized("Direct Message Chat Field", ""));
}

// Connects the model's properties to the header, the notice and the scroll position. The handlers
// sit on _updater, which the switching callbacks pause before the panel is switched out and resume
// afterwards. Each handler reads the current value from the model instead of keeping a copy.
void DirectMessageChatPanelViewController::setUpChangeHandlers()
{
    std::weak_ptr<DirectMessageChatPanelViewController> weak =
        std::static_pointer_cast<DirectMessageChatPanelViewController>(shared_from_this());
    bindVisibility(_updater, _badgeContainer, _model->badgeContainerVisible());
    // The name follows the badge while it shows, the arrow while it does not.
    auto afterBadge = _nameLabel->leadingAnchor().constraint(_badgeContainer->trailingAnchor(), 8);
    auto afterArrow = _nameLabel->leadingAnchor().constraint(_arrowImageView->trailingAnchor(), 8);
    // The old constraint is switched off before the new one goes on, because the two contradict
    // each other. With the badge at its minimum width the name starts at 34 + 16 + 8 = 58, without
    // it at 28 + 8 = 36. Both constraints live on in this lambda's captures while one of them is
    // inactive.
    _updater.keepUpToDate({_model->badgeContainerVisible()}, [weak, afterBadge, afterArrow] {
        if (auto self = weak.lock()) {
            const bool badge = self->_model->badgeContainerVisible()->value();
            (badge ? afterArrow : afterBadge)->setActive(false);
            (badge ? afterBadge : afterArrow)->setActive(true);
        }
    });
    _updater.keepUpToDate({_model->unreadMessageCount()}, [weak] {
        if (auto self = weak.lock())
            self->_badge->setStringValue(self->_model->unreadMessageCount()->value());
    });
    _updater.keepUpToDate({_model->name()}, [weak] {
        if (auto self = weak.lock())
            self->_nameLabel->setStringValue(self->_model->name()->value());
    });
    // Created before the handler that uses it. While the partner is present, this zero height and
    // the zero gaps let the scroll view end exactly where the message field starts; hiding the
    // label alone would leave its constraints in force. Once the partner has left, the text takes
    // its own height with 3 above and 5 below.
    _leftMeetingTextFieldZeroHeight = _leftMeetingTextField->heightAnchor().constraint(0);
    _updater.keepUpToDate({_model->participantLeftMeeting()}, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Also true without a partner, so the notice and the grey field appear in that state too.
        const bool left = self->_model->participantLeftMeeting()->value();
        self->_leftMeetingTextFieldZeroHeight->setActive(!left);
        self->_leftMeetingTextField->setHidden(!left);
        self->_leftMeetingTextFieldTopConstraint->setConstant(left ? 3 : 0);
        self->_leftMeetingTextFieldBottomConstraint->setConstant(left ? 5 : 0);
        self->_views.textField->setWantsLayer(true);
        self->_views.textField->layer()->setBackgroundColor(left ? Colors::martinGreyDisabled()
                                                                 : kit::Color::white());
    });
    // An empty previous means there was no earlier value, hence no change to react to. A previous
    // that holds a null pointer is a real value: going from no partner to a first one does scroll.
    _updater.onTransition(_model->currentDMPartner(),
                          [weak](const std::optional<std::shared_ptr<clientcore::Participant>>& previous,
                                 const std::shared_ptr<clientcore::Participant>&) {
                              if (!previous)
                                  return;
                              // The controller is captured weakly again because it may be gone by
                              // the time the delay ends.
                              foundation::DispatchQueue::main().asyncAfter(kScrollDelay, [weak] {
                                  if (auto self = weak.lock())
                                      self->scrollToLatestMessage();
                              });
                          });
}

// Shared by the back button and the name's click area. The draft is dropped in the model and in
// the field, which hold it separately; the same model and field serve the next partner, who would
// otherwise be shown text written for this one.
void DirectMessageChatPanelViewController::backButtonClicked()
{
    _model->backToDMList();
    _model->setComposingMessage(std::nullopt);
    _views.textField->setStringValue("");
    // The switch can take the button away from under the pointer, so it is told of a mouse exit
    // here with an empty event; otherwise it could keep its hover look until the panel shows
    // again.
    _backButton->mouseExited(kit::Event());
}

} // namespace app
