#include "platform/kit/menus/Menu.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/menus/DesktopKeyEquivalents.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/menus/MenuOpenState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kit {

using foundation::precondition;

namespace {
constexpr CGFloat kDefaultMinimumWidth = 120;

// Main-menu key equivalents reach the menus through the application's handler, installed with the
// first menu.
void installKeyEquivalentHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Application::setMenuKeyEquivalentHandler(
        [](Menu& menu, const Event& event) { return menu.performKeyEquivalent(event); });
}
} // namespace

Menu::Menu(std::string title)
    : _title(std::move(title))
{
    installKeyEquivalentHandler();
}

Menu::~Menu()
{
    for (const auto& item : _items) {
        item->setMenu(nullptr);
        if (item->submenu())
            item->submenu()->_supermenu = nullptr;
    }
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item)
{
    insertItem(item, numberOfItems());
}

std::shared_ptr<MenuItem> Menu::addItem(std::string title, std::function<void(MenuItem&)> action,
                                        std::string keyEquivalent)
{
    auto item = std::make_shared<MenuItem>(std::move(title), std::move(action), std::move(keyEquivalent));
    addItem(item);
    return item;
}

void Menu::insertItem(const std::shared_ptr<MenuItem>& item, int index)
{
    precondition(item != nullptr, "inserting no menu item");
    precondition(item->menu() == nullptr, "menu item \"" + item->title() + "\" is in another menu already");
    precondition(index >= 0 && index <= numberOfItems(), "menu item index out of range");
    _items.insert(_items.begin() + index, item);
    item->setMenu(this);
    if (item->submenu())
        item->submenu()->_supermenu = this;
}

void Menu::removeItem(const std::shared_ptr<MenuItem>& item)
{
    if (!item)
        return;
    const int at = index(*item);
    if (at >= 0)
        removeItem(at);
}

void Menu::removeItem(int index)
{
    precondition(index >= 0 && index < numberOfItems(), "menu item index out of range");
    auto item = _items[static_cast<std::size_t>(index)];
    _items.erase(_items.begin() + index);
    item->setMenu(nullptr);
    if (item->submenu())
        item->submenu()->_supermenu = nullptr;
}

void Menu::removeAllItems()
{
    while (!_items.empty())
        removeItem(numberOfItems() - 1);
}

std::shared_ptr<MenuItem> Menu::item(int index) const
{
    if (index < 0 || index >= numberOfItems())
        return nullptr;
    return _items[static_cast<std::size_t>(index)];
}

std::shared_ptr<MenuItem> Menu::item(const std::string& title) const
{
    for (const auto& item : _items)
        if (item->title() == title)
            return item;
    return nullptr;
}

std::shared_ptr<MenuItem> Menu::itemWithTag(int tag) const
{
    for (const auto& item : _items) {
        if (item->tag() == tag && !item->isSeparatorItem())
            return item;
        if (item->submenu())
            if (auto found = item->submenu()->itemWithTag(tag))
                return found;
    }
    return nullptr;
}

int Menu::index(const MenuItem& item) const
{
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == &item)
            return static_cast<int>(i);
    return -1;
}

int Menu::indexOfItem(int tag) const
{
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->tag() == tag)
            return static_cast<int>(i);
    return -1;
}

void Menu::performActionForItem(int index)
{
    auto item = this->item(index);
    precondition(item != nullptr, "menu item index out of range");
    item->performAction();
}

void Menu::update()
{
    if (!_autoenables)
        return;
    for (const auto& item : _items)
        item->setEnabled(item->isEffectivelyEnabled());
}

CGFloat Menu::width() const
{
    CGFloat width = std::max(_minimumWidth, kDefaultMinimumWidth);
    for (const auto& item : _items) {
        if (item->isHidden())
            continue;
        if (item->view())
            width = std::max(width, item->view()->frame().size.width);
        else if (!item->isSeparatorItem())
            width = std::max(width, std::ceil(detail::MenuRowView::widthFor(*item)));
    }
    return width;
}

std::shared_ptr<Window> Menu::window() const
{
    return _open ? _open->window : nullptr;
}

MenuItem* Menu::highlightedItem() const
{
    return _open ? _open->highlighted.get() : nullptr;
}

Rect Menu::rectOfItem(const MenuItem& item) const
{
    if (!_open)
        return Rect::zero();
    for (const auto& row : _open->rows)
        if (row.item.get() == &item)
            return row.view->convertRectTo(row.view->bounds(), nullptr);
    return Rect::zero();
}

bool Menu::performKeyEquivalent(const Event& event)
{
    if (event.type() != EventType::keyDown)
        return false;
    constexpr std::uint64_t relevant = modifierShift | modifierControl | modifierOption | modifierCommand;
    const std::uint64_t held = event.modifierFlags() & relevant;
    std::string key = event.charactersIgnoringModifiers();
    for (auto& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& item : _items) {
        if (item->submenu() && item->submenu()->performKeyEquivalent(event))
            return true;
        if (item->keyEquivalent().empty() || item->isHidden())
            continue;
        std::string wanted = item->keyEquivalent();
        std::uint64_t mask = detail::desktopModifierMask(item->keyEquivalentModifierMask()) & relevant;
        if (wanted.size() == 1 && std::isupper(static_cast<unsigned char>(wanted[0]))) {
            mask |= modifierShift;
            wanted[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(wanted[0])));
        }
        if (wanted != key || mask != held)
            continue;
        if (!item->isEffectivelyEnabled())
            return false;
        item->performAction();
        return true;
    }
    return false;
}

} // namespace kit
