#include "platform/kit/controls/PopUpButton.h"

#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

#include <algorithm>

namespace kit {

PopUpButton::PopUpButton(const Rect& frame, bool pullsDown)
    : Button(frame)
    , _menu(std::make_shared<Menu>())
    , _pullsDown(pullsDown)
{
    setImagePosition(ImagePosition::noImage);
    setAlignment(TextAlignment::natural);
}

PopUpButton::~PopUpButton() = default;

void PopUpButton::setMenu(std::shared_ptr<Menu> menu)
{
    _menu = menu ? std::move(menu) : std::make_shared<Menu>();
    _selected.reset();
    if (!_pullsDown && _menu->numberOfItems() > 0)
        _selected = _menu->item(0);
    syncTitle();
}

void PopUpButton::setPullsDown(bool pullsDown)
{
    _pullsDown = pullsDown;
    syncTitle();
}

void PopUpButton::addItem(std::string title)
{
    insertItem(std::move(title), numberOfItems());
}

void PopUpButton::addItems(const std::vector<std::string>& titles)
{
    for (const auto& title : titles)
        addItem(title);
}

void PopUpButton::insertItem(std::string title, int index)
{
    // Titles are unique in a pop-up: an item of the same title is replaced.
    if (int existing = indexOfItem(title); existing >= 0) {
        removeItem(existing);
        if (existing < index)
            --index;
    }
    auto item = std::make_shared<MenuItem>(std::move(title));
    _menu->insertItem(item, std::clamp(index, 0, numberOfItems()));
    if (!_pullsDown && !selectedItem())
        _selected = item;
    syncTitle();
}

void PopUpButton::removeItem(int index)
{
    auto removed = item(index);
    if (!removed)
        return;
    _menu->removeItem(index);
    if (_selected.lock() == removed) {
        _selected.reset();
        if (!_pullsDown && numberOfItems() > 0)
            _selected = _menu->item(0);
    }
    syncTitle();
}

void PopUpButton::removeAllItems()
{
    _menu->removeAllItems();
    _selected.reset();
    syncTitle();
}

int PopUpButton::numberOfItems() const
{
    return _menu->numberOfItems();
}

std::vector<std::string> PopUpButton::itemTitles() const
{
    std::vector<std::string> titles;
    for (const auto& item : _menu->items())
        titles.push_back(item->title());
    return titles;
}

std::shared_ptr<MenuItem> PopUpButton::item(int index) const
{
    return index >= 0 && index < numberOfItems() ? _menu->item(index) : nullptr;
}

std::shared_ptr<MenuItem> PopUpButton::lastItem() const
{
    return item(numberOfItems() - 1);
}

int PopUpButton::indexOfItem(const std::string& title) const
{
    const auto& items = _menu->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->title() == title)
            return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<MenuItem> PopUpButton::selectedItem() const
{
    auto selected = _selected.lock();
    // An item taken out of the menu behind the button's back is selected no more.
    if (selected && _menu->index(*selected) < 0)
        return nullptr;
    return selected;
}

int PopUpButton::indexOfSelectedItem() const
{
    auto selected = selectedItem();
    return selected ? _menu->index(*selected) : -1;
}

std::string PopUpButton::titleOfSelectedItem() const
{
    auto selected = selectedItem();
    return selected ? selected->title() : std::string();
}

void PopUpButton::selectItem(const MenuItem* item)
{
    _selected.reset();
    if (item) {
        int index = _menu->index(*item);
        if (index >= 0)
            _selected = _menu->item(index);
    }
    syncTitle();
}

void PopUpButton::selectItemAtIndex(int index)
{
    selectItem(item(index).get());
}

bool PopUpButton::selectItemWithTitle(const std::string& title)
{
    int index = indexOfItem(title);
    selectItemAtIndex(index);
    return index >= 0;
}

bool PopUpButton::selectItemWithTag(int tag)
{
    auto found = _menu->itemWithTag(tag);
    selectItem(found.get());
    return found != nullptr;
}

void PopUpButton::syncTitle()
{
    std::string title;
    if (_pullsDown)
        title = numberOfItems() > 0 ? _menu->item(0)->title() : std::string();
    else
        title = titleOfSelectedItem();
    if (title != this->title())
        setTitle(std::move(title));
    for (const auto& entry : _menu->items()) {
        if (!_pullsDown)
            entry->setState(entry == selectedItem() ? ControlStateValue::on : ControlStateValue::off);
    }
}

void PopUpButton::choose(MenuItem& item)
{
    auto keepAlive = weak_from_this().lock();
    if (!_pullsDown)
        selectItem(&item);
    sendAction();
}

void PopUpButton::didClick()
{
    if (!isEnabled() || numberOfItems() == 0)
        return;
    auto keepAlive = weak_from_this().lock();
    // While the menu is open each item also chooses itself here; their own actions run first.
    std::vector<std::pair<std::shared_ptr<MenuItem>, MenuItem::Action>> originals;
    std::weak_ptr<View> weak = weak_from_this();
    for (const auto& entry : _menu->items()) {
        originals.emplace_back(entry, entry->action());
        MenuItem::Action own = entry->action();
        entry->setAction([weak, own](MenuItem& chosen) {
            if (own)
                own(chosen);
            if (auto self = std::static_pointer_cast<PopUpButton>(weak.lock()))
                self->choose(chosen);
        });
    }
    const MenuItem* positioning = _pullsDown ? nullptr : selectedItem().get();
    _menu->popUp(positioning, Point{0, bounds().height()}, this);
    for (auto& [entry, action] : originals)
        entry->setAction(std::move(action));
}

} // namespace kit
