// What the kit's own views and controls tell assistive technology (see Accessibility.h).

#include "platform/foundation/Text.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/Window.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/Control.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/menus/MenuRowView.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/text/TextLayout.h"

namespace kit {

namespace {

bool isFirstResponder(const View& view)
{
    return view.window() && view.window()->firstResponder() == &view;
}

} // namespace

// ---- Control ----

unsigned Control::accessibilityStates() const
{
    unsigned states = isEnabled() ? unsigned(accessibilityEnabled) : 0u;
    if (acceptsFirstResponder())
        states |= accessibilityFocusable;
    if (isFirstResponder(*this))
        states |= accessibilityFocused;
    return states;
}

bool Control::accessibilityPerformPress()
{
    if (!isEnabled())
        return false;
    performClick();
    return true;
}

// ---- Button ----

AccessibilityRole Button::defaultAccessibilityRole() const
{
    switch (buttonType()) {
    case ButtonType::switchButton:
        return AccessibilityRole::checkBox;
    case ButtonType::radio:
        return AccessibilityRole::radioButton;
    case ButtonType::pushOnPushOff:
    case ButtonType::toggle:
    case ButtonType::onOff:
        return AccessibilityRole::toggleButton;
    default:
        return AccessibilityRole::pushButton;
    }
}

unsigned Button::accessibilityStates() const
{
    unsigned states = Control::accessibilityStates();
    switch (defaultAccessibilityRole()) {
    case AccessibilityRole::checkBox:
    case AccessibilityRole::radioButton:
    case AccessibilityRole::toggleButton:
        states |= accessibilityCheckable;
        if (state() == ControlStateValue::on)
            states |= accessibilityChecked;
        else if (state() == ControlStateValue::mixed)
            states |= accessibilityMixed;
        break;
    default:
        break;
    }
    return states;
}

// ---- Segmented control ----

std::vector<AccessibilityElement> SegmentedControl::accessibilityParts() const
{
    std::vector<AccessibilityElement> parts;
    for (int segment = 0; segment < segmentCount(); ++segment) {
        AccessibilityElement part;
        part.part = segment;
        part.role = trackingMode() == SegmentSwitchTracking::selectOne   ? AccessibilityRole::radioButton
                    : trackingMode() == SegmentSwitchTracking::selectAny ? AccessibilityRole::toggleButton
                                                                         : AccessibilityRole::pushButton;
        part.name = label(segment);
        part.frame = rectOfSegment(segment);
        part.hasPress = true;
        if (isEnabled() && isEnabled(segment))
            part.states |= accessibilityEnabled;
        if (trackingMode() != SegmentSwitchTracking::momentary) {
            part.states |= accessibilityCheckable;
            if (isSelected(segment))
                part.states |= accessibilityChecked;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

bool SegmentedControl::accessibilityPressPart(int part)
{
    if (!isEnabled() || !isEnabled(part))
        return false;
    return postAccessibilityClick(*this, rectOfSegment(part));
}

std::string PopUpButton::accessibilityTitle() const
{
    return pullsDown() ? title() : titleOfSelectedItem();
}

// ---- TextField ----

AccessibilityRole TextField::defaultAccessibilityRole() const
{
    if (isSecure())
        return AccessibilityRole::passwordField;
    return isEditable() ? AccessibilityRole::textField : AccessibilityRole::label;
}

std::string TextField::accessibilityTitle() const
{
    if (!isEditable() && !isSecure())
        return stringValue();
    // A field's text is its value, not its name: the placeholder says what it is for. A secure
    // field's text is never a name.
    if (!placeholderString().empty())
        return placeholderString();
    if (placeholderAttributedString())
        return placeholderAttributedString()->string();
    return {};
}

std::optional<std::string> TextField::accessibilityText() const
{
    if (!isSecure())
        return stringValue();
    std::string bullets;
    for (std::size_t i = 0, n = foundation::Text::utf16Length(stringValue()); i < n; ++i)
        bullets += "\u2022";
    return bullets;
}

unsigned TextField::accessibilityStates() const
{
    unsigned states = Control::accessibilityStates();
    if (isEditable())
        states |= accessibilityEditable;
    // While the field is edited its field editor is first responder.
    if (currentEditor() && isFirstResponder(*currentEditor()))
        states |= accessibilityFocused;
    return states;
}

bool TextField::accessibilityPerformPress()
{
    if (!isEnabled() || !acceptsFirstResponder() || !window())
        return false;
    if (currentEditor())
        return true;
    return window()->makeFirstResponder(this);
}

std::optional<std::pair<std::size_t, std::size_t>> TextField::accessibilitySelection() const
{
    // A secure field's editor holds the real characters; its bullets keep the same offsets.
    if (auto* editor = currentEditor())
        return editor->accessibilitySelection();
    return std::nullopt;
}

std::optional<Rect> TextField::accessibilityCharacterFrame(std::size_t character) const
{
    if (auto* editor = currentEditor())
        return editor->accessibilityCharacterFrame(character);
    return std::nullopt;
}

// ---- Text view ----

namespace {

bool isLeadSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isTrailSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// Characters (code points) before a UTF-16 index, and the index where a character starts.
std::size_t charactersBefore(const std::u16string& text, std::size_t index)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::min(index, text.size()); ++i)
        count += isTrailSurrogate(text[i]) ? 0 : 1;
    return count;
}

std::size_t unitIndexOf(const std::u16string& text, std::size_t character)
{
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size() && seen < character; ++i)
        seen += isTrailSurrogate(text[i]) ? 0 : 1;
    while (i < text.size() && isTrailSurrogate(text[i]))
        ++i;
    return i;
}

} // namespace

std::optional<std::pair<std::size_t, std::size_t>> TextView::accessibilitySelection() const
{
    if (_selection.length == 0)
        return std::nullopt;
    return std::pair{charactersBefore(_text, _selection.location), charactersBefore(_text, _selection.end())};
}

std::optional<Rect> TextView::accessibilityCharacterFrame(std::size_t character) const
{
    const std::size_t start = unitIndexOf(_text, character);
    if (start >= _text.size())
        return std::nullopt;
    const std::size_t length = isLeadSurrogate(_text[start]) && start + 1 < _text.size() ? 2 : 1;
    const Point origin = layoutOrigin();
    return convertRectTo(textLayout().boundingRect({start, length}).offsetBy(origin.x, origin.y), nullptr);
}

unsigned TextView::accessibilityStates() const
{
    unsigned states = accessibilityEnabled | accessibilityMultiLine;
    if (isEditable())
        states |= accessibilityEditable;
    if (acceptsFirstResponder())
        states |= accessibilityFocusable;
    if (isFirstResponder(*this))
        states |= accessibilityFocused;
    return states;
}

// ---- Tables ----

std::string TableCellView::accessibilityTitle() const
{
    return textField() ? textField()->stringValue() : std::string();
}

unsigned TableRowView::accessibilityStates() const
{
    return accessibilityEnabled | accessibilitySelectable |
           (isSelected() ? unsigned(accessibilitySelected) : 0u);
}

bool TableRowView::accessibilityPerformPress()
{
    return postAccessibilityClick(*this);
}

// ---- Menus ----

namespace detail {

AccessibilityRole MenuRowView::defaultAccessibilityRole() const
{
    return _separator ? AccessibilityRole::none : AccessibilityRole::menuItem;
}

std::string MenuRowView::accessibilityTitle() const
{
    auto menuItem = item();
    if (!menuItem)
        return {};
    // A row of the item's own view says what that view says of itself.
    if (menuItem->title().empty() && menuItem->view())
        return menuItem->view()->accessibilityName();
    return menuItem->title();
}

unsigned MenuRowView::accessibilityStates() const
{
    auto menuItem = item();
    if (!menuItem)
        return 0;
    // Enabled as the row shows it: asking the item again would run the menu's validation on every frame.
    unsigned states = _enabled ? unsigned(accessibilityEnabled) : 0u;
    if (menuItem->state() == ControlStateValue::on)
        states |= accessibilityCheckable | accessibilityChecked;
    else if (menuItem->state() == ControlStateValue::mixed)
        states |= accessibilityCheckable | accessibilityMixed;
    if (_highlighted)
        states |= accessibilitySelected;
    return states;
}

bool MenuRowView::accessibilityExposesSubviews() const
{
    auto menuItem = item();
    return menuItem && menuItem->view();
}

bool MenuRowView::accessibilityPerformPress()
{
    auto menuItem = item();
    if (_separator || !menuItem || !_enabled)
        return false;
    return postAccessibilityClick(*this);
}

} // namespace detail

// ---- Title bar ----

std::string StandardWindowButton::accessibilityTitle() const
{
    switch (_kind) {
    case WindowButton::closeButton:
        return "Close";
    case WindowButton::miniaturizeButton:
        return "Minimize";
    case WindowButton::zoomButton:
        return "Zoom";
    }
    return {};
}

bool StandardWindowButton::accessibilityPerformPress()
{
    return performAction();
}

} // namespace kit
