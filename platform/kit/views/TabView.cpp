#include "platform/kit/views/TabView.h"

#include "platform/foundation/Log.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/text/AttributedString.h"

#include <algorithm>

namespace kit {

TabView::TabView(const Rect& frame)
    : View(frame)
{
}

TabView::~TabView() = default;

void TabView::addTabViewItem(const std::shared_ptr<TabViewItem>& item)
{
    insertTabViewItem(item, numberOfTabViewItems());
}

void TabView::insertTabViewItem(const std::shared_ptr<TabViewItem>& item, int index)
{
    if (!item || indexOfTabViewItem(*item) >= 0)
        return;
    index = std::clamp(index, 0, numberOfTabViewItems());
    _items.insert(_items.begin() + index, item);
    if (!_selected)
        selectTabViewItem(item);
    setNeedsDisplay(true);
}

void TabView::removeTabViewItem(const std::shared_ptr<TabViewItem>& item)
{
    if (!item)
        return;
    const int index = indexOfTabViewItem(*item);
    if (index < 0)
        return;
    _items.erase(_items.begin() + index);
    if (_selected == item) {
        _selected = nullptr;
        show(nullptr);
        if (!_items.empty())
            selectTabViewItem(_items.front());
    }
    setNeedsDisplay(true);
}

std::shared_ptr<TabViewItem> TabView::tabViewItem(int index) const
{
    return index >= 0 && index < numberOfTabViewItems() ? _items[static_cast<std::size_t>(index)] : nullptr;
}

int TabView::indexOfTabViewItem(const std::string& identifier) const
{
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->identifier() == identifier)
            return static_cast<int>(i);
    return -1;
}

int TabView::indexOfTabViewItem(const TabViewItem& item) const
{
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == &item)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<TabViewItem> TabView::selectedTabViewItem() const
{
    return _selected;
}

void TabView::selectTabViewItem(const std::shared_ptr<TabViewItem>& item)
{
    if (!item || item == _selected || indexOfTabViewItem(*item) < 0)
        return;
    auto keepAlive = shared_from_this();
    if (_delegate && _selected && !_delegate->tabViewShouldSelect(*this, *item))
        return;
    if (_delegate)
        _delegate->tabViewWillSelect(*this, *item);
    _selected = item;
    show(item);
    setNeedsDisplay(true);
    if (_delegate)
        _delegate->tabViewDidSelect(*this, *item);
}

void TabView::selectTabViewItem(int index)
{
    selectTabViewItem(tabViewItem(index));
}

void TabView::selectTabViewItem(const std::string& identifier)
{
    const int index = indexOfTabViewItem(identifier);
    if (index < 0) {
        LOG_WARNING("a tab view has no tab with the identifier \"{}\"", identifier);
        return;
    }
    selectTabViewItem(index);
}

void TabView::show(const std::shared_ptr<TabViewItem>& item)
{
    if (_shownView)
        _shownView->removeFromSuperview();
    _shownView = item ? item->view() : nullptr;
    if (_shownView) {
        _shownView->setFrame(contentRect());
        addSubview(_shownView);
    }
}

void TabView::setTabViewType(TabViewType type)
{
    if (type == _type)
        return;
    _type = type;
    if (_shownView)
        _shownView->setFrame(contentRect());
    setNeedsDisplay(true);
}

Rect TabView::contentRect() const
{
    Rect content = bounds();
    if (_type == TabViewType::topTabsBezelBorder) {
        content.origin.y += kTabHeight;
        content.size.height = std::max<CGFloat>(0, content.size.height - kTabHeight);
    }
    if (_type != TabViewType::noTabsNoBorder)
        content = content.insetBy(1, 1);
    return content;
}

Rect TabView::rectOfTab(int index) const
{
    if (_type != TabViewType::topTabsBezelBorder || index < 0 || index >= numberOfTabViewItems())
        return Rect::zero();
    const CGFloat width = bounds().width() / static_cast<CGFloat>(_items.size());
    return {width * index, 0, width, kTabHeight};
}

void TabView::layout()
{
    View::layout();
    if (_shownView)
        _shownView->setFrame(contentRect());
}

void TabView::mouseDown(const Event& event)
{
    const Point point = convertPointFrom(event.locationInWindow(), nullptr);
    for (int i = 0; i < numberOfTabViewItems(); ++i) {
        if (rectOfTab(i).contains(point)) {
            selectTabViewItem(i);
            return;
        }
    }
    View::mouseDown(event);
}

void TabView::draw(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    if (_type != TabViewType::noTabsNoBorder) {
        context->setStrokeColor(Color::white(0.7));
        context->strokeRect(contentRect().insetBy(-0.5, -0.5), 1);
    }
    for (int i = 0; i < numberOfTabViewItems(); ++i) {
        const Rect tab = rectOfTab(i);
        if (tab.isEmpty())
            continue;
        const bool selected = _items[static_cast<std::size_t>(i)] == _selected;
        context->setFillColor(selected ? Color::white(0.85) : Color::controlColor());
        context->fillRect(tab.insetBy(0.5, 0.5));
        context->setStrokeColor(Color::white(0.7));
        context->strokeRect(tab.insetBy(0.5, 0.5), 1);
        TextAttributes attributes;
        ParagraphStyle paragraph;
        paragraph.alignment = TextAlignment::center;
        paragraph.lineBreakMode = LineBreakMode::byTruncatingTail;
        attributes.paragraphStyle = paragraph;
        AttributedString(_items[static_cast<std::size_t>(i)]->label(), attributes).draw(tab.insetBy(4, 4));
    }
}

} // namespace kit
