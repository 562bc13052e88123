/*
 * Shows one of three chat screens under a two-part switch for everyone and direct messages.
 * loadView builds the switch and embeds a SwitchingViewController; once the container is set, the
 * model is created, the buttons are bound to it and the three screens are registered as child
 * factories. Clicks don't change the screen directly: they go to the model, and the child is
 * switched when its viewToShow property changes. The model can also hide the switch, and the
 * layout then gives its space to the chat.
 */
#include "app/chat/ChatContainerViewController.h"

#include "app/chat/ChatContainerViewModel.h"
#include "app/chat/ChatPanelViewController.h"
#include "app/chat/DirectMessages/DirectMessageChatPanelViewController.h"
#include "app/chat/DirectMessages/DirectMessageListViewController.h"
#include "app/ui/controls/FilterButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {

constexpr kit::CGFloat kWidth = 320;
constexpr kit::CGFloat kMargin = 10;
constexpr kit::CGFloat kSegmentHeight = 28;

// Uses the current locale, since uppercase forms differ between languages.
std::string upper(const std::string& text)
{
    return foundation::Text::uppercased(text, foundation::Locale::current().identifier());
}

template <typename Controller> std::shared_ptr<kit::ViewController> instantiate(std::string_view storyboard)
{
    return kit::Storyboard::named(std::string(storyboard))
        ->instantiateInitialControllerAs<kit::ViewController>();
}

} // namespace

// Can be called repeatedly: a name already registered is left alone. The registered function makes
// a new controller for each instantiation.
void ChatContainerViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<ChatContainerViewController>();
                       }}}});
}

ChatContainerViewController::ChatContainerViewController() = default;
ChatContainerViewController::~ChatContainerViewController() = default;

void ChatContainerViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 620}});
    _chatSegmentControlView = std::make_shared<kit::View>();
    _everyoneButton = FilterButton::create();
    _directMessagesButton = FilterButton::create();
    _switchingArea = std::make_shared<kit::View>();
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_chatSegmentControlView, _switchingArea}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_everyoneButton, _directMessagesButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _chatSegmentControlView->addSubview(view);
    }
    // Space for the side panel's close button above the segments.
    _chatSegmentControlViewTopConstraint =
        _chatSegmentControlView->topAnchor().constraint(root->topAnchor(), kSegmentTopSpace + 36);
    _chatSegmentControlHeightConstraint = _chatSegmentControlView->heightAnchor().constraint(kSegmentHeight);
    // Below the required priority, so the required zero-height constraint made in
    // containerSetAndViewDidLoad can override the 28 points without a conflict. With that one
    // inactive, this one sets the height.
    _chatSegmentControlHeightConstraint->setPriority(750);
    // The two buttons meet at the centre of the switch and so get equal widths: at 320 wide with a
    // margin of 10 on each side, 300 remain, 150 for each. The area below hangs from the bottom of
    // the switch, so it moves up when the switch collapses.
    kit::LayoutConstraint::activate({
        _chatSegmentControlViewTopConstraint,
        _chatSegmentControlHeightConstraint,
        _chatSegmentControlView->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _chatSegmentControlView->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _everyoneButton->topAnchor().constraint(_chatSegmentControlView->topAnchor()),
        _everyoneButton->bottomAnchor().constraint(_chatSegmentControlView->bottomAnchor()),
        _everyoneButton->leadingAnchor().constraint(_chatSegmentControlView->leadingAnchor()),
        _everyoneButton->trailingAnchor().constraint(_chatSegmentControlView->centerXAnchor()),
        _directMessagesButton->topAnchor().constraint(_chatSegmentControlView->topAnchor()),
        _directMessagesButton->bottomAnchor().constraint(_chatSegmentControlView->bottomAnchor()),
        _directMessagesButton->leadingAnchor().constraint(_chatSegmentControlView->centerXAnchor()),
        _directMessagesButton->trailingAnchor().constraint(_chatSegmentControlView->trailingAnchor()),
        _switchingArea->topAnchor().constraint(_chatSegmentControlView->bottomAnchor(), 8),
        _switchingArea->leadingAnchor().constraint(root->leadingAnchor()),
        _switchingArea->trailingAnchor().constraint(root->trailingAnchor()),
        _switchingArea->bottomAnchor().constraint(root->bottomAnchor()),
    });
    setView(root);
    // The scene's embed segue.
    _switching = std::make_shared<SwitchingViewController>();
    // The switching controller becomes a child before its view is placed, so the controller
    // hierarchy matches the view hierarchy.
    addChild(_switching);
    auto area = _switching->view();
    area->setTranslatesAutoresizingMaskIntoConstraints(false);
    _switchingArea->addSubview(area);
    kit::LayoutConstraint::activate({
        area->topAnchor().constraint(_switchingArea->topAnchor()),
        area->bottomAnchor().constraint(_switchingArea->bottomAnchor()),
        area->leadingAnchor().constraint(_switchingArea->leadingAnchor()),
        area->trailingAnchor().constraint(_switchingArea->trailingAnchor()),
    });
}

