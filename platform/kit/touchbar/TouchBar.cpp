#include "platform/kit/touchbar/TouchBar.h"

#include "platform/foundation/Log.h"
#include "platform/kit/Responder.h"

namespace kit {

bool touchBarItemIdentifiers::isSpace(const TouchBarItemIdentifier& identifier)
{
    return identifier == fixedSpaceSmall || identifier == fixedSpaceLarge || identifier == flexibleSpace ||
           identifier == otherItemsProxy;
}

ButtonTouchBarItem::ButtonTouchBarItem(TouchBarItemIdentifier identifier, std::string title,
                                       std::function<void()> action)
    : TouchBarItem(std::move(identifier))
    , _title(std::move(title))
    , _action(std::move(action))
{
}

void ButtonTouchBarItem::press()
{
    if (_enabled && _action)
        _action();
}

GroupTouchBarItem::GroupTouchBarItem(TouchBarItemIdentifier identifier)
    : TouchBarItem(std::move(identifier))
    , _groupTouchBar(std::make_shared<TouchBar>())
{
}

std::shared_ptr<GroupTouchBarItem>
GroupTouchBarItem::groupItem(TouchBarItemIdentifier identifier,
                             std::vector<std::shared_ptr<TouchBarItem>> items)
{
    auto group = std::make_shared<GroupTouchBarItem>(std::move(identifier));
    std::vector<TouchBarItemIdentifier> identifiers;
    for (const auto& item : items)
        identifiers.push_back(item->identifier());
    group->_groupTouchBar->setTemplateItems(std::move(items));
    group->_groupTouchBar->setDefaultItemIdentifiers(std::move(identifiers));
    return group;
}

void TouchBar::setDefaultItemIdentifiers(std::vector<TouchBarItemIdentifier> identifiers)
{
    if (identifiers == _defaultItemIdentifiers)
        return;
    _defaultItemIdentifiers = std::move(identifiers);
    ++_generation;
}

void TouchBar::setTemplateItems(std::vector<std::shared_ptr<TouchBarItem>> items)
{
    for (auto& item : items)
        if (item)
            _items[item->identifier()] = std::move(item);
}

std::shared_ptr<TouchBarItem> TouchBar::makeItem(const TouchBarItemIdentifier& identifier)
{
    auto delegate = _delegate.lock();
    return delegate ? delegate->makeItem(*this, identifier) : nullptr;
}

std::shared_ptr<TouchBarItem> TouchBar::item(const TouchBarItemIdentifier& identifier)
{
    if (touchBarItemIdentifiers::isSpace(identifier))
        return nullptr;
    if (auto it = _items.find(identifier); it != _items.end())
        return it->second;
    if (_unknown.count(identifier))
        return nullptr;
    auto made = makeItem(identifier);
    if (!made) {
        LOG_DEBUG("no Touch Bar item for identifier \"{}\"", identifier);
        _unknown[identifier] = true;
        return nullptr;
    }
    _items[identifier] = made;
    return made;
}

std::vector<std::shared_ptr<TouchBarItem>> TouchBar::items()
{
    std::vector<std::shared_ptr<TouchBarItem>> result;
    for (const auto& identifier : _defaultItemIdentifiers)
        if (auto made = item(identifier))
            result.push_back(std::move(made));
    return result;
}

std::shared_ptr<TouchBar> TouchBar::forResponderChain(Responder* firstResponder)
{
    for (Responder* responder = firstResponder; responder; responder = responder->nextResponder())
        if (auto bar = responder->makeTouchBar())
            return bar;
    return nullptr;
}

} // namespace kit
