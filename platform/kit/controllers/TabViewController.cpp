#include "platform/kit/controllers/TabViewController.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/View.h"

#include <algorithm>

namespace kit {

std::shared_ptr<TabViewItem> TabViewItem::make(std::shared_ptr<ViewController> controller)
{
    foundation::precondition(controller != nullptr, "a tab needs a controller");
    auto item = std::make_shared<TabViewItem>();
    item->setLabel(controller->title());
    item->setViewController(std::move(controller));
    return item;
}

void TabViewController::addTabViewItem(const std::shared_ptr<TabViewItem>& item)
{
    insertTabViewItem(item, _items.size());
}

void TabViewController::insertTabViewItem(const std::shared_ptr<TabViewItem>& item, std::size_t index)
{
    foundation::precondition(item && item->viewController(), "a tab needs a controller");
    if (std::find(_items.begin(), _items.end(), item) != _items.end() || tabViewItem(*item->viewController()))
        return;
    index = std::min(index, _items.size());
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    addChild(item->viewController());
    if (_selected < 0) {
        _selected = 0;
        showSelected(-1);
    } else if (static_cast<int>(index) <= _selected) {
        ++_selected;
    }
}

void TabViewController::removeTabViewItem(const std::shared_ptr<TabViewItem>& item)
{
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end())
        return;
    const int index = static_cast<int>(it - _items.begin());
    const bool wasSelected = index == _selected;
    if (wasSelected && isViewLoaded() && item->viewController()->isViewLoaded())
        item->viewController()->view()->removeFromSuperview();
    _items.erase(it);
    item->viewController()->removeFromParent();
    if (_items.empty()) {
        _selected = -1;
    } else if (wasSelected) {
        _selected = std::min(index, static_cast<int>(_items.size()) - 1);
        showSelected(-1);
    } else if (index < _selected) {
        --_selected;
    }
}

std::shared_ptr<TabViewItem> TabViewController::tabViewItem(const ViewController& controller) const
{
    for (const auto& item : _items)
        if (item->viewController().get() == &controller)
            return item;
    return nullptr;
}

std::shared_ptr<TabViewItem> TabViewController::selectedTabViewItem() const
{
    return _selected < 0 ? nullptr : _items[static_cast<std::size_t>(_selected)];
}

void TabViewController::setSelectedTabViewItemIndex(int index)
{
    foundation::precondition(index >= 0 && index < static_cast<int>(_items.size()), "tab index out of range");
    if (index == _selected)
        return;
    const int previous = _selected;
    _selected = index;
    showSelected(previous);
}

void TabViewController::showSelected(int previous)
{
    auto item = selectedTabViewItem();
    if (!item)
        return;
    willSelect(*item);
    if (isViewLoaded()) {
        if (previous >= 0 && previous < static_cast<int>(_items.size()))
            if (auto& old = _items[static_cast<std::size_t>(previous)]->viewController(); old->isViewLoaded())
                old->view()->removeFromSuperview();
        auto& content = item->viewController()->view();
        content->setFrame(view()->bounds());
        content->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
        view()->addSubview(content);
    }
    didSelect(*item);
}

void TabViewController::loadView()
{
    setView(std::make_shared<View>(Rect{{0, 0}, {480, 320}}));
    if (auto item = selectedTabViewItem()) {
        auto& content = item->viewController()->view();
        content->setFrame(view()->bounds());
        content->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
        view()->addSubview(content);
    }
}

} // namespace kit
