#pragma once

// The title bar a titled window draws itself, and its standard buttons. The window makes them and lays
// them out (`Window::layoutTitlebar`); the renderer paints them with the rest of the window.

#include "platform/kit/View.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/drawing/Color.h"

namespace kit {

// The bar across the top of a titled window: its background and a line under it, and the window's
// title centred in the system font, kept clear of the buttons and accessories and truncated when it
// does not fit, dimmed while the window is not key. A window whose title bar appears transparent
// shows its content through: only the buttons and accessories draw. A hidden title visibility leaves
// the title out.
class TitlebarView final : public View {
public:
    static constexpr CGFloat kTitleFontSize = 13;
    static constexpr Color kBackgroundColor{0.87, 0.87, 0.87, 1};
    static constexpr Color kInactiveBackgroundColor{0.93, 0.93, 0.93, 1};
    static constexpr Color kTitleColor{0.18, 0.18, 0.18, 1};
    static constexpr Color kInactiveTitleColor{0.55, 0.55, 0.55, 1};

    using View::View;

    void draw(const Rect& dirtyRect) override;
    // Where the title goes, in the bar's coordinates: centred on the bar when the room between what
    // sits on its left and on its right allows, else moved or narrowed into that room. Empty when
    // nothing is drawn for the title.
    Rect titleRect() const;
};

// One standard window button: a flat glyph (a cross to close, a bar to minimise, a square to zoom, two
// squares while zoomed) that gets a round backdrop under the pointer and a darker one while pressed.
// A click that ends inside it sends the window `performClose`, `miniaturize` or `zoom`; a press
// dragged out and released elsewhere does nothing.
class StandardWindowButton final : public View {
public:
    // A push button named "Close", "Minimize" or "Zoom"; a press does what its click does.
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::pushButton; }
    std::string accessibilityTitle() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;
    StandardWindowButton(WindowButton kind, const Rect& frame);

    WindowButton kind() const { return _kind; }
    bool isHovered() const { return _hovered; }
    bool isPressed() const { return _pressed; }

    void draw(const Rect& dirtyRect) override;
    void viewDidMoveToWindow() override;
    bool acceptsFirstMouse(const Event*) override { return true; }
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    void mouseEntered(const Event& event) override;
    void mouseExited(const Event& event) override;

private:
    bool containsEvent(const Event& event) const;
    // Sends the window what the button stands for; false when it is in no window.
    bool performAction();
    void setLook(bool hovered, bool pressed);

    WindowButton _kind;
    bool _hovered = false;
    bool _pressed = false;
    bool _tracking = false; // a press that began here is held
};

// The button that opens the application's main menu from a window's title bar, on a desktop where
// applications have no menu bar of their own (see `Application::showsMainMenuInWindows`): three bars
// that get the standard buttons' round backdrop under the pointer and while the menu is open. A press
// drops the main menu down from the button, right edges aligned, and tracks it until it closes; F10
// in the window does the same (`Window::showMainMenu`).
class MainMenuButton final : public View {
public:
    MainMenuButton(const Rect& frame);

    // A push button named "Main Menu"; a press opens the menu once the press has been answered.
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::pushButton; }
    std::string accessibilityTitle() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

    bool isHovered() const { return _hovered; }
    bool isMenuOpen() const { return _open; }
    // Opens the main menu under the button and returns when it has closed; true when an item was
    // chosen. False at once when the application has no main menu or a menu tracks already.
    bool openMenu();

    void draw(const Rect& dirtyRect) override;
    void viewDidMoveToWindow() override;
    bool acceptsFirstMouse(const Event*) override { return true; }
    void mouseDown(const Event& event) override;
    void mouseEntered(const Event& event) override;
    void mouseExited(const Event& event) override;

private:
    bool _hovered = false;
    bool _open = false;
};

} // namespace kit