void ChatContainerViewController::containerSetAndViewDidLoad()
{
    // Everything below binds to this model, and registerChildren reads it too, so it is created
    // first.
    _model = std::make_shared<ChatContainerViewModel>(*container());
    view()->setAccessibilityIdentifier("Chat Container");
    // Shared by the callbacks below. This controller owns the buttons and the updater that keep
    // them, so a strong pointer would hold it alive in a cycle.
    std::weak_ptr<ChatContainerViewController> weak =
        std::static_pointer_cast<ChatContainerViewController>(shared_from_this());

    // Only the outer corners are rounded, left ones here and right ones on the other button, so
    // the pair reads as one control.
    _everyoneButton->roundedTopLeft->connect(true);
    _everyoneButton->roundedBottomLeft->connect(true);
    _everyoneButton->setAttributedTitleLabel(
        upper(foundation::localized(
            "Everyone", "tab option to show roster or chats for all participants in the meeting")),
        Colors::fiftyShadesDarker());
    // Selection comes from the model rather than from the click, so the highlighted half also
    // follows switches made elsewhere.
    _everyoneButton->selected->connect(_model->everyoneButtonSelected());
    _everyoneButton->alertViewVisible->connect(_model->everyoneAlertViewVisible());
    _everyoneButton->setAccessibilityIdentifier("Everyone Button");
    _everyoneButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->everyoneButtonClicked();
    });
    _directMessagesButton->roundedTopRight->connect(true);
    _directMessagesButton->roundedBottomRight->connect(true);
    _directMessagesButton->setAttributedTitleLabel(
        upper(foundation::localized("Direct Messages", "direct message list")), Colors::fiftyShadesDarker());
    _directMessagesButton->selected->connect(_model->directMessagesButtonSelected());
    _directMessagesButton->alertViewVisible->connect(_model->directMessagesAlertViewVisible());
    _directMessagesButton->setAccessibilityIdentifier("Direct Messages Button");
    _directMessagesButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->directMessagesButtonsClicked();
    });

    // Must exist before the update below is registered, because the callback uses it. It is
    // created inactive, and the callback decides when it applies.
    _chatSegmentControlZeroHeightConstraint = _chatSegmentControlView->heightAnchor().constraint(0);
    _updater.keepUpToDate({_model->isChatSegmentControlVisible()}, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        const bool visible = self->_model->isChatSegmentControlVisible()->value();
        // Hiding a view does not take it out of the layout, so the height has to collapse as well.
        // When hidden, the chat area starts at 36 + 0 + 8 = 44 points from the top; when visible,
        // at kSegmentTopSpace + 36 + 28 + 8.
        self->_chatSegmentControlZeroHeightConstraint->setActive(!visible);
        self->_chatSegmentControlViewTopConstraint->setConstant(visible ? kSegmentTopSpace + 36 : 36);
        self->_chatSegmentControlView->setHidden(!visible);
    });
    registerChildren();
}

// Needs the model and the container, so it runs at the end of containerSetAndViewDidLoad.
void ChatContainerViewController::registerChildren()
{
    std::weak_ptr<ChatContainerViewController> weak =
        std::static_pointer_cast<ChatContainerViewController>(shared_from_this());
    auto factory = [weak](std::string_view storyboard) {
        // Keeps the string_view and not a copy of the text, so the name passed in must outlive the
        // registration. The calls below pass the StoryboardName members of the screen classes.
        return [weak, storyboard]() -> std::shared_ptr<kit::ViewController> {
            auto child = instantiate<kit::ViewController>(storyboard);
            auto self = weak.lock();
            // The container is handed over before the child is returned, so the switching
            // controller receives a child that is ready to use it. A child that is not
            // ContainerAware is returned as it is, and so is one made after this controller has
            // gone.
            if (auto* aware = dynamic_cast<ContainerAware*>(child.get()); aware && self)
                aware->setContainer(self->container());
            return child;
        };
    };
    // The identifiers are the model's own constants, because viewToShow supplies the name that
    // switchToChild looks up. A new screen needs both a registration here and an identifier there.
    _switching->registerChild(ViewControllerConfig::make(InitializationPolicy::once,
                                                         factory(ChatPanelViewController::StoryboardName)),
                              std::string(ChatContainerViewModel::GroupChatIdentifier));
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   factory(DirectMessageListViewController::StoryboardName)),
        std::string(ChatContainerViewModel::DirectMessageListIdentifier));
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   factory(DirectMessageChatPanelViewController::StoryboardName)),
        std::string(ChatContainerViewModel::DirectMessageChatIdentifier));
    // Follows the registrations, so that each child is known before a switch to it can be asked
    // for.
    _updater.keepUpToDate({_model->viewToShow()}, [weak] {
        if (auto self = weak.lock())
            self->_switching->switchToChild(self->_model->viewToShow()->value(), kit::transitionCrossfade);
    });
}

// Uses the model without a check, so it must not be called before containerSetAndViewDidLoad. The
// button action is set there, after the model is made.
void ChatContainerViewController::everyoneButtonClicked()
{
    _model->switchToTab(ChatPanelTab::everyone);
}

// Asks for the list of conversations rather than a particular one; the single conversation is a
// separate child with its own identifier.
void ChatContainerViewController::directMessagesButtonsClicked()
{
    _model->switchToDMList();
}

} // namespace app
