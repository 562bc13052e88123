#pragma once

#include "platform/kit/Forward.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class AttributedString;
class Menu;
class MenuItem;

// The check state of an item or button; raw values are the platform's.
enum class ControlStateValue : int { mixed = -1, off = 0, on = 1 };

// A responder on the chain that decides whether menu items for its actions are enabled. A responder
// that does not implement it leaves them enabled.
class MenuItemValidation {
public:
    virtual ~MenuItemValidation() = default;
    virtual bool validateMenuItem(MenuItem& item) = 0;
};

// One row of a menu: a title (or attributed title), image, check state, tag, key equivalent, and what
// choosing it does — a closure (with an optional target that validates it), or an action name sent up
// the responder chain — or a submenu, or a custom view, or a separator.
//
// Enabling, when the menu auto-enables (the default): an item with neither closure nor action name nor
// submenu is disabled; a closure is enabled unless its target validates it away; an action name is
// enabled when a responder on the chain (or the target) performs it and does not validate it away.
//
// Main thread only.
class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    using Action = std::function<void(MenuItem& sender)>;

    explicit MenuItem(std::string title = {}, Action action = {}, std::string keyEquivalent = {});
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    static std::shared_ptr<MenuItem> separatorItem();
    bool isSeparatorItem() const { return _separator; }

    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }
    const std::shared_ptr<AttributedString>& attributedTitle() const { return _attributedTitle; }
    void setAttributedTitle(std::shared_ptr<AttributedString> title) { _attributedTitle = std::move(title); }
    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image) { _image = std::move(image); }
    ControlStateValue state() const { return _state; }
    void setState(ControlStateValue state) { _state = state; }
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& toolTip() const { return _toolTip; }
    void setToolTip(std::string toolTip) { _toolTip = std::move(toolTip); }
    int indentationLevel() const { return _indentationLevel; }
    void setIndentationLevel(int level) { _indentationLevel = level; }
    const std::any& representedObject() const { return _representedObject; }
    void setRepresentedObject(std::any object) { _representedObject = std::move(object); }

    // The key that chooses the item from the keyboard ("q", "," …; uppercase implies Shift) with the
    // modifiers that must be held (Command by default, which is Ctrl on this desktop, pressed and shown).
    const std::string& keyEquivalent() const { return _keyEquivalent; }
    void setKeyEquivalent(std::string key) { _keyEquivalent = std::move(key); }
    std::uint64_t keyEquivalentModifierMask() const { return _keyEquivalentModifiers; }
    void setKeyEquivalentModifierMask(std::uint64_t mask) { _keyEquivalentModifiers = mask; }
    // The key equivalent as the desktop shows it: the modifiers by name ("Shift+", "Ctrl+", "Alt+"), then
    // the key, letters upper-cased ("Shift+Ctrl+Q" for "Q" with Command); Return, Esc, Tab, Delete and
    // Space by their key names ("Enter", "Esc", "Tab", "Backspace", "Space"). Empty without one.
    std::string keyEquivalentDisplayString() const
    {
        return keyEquivalentDisplayString(_keyEquivalent, _keyEquivalentModifiers);
    }
    static std::string keyEquivalentDisplayString(const std::string& key, std::uint64_t modifierMask);

    const Action& action() const { return _action; }
    void setAction(Action action) { _action = std::move(action); }
    // An action sent up the responder chain (from the key window's first responder) when chosen, in
    // place of a closure, or to `target` when one is set.
    const std::string& actionName() const { return _actionName; }
    void setActionName(std::string name) { _actionName = std::move(name); }
    Responder* target() const;
    void setTarget(const std::shared_ptr<Responder>& target) { _target = target; }
    bool hasAction() const { return _action || !_actionName.empty(); }

    // The flag used when the menu does not auto-enable; see `isEffectivelyEnabled` for what shows.
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    // Hidden items keep their index but take no row and cannot be chosen.
    bool isHidden() const { return _hidden; }
    void setHidden(bool hidden) { _hidden = hidden; }
    bool isHighlighted() const { return _highlighted; }

    const std::shared_ptr<Menu>& submenu() const { return _submenu; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    bool hasSubmenu() const { return _submenu != nullptr; }
    // The menu holding the item; null while it is in none.
    Menu* menu() const { return _menu; }

    // A custom view drawn in place of the standard row; it receives the mouse while the menu is open.
    const std::shared_ptr<View>& view() const { return _view; }
    void setView(std::shared_ptr<View> view);

    // Performs what choosing the item does (the closure or the action); false when it has none or
    // nobody performed the action.
    bool performAction();
    // Whether the item can be chosen now, by its menu's enabling rule.
    bool isEffectivelyEnabled();

private:
    friend class Menu;
    friend class MenuTracking;
    void setMenu(Menu* menu) { _menu = menu; }
    void setHighlighted(bool highlighted) { _highlighted = highlighted; }

    std::string _title;
    std::string _keyEquivalent;
    std::string _actionName;
    std::string _toolTip;
    std::shared_ptr<AttributedString> _attributedTitle;
    std::shared_ptr<Image> _image;
    std::shared_ptr<Menu> _submenu;
    std::shared_ptr<View> _view;
    std::shared_ptr<View> _viewRow; // the row that holds the custom view while the menu shows
    std::any _representedObject;
    Action _action;
    std::weak_ptr<Responder> _target;
    Menu* _menu = nullptr; // the menu owns its items and clears this when it lets one go
    std::uint64_t _keyEquivalentModifiers;
    ControlStateValue _state = ControlStateValue::off;
    int _tag = 0;
    int _indentationLevel = 0;
    bool _enabled = true;
    bool _hidden = false;
    bool _highlighted = false;
    bool _separator = false;
};

// The item whose custom view holds `view` (the view itself or an ancestor of it); null outside menus.
std::shared_ptr<MenuItem> enclosingMenuItem(const View& view);

} // namespace kit
