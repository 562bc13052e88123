/*
 * Builds the moderator's leave popover in code and ties its controls to the view model, which
 * holds the choices. loadView makes the views, then containerSetAndViewDidLoad creates the model
 * and customizeVisuals binds the two, so that order must hold. User actions call the model, and
 * the box, the dropdown and the popover's visibility follow the model's properties back. When the
 * visibility flag changes, the root is shown or hidden, the pointer is aimed again, and an event
 * monitor that can dismiss the popover is started or stopped.
 */
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewController.h"

#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewModel.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ContextualPointer.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace app {

namespace {

// From top to bottom, the pointer, margin, dropdown, row gap, button and margin add up to 8 + 16 +
// 28 + 14 + 32 + 16 = 114 points. loadView chains them in that order between the root's edges, so
// changing one height shifts the total.
struct Metrics {
    static constexpr kit::CGFloat width = 300;
    static constexpr kit::CGFloat margin = 16;
    static constexpr kit::CGFloat rowGap = 14;
    static constexpr kit::CGFloat buttonHeight = 32;
    static constexpr kit::CGFloat dropdownWidth = 120;
    static constexpr kit::CGFloat dropdownHeight = 28;
    static constexpr kit::CGFloat pointerWidth = 16;
    static constexpr kit::CGFloat pointerHeight = 8;
};

std::string upperCased(std::string text)
{
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 127. The conversion goes byte by byte, so the
    // length stays the same.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

LeaveMeetingConfirmationDialogViewController::LeaveMeetingConfirmationDialogViewController() = default;
LeaveMeetingConfirmationDialogViewController::~LeaveMeetingConfirmationDialogViewController()
{
    // The stopping path returns before shared_from_this() is reached; that call would throw here,
    // since no shared owner is left during destruction. If no monitor is installed, nothing
    // happens.
    watchForDismissal(false);
}

void LeaveMeetingConfirmationDialogViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::width, 120}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Leave meeting", "The moderator's leave confirmation"));
    _contentContainer = std::make_shared<kit::View>();
    // customizeVisuals sets the background, corners and shadow opacity only if a layer exists, so
    // the layer is asked for here, before it runs.
    _contentContainer->setWantsLayer(true);
    _contextualPointer = std::make_shared<ContextualPointer>(ArrowDirection::up);
    _delayOptInCheckbox = CheckboxButton::create();
    _dropEveryoneText = kit::TextField::labelWithString(std::string());
    _kickoutDelayDropdown =
        SimpleDropdown::create(kit::Rect{{0, 0}, {Metrics::dropdownWidth, Metrics::dropdownHeight}});
    _cancelButton = SimpleButton::create();
    _leaveButton = SimpleButton::create();

    // The pointer is a sibling of the content, not a child, so it can slide sideways without
    // moving the controls. Both join the root before the constraints below tie them to it.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_contentContainer, _contextualPointer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _delayOptInCheckbox, _dropEveryoneText, _kickoutDelayDropdown, _cancelButton, _leaveButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _contentContainer->addSubview(view);
    }
    const auto& content = _contentContainer;
    // The two buttons share what the margins and the gap between them leave: 300 - 16 - 16 - 10 =
    // 258, so 129 each through the equal-width constraint. The checkbox and its text have no top
    // of their own; they centre on the dropdown, which therefore places the whole first row.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(Metrics::width),
        _contextualPointer->topAnchor().constraint(root->topAnchor()),
        _contextualPointer->widthAnchor().constraint(Metrics::pointerWidth),
        _contextualPointer->heightAnchor().constraint(Metrics::pointerHeight),
        content->topAnchor().constraint(_contextualPointer->bottomAnchor()),
        content->leadingAnchor().constraint(root->leadingAnchor()),
        content->trailingAnchor().constraint(root->trailingAnchor()),
        content->bottomAnchor().constraint(root->bottomAnchor()),
        _delayOptInCheckbox->leadingAnchor().constraint(content->leadingAnchor(), Metrics::margin),
        _delayOptInCheckbox->centerYAnchor().constraint(_kickoutDelayDropdown->centerYAnchor()),
        _dropEveryoneText->leadingAnchor().constraint(_delayOptInCheckbox->trailingAnchor(), 6),
        _dropEveryoneText->centerYAnchor().constraint(_kickoutDelayDropdown->centerYAnchor()),
        _kickoutDelayDropdown->topAnchor().constraint(content->topAnchor(), Metrics::margin),
        _kickoutDelayDropdown->trailingAnchor().constraint(content->trailingAnchor(), -Metrics::margin),
        _kickoutDelayDropdown->widthAnchor().constraint(Metrics::dropdownWidth),
        _kickoutDelayDropdown->heightAnchor().constraint(Metrics::dropdownHeight),
        _cancelButton->topAnchor().constraint(_kickoutDelayDropdown->bottomAnchor(), Metrics::rowGap),
        _cancelButton->leadingAnchor().constraint(content->leadingAnchor(), Metrics::margin),
        _cancelButton->heightAnchor().constraint(Metrics::buttonHeight),
        _cancelButton->bottomAnchor().constraint(content->bottomAnchor(), -Metrics::margin),
        _leaveButton->topAnchor().constraint(_cancelButton->topAnchor()),
        _leaveButton->leadingAnchor().constraint(_cancelButton->trailingAnchor(), 10),
        _leaveButton->trailingAnchor().constraint(content->trailingAnchor(), -Metrics::margin),
        _leaveButton->widthAnchor().constraint(_cancelButton->widthAnchor()),
        _leaveButton->heightAnchor().constraint(Metrics::buttonHeight),
    });
    // Until the Leave button is found, the pointer sits in the middle.
    auto centred = _contextualPointer->centerXAnchor().constraint(root->centerXAnchor());
    // The low priority lets the constraint made in pointAtLeaveButton win while this one stays
    // active. At equal strength the two would ask for different centres.
    centred->setPriority(kit::LayoutPriority(250));
    centred->setActive(true);
    setView(root);
}

