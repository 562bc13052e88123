#include "platform/kit/Accessibility.h"

#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Event.h"

namespace kit {

const char* accessibilityRoleName(AccessibilityRole role)
{
    switch (role) {
    case AccessibilityRole::none:
        return "none";
    case AccessibilityRole::group:
        return "group";
    case AccessibilityRole::window:
        return "window";
    case AccessibilityRole::dialog:
        return "dialog";
    case AccessibilityRole::alert:
        return "alert";
    case AccessibilityRole::popover:
        return "popover";
    case AccessibilityRole::menu:
        return "menu";
    case AccessibilityRole::pushButton:
        return "push button";
    case AccessibilityRole::toggleButton:
        return "toggle button";
    case AccessibilityRole::checkBox:
        return "check box";
    case AccessibilityRole::radioButton:
        return "radio button";
    case AccessibilityRole::popUpButton:
        return "pop-up button";
    case AccessibilityRole::textField:
        return "text field";
    case AccessibilityRole::passwordField:
        return "password field";
    case AccessibilityRole::label:
        return "label";
    case AccessibilityRole::link:
        return "link";
    case AccessibilityRole::image:
        return "image";
    case AccessibilityRole::menuItem:
        return "menu item";
    case AccessibilityRole::progressIndicator:
        return "progress indicator";
    case AccessibilityRole::table:
        return "table";
    case AccessibilityRole::row:
        return "row";
    case AccessibilityRole::cell:
        return "cell";
    case AccessibilityRole::scrollArea:
        return "scroll area";
    }
    return "none";
}

bool AccessibilityElement::sameElement(const AccessibilityElement& other) const
{
    if (viewAddress != other.viewAddress || part != other.part)
        return false;
    // A view that went away and a new one made at its address are different elements.
    return !viewAddress || (!view.expired() && !other.view.expired());
}

bool AccessibilityElement::sameProperties(const AccessibilityElement& other) const
{
    return role == other.role && name == other.name && identifier == other.identifier &&
           description == other.description && text == other.text && states == other.states &&
           frame == other.frame && hasPress == other.hasPress && hasText == other.hasText;
}

// ---- View ----

AccessibilityRole View::accessibilityRole() const
{
    return _accessibilityRole ? *_accessibilityRole : defaultAccessibilityRole();
}

AccessibilityRole View::defaultAccessibilityRole() const
{
    return _accessibilityLabel.empty() && _accessibilityIdentifier.empty() ? AccessibilityRole::none
                                                                           : AccessibilityRole::group;
}

std::string View::accessibilityName() const
{
    return _accessibilityLabel.empty() ? accessibilityTitle() : _accessibilityLabel;
}

unsigned View::accessibilityStates() const
{
    return accessibilityEnabled;
}

// ---- Window ----

AccessibilityRole Window::accessibilityRole() const
{
    if (_accessibilityRole)
        return *_accessibilityRole;
    return isSheet() ? AccessibilityRole::dialog : AccessibilityRole::window;
}

// ---- Snapshots ----

namespace {

// `clip`: what the ancestors leave visible, in window coordinates; empty when nothing shows (the window
// is not on screen).
void addElements(View& view, const Rect& clip, std::vector<AccessibilityElement>& into)
{
    if (view.isHidden() || view.alphaValue() <= 0)
        return;
    Rect frame = view.convertRectTo(view.bounds(), nullptr);
    AccessibilityRole role = view.accessibilityRole();
    std::vector<AccessibilityElement>* children = &into;
    if (role != AccessibilityRole::none) {
        AccessibilityElement element;
        element.view = view.weak_from_this();
        element.viewAddress = &view;
        element.role = role;
        element.name = view.accessibilityName();
        element.identifier = view.accessibilityIdentifier();
        element.description = view.toolTip();
        if (auto text = view.accessibilityText()) {
            element.text = std::move(*text);
            element.hasText = true;
        }
        element.frame = frame;
        element.states = view.accessibilityStates();
        if (!frame.intersection(clip).isEmpty())
            element.states |= accessibilityShowing;
        element.hasPress = view.hasAccessibilityPress();
        into.push_back(std::move(element));
        children = &into.back().children;
    }
    Rect inside = view.clipsToBounds() ? clip.intersection(frame) : clip;
    // Subviews are kept back to front; the snapshot reads them in the same order.
    if (view.accessibilityExposesSubviews())
        for (const auto& subview : view.subviews())
            addElements(*subview, inside, *children);
    for (AccessibilityElement& part : view.accessibilityParts()) {
        part.view = view.weak_from_this();
        part.viewAddress = &view;
        part.frame = view.convertRectTo(part.frame, nullptr);
        if (!part.frame.intersection(inside).isEmpty())
            part.states |= accessibilityShowing;
        children->push_back(std::move(part));
    }
}

} // namespace

AccessibilityElement accessibilitySnapshot(Window& window)
{
    AccessibilityElement root;
    root.role = window.accessibilityRole();
    root.name = window.accessibilityName();
    root.frame = {{0, 0}, window.frame().size};
    root.states = accessibilityEnabled;
    bool showing = window.isVisible() && !window.isMiniaturized();
    if (showing)
        root.states |= accessibilityShowing;
    Rect clip = showing ? root.frame : Rect::zero();
    if (const auto& titlebar = window.titlebarView())
        addElements(*titlebar, clip, root.children);
    if (const auto& content = window.contentView())
        addElements(*content, clip, root.children);
    return root;
}

bool postAccessibilityClick(View& view, std::optional<Rect> part)
{
    Window* window = view.window();
    if (!window)
        return false;
    Rect frame = view.convertRectTo(part ? *part : view.bounds(), nullptr);
    Point centre{frame.midX(), frame.midY()};
    auto shared = window->shared_from_this();
    auto& application = Application::shared();
    application.postEvent(Event::mouseEvent(EventType::leftMouseDown, centre, 0, shared, 1));
    application.postEvent(Event::mouseEvent(EventType::leftMouseUp, centre, 0, shared, 1));
    return true;
}

} // namespace kit
