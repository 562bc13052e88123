#pragma once

// What the kit tells assistive technology (screen readers, test drivers) about its windows and views.
//
// Every view answers a role, a name, states, a frame and, when it has one, a default action (see the
// accessibility section of View.h); controls override the answers. The display layer mirrors a window's
// elements on the desktop's accessibility bus: it takes a snapshot of the window (`accessibilitySnapshot`)
// when an assistive client first asks, and again after the window painted, and reports what changed.
// Nothing here runs while no client asks.

#include "platform/kit/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class View;
class Window;

enum class AccessibilityRole : std::uint8_t {
    // Layout only: not an element; its subviews stand in its place.
    none,
    group,
    // Windows.
    window,
    dialog,
    alert,
    popover,
    menu,
    // Controls.
    pushButton,
    toggleButton,
    checkBox,
    radioButton,
    popUpButton,
    textField,
    passwordField,
    label,
    link,
    image,
    menuItem,
    progressIndicator,
    // Collections.
    table,
    row,
    cell,
    scrollArea,
};

// The states an element can be in, as bits.
enum AccessibilityState : unsigned {
    accessibilityEnabled = 1u << 0,
    accessibilityFocusable = 1u << 1,
    accessibilityFocused = 1u << 2,
    accessibilityCheckable = 1u << 3,
    accessibilityChecked = 1u << 4,
    accessibilityMixed = 1u << 5,
    accessibilitySelectable = 1u << 6,
    accessibilitySelected = 1u << 7,
    accessibilityShowing = 1u << 8,
    accessibilityEditable = 1u << 9,
    accessibilityMultiLine = 1u << 10,
};

// "push button", "text field": for logs and test output.
const char* accessibilityRoleName(AccessibilityRole role);

// One element of a window as assistive technology sees it, with the elements inside it.
struct AccessibilityElement {
    // The view it stands for (null for the window itself); identity across snapshots.
    std::weak_ptr<View> view;
    const View* viewAddress = nullptr;
    // The part of the view it stands for (a link of a label, a segment), -1 for the view itself.
    int part = -1;
    AccessibilityRole role = AccessibilityRole::none;
    std::string name;
    std::string identifier;
    std::string description;
    // The text of a label or field (bullets for a password).
    std::string text;
    unsigned states = 0;
    // In window coordinates (origin at the bottom left of the frame, title bar included).
    Rect frame;
    bool hasPress = false;
    bool hasText = false;
    std::vector<AccessibilityElement> children;

    // The same view (or both the window), and still alive.
    bool sameElement(const AccessibilityElement& other) const;
    // Everything but the children equal.
    bool sameProperties(const AccessibilityElement& other) const;
};

// The window and its visible elements: the title bar's, then the content's, in subview order. Layout-only
// views are left out, their subviews lifted into their place; hidden views and what they hold are left
// out, and so are the subviews of views that present them as part of themselves (a button's label).
AccessibilityElement accessibilitySnapshot(Window& window);

// Clicks the view as the user would, by a press and a release at its centre (or at the centre of `part`,
// in the view's bounds) queued for its window: for views whose default action is whatever their own mouse
// handling does. False when it is in no window.
bool postAccessibilityClick(View& view, std::optional<Rect> part = std::nullopt);

} // namespace kit