void LeaveMeetingConfirmationDialogViewController::containerSetAndViewDidLoad()
{
    // The model must exist before customizeVisuals, which dereferences it at once to bind the
    // controls.
    _model = std::make_shared<LeaveMeetingConfirmationDialogViewModel>(container());
    customizeVisuals();
}

void LeaveMeetingConfirmationDialogViewController::customizeVisuals()
{
    if (const auto& layer = _contentContainer->layer()) {
        layer->setBackgroundColor(kit::Color::white());
        layer->setCornerRadius(3);
        layer->setShadowOpacity(0.2);
    }
    addShadow(*_contentContainer, kit::Color::black(), 1, {0, -1});
    _dropEveryoneText->setStringValue(upperCased(foundation::localized("drop everyone", "")));
    _dropEveryoneText->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
    _dropEveryoneText->setTextColor(kit::Color::darkGray());

    // State flows one way here: the box shows the model's value, and its action below only toggles
    // the model. The tick therefore also follows changes made elsewhere, such as the reset on
    // Cancel.
    _delayOptInCheckbox->checked->connect(_model->dropEveryoneChecked());
    _delayOptInCheckbox->setAccessibilityLabel(foundation::localized("drop everyone", ""));
    _kickoutDelayDropdown->entries->connect(_model->kickoutDelayEntries());
    _kickoutDelayDropdown->selectedValue->connect(_model->selectedDelayKickout());
    // The control handlers hold the model weakly, so they do not extend its life, and a handler
    // that runs after the model has gone does nothing.
    std::weak_ptr<LeaveMeetingConfirmationDialogViewModel> weakModel = _model;
    _kickoutDelayDropdown->events().valueSelected.subscribe(
        _lifetime, [weakModel](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto minutes = value ? value->number() : std::nullopt;
            // Only a whole number of minutes gets through: 10 is accepted, while 7.5, a value
            // without a number or an empty selection is ignored. The cast below therefore loses
            // nothing.
            if (!model || !minutes || std::floor(*minutes) != *minutes)
                return;
            model->selectKickoutDelay(static_cast<int>(*minutes));
            // Picking "Now" ticks the box too, so its 0 minutes reaches the leave call as a real
            // delay of zero rather than as no delay.
            model->updateCheckBoxChecked(true);
        });
    _delayOptInCheckbox->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->toggleDelayOptInCheckbox();
    });

    _cancelButton->text->connect(foundation::localized("Cancel", ""));
    _cancelButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(Colors::lightMutedGrey()));
    _cancelButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::darkGray()));
    _cancelButton->textLeadingPadding = 0;
    _cancelButton->setAccessibilityIdentifier("Cancel");
    _cancelButton->setNeedsDisplay(true);
    _cancelButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->cancel();
    });

    _leaveButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    _leaveButton->text->connect(foundation::localized("Leave", ""));
    _leaveButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightPink()));
    _leaveButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    _leaveButton->textLeadingPadding = 0;
    _leaveButton->setAccessibilityIdentifier("End");
    _leaveButton->updateTextFontAndAlignment();
    _leaveButton->setNeedsDisplay(true);
    _leaveButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->leave();
    });

    // The popover shows exactly while the manager's flag is true; it points at the button each time.
    auto root = view();
    // The callback holds the root weakly so that it does not keep the view alive; once the view is
    // gone, an update returns early.
    std::weak_ptr<kit::View> weakRoot = root;
    _updater.keepUpToDate({_model->dialogVisible()}, [this, weakRoot] {
        auto root = weakRoot.lock();
        if (!root)
            return;
        bool visible = _model->dialogVisible()->value();
        root->setHidden(!visible);
        // The sibling may not be set yet when this runs, and pointAtLeaveButton treats its absence
        // as fatal, so aiming is skipped then. viewDidAppear does it later.
        if (visible && !contextualSibling.expired())
            pointAtLeaveButton();
        watchForDismissal(visible);
    });
}

