/*
 * Keeps the model of the status bar: one shared bar owns its items, and each item owns a button.
 * The setters here store the new value first and then call the one process-wide change handler, so
 * the handler reads current state; the bar does the same after items join or leave. A click goes
 * from the button through a weak link to its item, whose menu takes precedence over the button's
 * own action.
 */
#include "platform/kit/statusbar/StatusBar.h"

#include "platform/kit/menus/Menu.h"

#include <algorithm>

namespace kit {

namespace {
constexpr CGFloat kCharacterWidth = 7;
constexpr CGFloat kPadding = 8;

std::function<void()>& changeHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void StatusBar::setChangeHandler(std::function<void()> handler)
{
    changeHandler() = std::move(handler);
}

void StatusBar::notifyChanged()
{
    if (changeHandler())
        changeHandler()();
}

void StatusBarButton::setImage(std::shared_ptr<Image> image)
{
    _image = std::move(image);
    StatusBar::notifyChanged();
}

void StatusBarButton::setTitle(std::string title)
{
    _title = std::move(title);
    StatusBar::notifyChanged();
}

void StatusBarButton::setAppearsDisabled(bool disabled)
{
    _appearsDisabled = disabled;
    StatusBar::notifyChanged();
}

void StatusItem::setLength(CGFloat length)
{
    _length = length;
    StatusBar::notifyChanged();
}

void StatusItem::setMenu(std::shared_ptr<Menu> menu)
{
    _menu = std::move(menu);
    StatusBar::notifyChanged();
}

void StatusItem::setVisible(bool visible)
{
    _visible = visible;
    StatusBar::notifyChanged();
}

StatusBarButton::StatusBarButton()
    : View(Rect{{0, 0}, {22, 22}})
{
}

void StatusBarButton::mouseDown(const Event& /*event*/)
{
    performClick();
}

void StatusBarButton::performClick()
{
    if (_appearsDisabled)
        return;
    // The lock keeps the item alive while its menu tracks, even if the bar drops it meanwhile.
    auto item = _item.lock();
    if (item && item->menu()) {
        // The menu drops down from the button and tracks until it closes.
        _highlighted = true;
        auto menu = item->menu();
        menu->popUp(nullptr, {0, 0}, this);
        _highlighted = false;
        return;
    }
    if (_action)
        _action();
}

StatusItem::StatusItem(CGFloat length)
    : _button(std::make_shared<StatusBarButton>())
    , _length(length)
{
}

std::shared_ptr<StatusItem> StatusItem::make(CGFloat length)
{
    auto item = std::make_shared<StatusItem>(length);
    // The back link needs a shared pointer to the item, so it is set here and not in the
    // constructor.
    item->_button->_item = item;
    return item;
}

CGFloat StatusItem::width(CGFloat thickness) const
{
    if (_length == kSquareStatusItemLength)
        return thickness;
    if (_length >= 0)
        return _length;
    // A four-byte title takes 8 * 2 + 4 * 7 = 44; an image in a bar of 22 adds 22 - 8, giving 58.
    CGFloat width = kPadding * 2 + static_cast<CGFloat>(_button->title().size()) * kCharacterWidth;
    if (_button->image())
        width += thickness - kPadding;
    return width;
}

StatusBar& StatusBar::system()
{
    static StatusBar bar;
    return bar;
}

std::shared_ptr<StatusItem> StatusBar::statusItem(CGFloat length)
{
    auto item = StatusItem::make(length);
    item->_bar = this;
    _items.push_back(item);
    notifyChanged();
    return item;
}

void StatusBar::removeStatusItem(const std::shared_ptr<StatusItem>& item)
{
    // An item the bar does not hold, null included, changes nothing and sends no notice.
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end())
        return;
    (*it)->_bar = nullptr;
    _items.erase(it);
    notifyChanged();
}

void StatusBar::removeAllForTesting()
{
    for (const auto& item : _items)
        item->_bar = nullptr;
    _items.clear();
    notifyChanged();
}

} // namespace kit
