/*
 * Builds the group chat screen from the shared chat views and connects it to its model.
 * Registration puts a factory under the storyboard name; loadView then creates the views, and
 * containerSetAndViewDidLoad creates the model from the container and hands it to the inherited
 * conversation setup. After that the screen also watches the side panel's open state.
 */
#include "app/chat/ChatPanelViewController.h"

#include "app/chat/ChatPanelViewModel.h"
#include "app/ui/controls/GrowingTextField.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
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
    // Makes a repeated call harmless: the name is registered once and later calls leave that entry
    // alone.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<ChatPanelViewController>();
                       }}}});
}

ChatPanelViewController::ChatPanelViewController() = default;
ChatPanelViewController::~ChatPanelViewController() = default;

void ChatPanelViewController::loadView()
{
    _views = ChatTableViews::make(kWidth, 576,
                                  foundation::localized("No messages yet", "group chat without messages"));
    // The shared views leave the scroll view's vertical edges open. Here nothing sits between
    // table and field, so the list runs from the top of the root to 12 points above the field.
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
    setUpConversation(_model, foundation::localized("Chat Field"));

    // The callback holds the controller weakly because the controller owns the model whose
    // property it listens to; a strong capture could keep both alive.
    std::weak_ptr<ChatPanelViewController> weak =
        std::static_pointer_cast<ChatPanelViewController>(shared_from_this());
    _model->isSidePanelOpen()->onChange(_lifetime, [weak] {
        auto self = weak.lock();
        // The handler runs on changes in both directions, so the value is checked and closing the
        // panel does not scroll.
        if (self && self->_model->isSidePanelOpen()->value())
            self->scrollToLatestMessage();
    });
}

} // namespace app