void LeaveMeetingConfirmationDialogViewController::watchForDismissal(bool visible)
{
    if (!visible) {
        // The exchange empties the member before the monitor is removed, so a repeated stop finds
        // nothing to remove and the next showing can install a new one.
        if (auto monitor = std::exchange(_dismissalMonitor, nullptr))
            kit::Event::removeMonitor(monitor);
        return;
    }
    // Repeated calls with true keep the existing monitor; a second one would overwrite the only
    // handle by which the first can be removed.
    if (_dismissalMonitor)
        return;
    const auto mask =
        kit::eventMask(kit::EventType::keyDown) | kit::eventMask(kit::EventType::leftMouseDown) |
        kit::eventMask(kit::EventType::rightMouseDown) | kit::eventMask(kit::EventType::otherMouseDown);
    std::weak_ptr<LeaveMeetingConfirmationDialogViewController> weakSelf =
        std::static_pointer_cast<LeaveMeetingConfirmationDialogViewController>(shared_from_this());
    // The handler captures the controller weakly. A strong capture would keep the controller alive
    // for as long as the handler exists, and its destructor is one of the places that remove the
    // monitor.
    _dismissalMonitor = kit::Event::addLocalMonitorForEvents(
        mask, [weakSelf](const kit::Event& event) -> std::optional<kit::Event> {
            auto self = weakSelf.lock();
            if (!self || !self->_model || !self->isViewLoaded())
                return event;
            auto root = self->view();
            auto* window = root->window();
            // The delay's menu and every other window are left alone.
            if (!window || event.window().get() != window || root->isHiddenOrHasHiddenAncestor())
                return event;
            if (event.type() == kit::EventType::keyDown) {
                // Keys other than Escape pass through unchanged. Escape is the one case that
                // returns no event, so the key press is used up by the dismissal.
                if (event.keyCode() != kit::KeyCode::escape)
                    return event;
                self->_model->dismiss();
                return std::nullopt;
            }
            // A press in the popover is its own; one on the Leave button it points at keeps it open.
            auto inside = [&](const kit::View* view) {
                // The window location is converted into the view's own coordinates before it is
                // compared with the bounds. A null view counts as not hit, which covers a sibling
                // that has no view with the Leave tag.
                return view &&
                       view->bounds().contains(view->convertPointFrom(event.locationInWindow(), nullptr));
            };
            auto sibling = self->contextualSibling.lock();
            // If the sibling has gone, only the popover itself counts as inside, and a press
            // elsewhere in the window dismisses it.
            if (inside(root.get()) || (sibling && inside(sibling->viewWithTag(kLeaveButtonTag))))
                return event;
            // The press goes on to what it was aimed at: the popover only steps aside.
            self->_model->dismiss();
            return event;
        });
}

void LeaveMeetingConfirmationDialogViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    // By this point contextualSibling must be set, or the call below ends in a fatal error. This
    // also aims the pointer if the visibility update ran before the sibling was known.
    pointAtLeaveButton();
}

void LeaveMeetingConfirmationDialogViewController::pointAtLeaveButton()
{
    auto sibling = contextualSibling.lock();
    if (!sibling)
        foundation::fatalError("The leave confirmation has no view to find the Leave button in");
    auto* leaveButton = sibling->viewWithTag(kLeaveButtonTag);
    if (!leaveButton)
        foundation::fatalError("The leave confirmation finds no Leave button (tag 4)");
    // The previous constraint is switched off before it is replaced, because each showing makes a
    // new one and two active centres could pull the pointer to different places.
    if (_contextualPointerPositioning)
        _contextualPointerPositioning->setActive(false);
    _contextualPointerPositioning =
        _contextualPointer->centerXAnchor().constraint(leaveButton->shared_from_this()->centerXAnchor());
    _contextualPointerPositioning->setActive(true);
}

} // namespace app
