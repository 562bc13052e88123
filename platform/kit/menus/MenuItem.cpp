#include "platform/kit/menus/MenuItem.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/Responder.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/menus/DesktopKeyEquivalents.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuRowView.h"

#include <cctype>
#include <unordered_map>

namespace kit {

std::string MenuItem::keyEquivalentDisplayString(const std::string& key, std::uint64_t modifierMask)
{
    if (key.empty())
        return {};
    std::uint64_t mask = detail::desktopModifierMask(modifierMask);
    std::string shown = key;
    if (key.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(key[0]);
        if (std::isupper(c))
            mask |= modifierShift;
        switch (c) {
        case '\r':
        case '\n':
            shown = "Enter";
            break;
        case 0x1b:
            shown = "Esc";
            break;
        case '\t':
            shown = "Tab";
            break;
        case 0x7f:
        case '\b':
            shown = "Backspace";
            break;
        case ' ':
            shown = "Space";
            break;
        default:
            shown = std::string(1, static_cast<char>(std::toupper(c)));
        }
    }
    std::string modifiers;
    if (mask & modifierShift)
        modifiers += "Shift+";
    if (mask & modifierControl)
        modifiers += "Ctrl+";
    if (mask & modifierOption)
        modifiers += "Alt+";
    return modifiers + shown;
}

namespace {
std::unordered_map<const View*, std::weak_ptr<MenuItem>>& customViewOwners()
{
    static std::unordered_map<const View*, std::weak_ptr<MenuItem>> owners;
    return owners;
}
} // namespace

MenuItem::MenuItem(std::string title, Action action, std::string keyEquivalent)
    : _title(std::move(title))
    , _keyEquivalent(std::move(keyEquivalent))
    , _action(std::move(action))
    , _keyEquivalentModifiers(modifierCommand)
{
}

MenuItem::~MenuItem()
{
    if (_view)
        customViewOwners().erase(_view.get());
    if (_submenu)
        _submenu->_supermenu = nullptr;
}

std::shared_ptr<MenuItem> MenuItem::separatorItem()
{
    auto item = std::make_shared<MenuItem>();
    item->_separator = true;
    item->_enabled = false;
    return item;
}

Responder* MenuItem::target() const
{
    auto target = _target.lock();
    return target.get();
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu)
{
    if (submenu == _submenu)
        return;
    foundation::precondition(!submenu || !submenu->_supermenu, "a menu can be the submenu of one item only");
    if (_submenu)
        _submenu->_supermenu = nullptr;
    _submenu = std::move(submenu);
    if (_submenu)
        _submenu->_supermenu = _menu;
}

void MenuItem::setView(std::shared_ptr<View> view)
{
    if (view == _view)
        return;
    if (_view) {
        customViewOwners().erase(_view.get());
        if (_viewRow && _view->superview() == _viewRow.get())
            _view->removeFromSuperview();
    }
    _view = std::move(view);
    _viewRow = nullptr;
    if (_view) {
        // The view joins its row when the menu shows, as on the platform; until then the item is found
        // through this table.
        customViewOwners()[_view.get()] = weak_from_this();
        _viewRow = std::make_shared<detail::MenuRowView>(weak_from_this(), _view->frame().size);
    }
}

bool MenuItem::isEffectivelyEnabled()
{
    if (_separator || _hidden)
        return false;
    if (!_menu || !_menu->autoenablesItems())
        return _enabled;
    if (_submenu)
        return true;
    if (!hasAction())
        return false;
    Responder* target = this->target();
    if (!_actionName.empty()) {
        target = Application::shared().targetForAction(_actionName, target);
        if (!target)
            return false;
    }
    if (auto* validator = dynamic_cast<MenuItemValidation*>(target))
        return validator->validateMenuItem(*this);
    return true;
}

bool MenuItem::performAction()
{
    // The item may drop out of its menu in its own action.
    auto keepAlive = shared_from_this();
    if (_action) {
        _action(*this);
        return true;
    }
    if (!_actionName.empty())
        return Application::shared().sendAction(_actionName, target(), keepAlive);
    return false;
}

std::shared_ptr<MenuItem> enclosingMenuItem(const View& view)
{
    for (const View* v = &view; v; v = v->superview()) {
        if (auto* row = dynamic_cast<const detail::MenuRowView*>(v))
            return row->item();
        if (auto it = customViewOwners().find(v); it != customViewOwners().end())
            return it->second.lock();
    }
    return nullptr;
}

} // namespace kit
