#include "platform/kit/collections/CollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/data/ArrayController.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"

#include <algorithm>

namespace kit {

CollectionView::CollectionView(const Rect& frame)
    : View(frame)
    , _layout(std::make_shared<CollectionViewFlowLayout>())
{
}

CollectionView::~CollectionView()
{
    for (auto& section : _items) {
        for (auto& item : section) {
            if (item)
                item->_collectionView = nullptr;
        }
    }
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    _dataSource = dataSource;
    reloadData();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    _layout = layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>();
    tile();
}

// ---- Items ----

void CollectionView::registerItem(std::string identifier,
                                  std::function<std::shared_ptr<CollectionViewItem>()> factory)
{
    _factories[std::move(identifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewItem> CollectionView::makeItem(const std::string& identifier,
                                                             IndexPath indexPath)
{
    auto factory = _factories.find(identifier);
    if (factory == _factories.end() || !factory->second) {
        LOG_ERROR("no collection view item is registered as \"{}\" (for item {} of section {})", identifier,
                  indexPath.item, indexPath.section);
        return nullptr;
    }
    return factory->second();
}

int CollectionView::numberOfItems(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(_items[static_cast<std::size_t>(section)].size());
}

CollectionViewItem* CollectionView::item(IndexPath indexPath) const
{
    if (indexPath.item < 0 || indexPath.item >= numberOfItems(indexPath.section))
        return nullptr;
    return _items[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.item)]
        .get();
}

std::optional<IndexPath> CollectionView::indexPath(const CollectionViewItem& item) const
{
    for (std::size_t section = 0; section < _items.size(); ++section) {
        const auto& items = _items[section];
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == &item)
                return IndexPath{static_cast<int>(section), static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point) const
{
    for (std::size_t section = 0; section < _items.size(); ++section) {
        for (std::size_t i = 0; i < _items[section].size(); ++i) {
            IndexPath path{static_cast<int>(section), static_cast<int>(i)};
            Rect frame = frameForItem(path);
            if (!frame.isEmpty() && frame.contains(point))
                return path;
        }
    }
    return std::nullopt;
}

Rect CollectionView::frameForItem(IndexPath indexPath) const
{
    return _layout->frameForItem(indexPath);
}

std::vector<CollectionViewItem*> CollectionView::visibleItems() const
{
    std::vector<CollectionViewItem*> items;
    for (const auto& section : _items) {
        for (const auto& item : section) {
            if (item)
                items.push_back(item.get());
        }
    }
    return items;
}

std::shared_ptr<CollectionViewItem> CollectionView::fetchItem(IndexPath indexPath)
{
    if (_content.isBound()) {
        auto index = static_cast<std::size_t>(indexPath.item);
        return indexPath.section == 0 && index < _boundItems.size() ? _boundItems[index].item : nullptr;
    }
    return _dataSource ? _dataSource->itemForRepresentedObject(*this, indexPath) : nullptr;
}

void CollectionView::adopt(const std::shared_ptr<CollectionViewItem>& item)
{
    if (!item)
        return;
    item->_collectionView = this;
    const auto& view = item->view(); // loads it, after the represented object was set
    if (view && view->superview() != this)
        addSubview(view);
}

void CollectionView::release(const std::shared_ptr<CollectionViewItem>& item)
{
    if (!item)
        return;
    if (item->isViewLoaded())
        item->view()->removeFromSuperview();
    item->_collectionView = nullptr;
    if (item->isSelected())
        item->setSelected(false);
}

void CollectionView::reloadData()
{
    auto old = std::move(_items);
    _items.clear();
    int sections =
        _content.isBound() ? 1 : (_dataSource ? std::max(0, _dataSource->numberOfSections(*this)) : 0);
    for (int section = 0; section < sections; ++section) {
        int count = _content.isBound() ? static_cast<int>(_boundItems.size())
                                       : std::max(0, _dataSource->numberOfItems(*this, section));
        std::vector<std::shared_ptr<CollectionViewItem>> items;
        for (int i = 0; i < count; ++i)
            items.push_back(fetchItem({section, i}));
        _items.push_back(std::move(items));
    }
    // Items that are no longer shown leave; those shown again stay where they are.
    std::set<CollectionViewItem*> kept;
    for (const auto& section : _items) {
        for (const auto& item : section)
            kept.insert(item.get());
    }
    for (const auto& section : old) {
        for (const auto& item : section) {
            if (item && !kept.contains(item.get()))
                release(item);
        }
    }
    for (const auto& section : _items) {
        for (const auto& item : section)
            adopt(item);
    }
    IndexPathSet selection;
    for (const auto& path : _selection) {
        if (item(path))
            selection.insert(path);
    }
    _selection.clear(); // every item shows the selection afresh
    applySelection(selection, false);
    tile();
}

void CollectionView::insertItems(const IndexPathSet& indexPaths)
{
    for (const auto& path : indexPaths) {
        if (path.section < 0 || path.section >= numberOfSections()) {
            LOG_ERROR("inserting into section {} of a collection view with {}", path.section,
                      numberOfSections());
            continue;
        }
        auto& items = _items[static_cast<std::size_t>(path.section)];
        int index = std::clamp(path.item, 0, static_cast<int>(items.size()));
        auto item = fetchItem({path.section, index});
        items.insert(items.begin() + index, item);
        adopt(item);
        IndexPathSet selection;
        for (auto selected : _selection) {
            if (selected.section == path.section && selected.item >= index)
                ++selected.item;
            selection.insert(selected);
        }
        _selection = std::move(selection);
    }
    tile();
}

void CollectionView::deleteItems(const IndexPathSet& indexPaths)
{
    IndexPathSet selection = _selection;
    for (auto it = indexPaths.rbegin(); it != indexPaths.rend(); ++it) {
        IndexPath path = *it;
        if (path.item < 0 || path.item >= numberOfItems(path.section))
            continue;
        auto& items = _items[static_cast<std::size_t>(path.section)];
        release(items[static_cast<std::size_t>(path.item)]);
        items.erase(items.begin() + path.item);
        IndexPathSet shifted;
        for (auto selected : selection) {
            if (selected == path)
                continue;
            if (selected.section == path.section && selected.item > path.item)
                --selected.item;
            shifted.insert(selected);
        }
        selection = std::move(shifted);
    }
    _selection = selection;
    pushSelectionToBinding();
    tile();
}

void CollectionView::reloadItems(const IndexPathSet& indexPaths)
{
    for (const auto& path : indexPaths) {
        if (path.item < 0 || path.item >= numberOfItems(path.section))
            continue;
        auto& slot = _items[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.item)];
        auto item = fetchItem(path);
        if (item == slot)
            continue;
        release(slot);
        slot = item;
        adopt(slot);
        if (slot)
            slot->setSelected(_selection.contains(path));
    }
    tile();
}

CGFloat CollectionView::availableWidth() const
{
    if (auto* clip = dynamic_cast<const ClipView*>(superview()))
        return clip->bounds().width();
    return frame().width();
}

void CollectionView::tile()
{
    if (_tiling)
        return;
    _tiling = true;
    std::vector<int> counts;
    for (const auto& section : _items)
        counts.push_back(static_cast<int>(section.size()));
    CGFloat width = availableWidth();
    _layout->prepare(counts, width);
    Size content = _layout->collectionViewContentSize();
    if (content.width != frame().width() || content.height != frame().height())
        setFrameSize({std::max(width, content.width), content.height});
    for (std::size_t section = 0; section < _items.size(); ++section) {
        for (std::size_t i = 0; i < _items[section].size(); ++i) {
            const auto& item = _items[section][i];
            if (!item || !item->isViewLoaded())
                continue;
            Rect frame = _layout->frameForItem({static_cast<int>(section), static_cast<int>(i)});
            item->view()->setHidden(frame.isEmpty());
            if (!frame.isEmpty())
                item->view()->setFrame(frame);
        }
    }
    _tiling = false;
}

void CollectionView::layout()
{
    View::layout();
    tile();
}

void CollectionView::viewDidMoveToSuperview()
{
    _clipObserver.reset();
    if (auto* clip = dynamic_cast<ClipView*>(superview())) {
        // As a scroll view's document, the width follows the visible area.
        clip->setPostsFrameChangedNotifications(true);
        std::weak_ptr<View> weak = weak_from_this();
        _clipObserver = foundation::NotificationCenter::defaultCenter().addObserver(
            View::frameDidChangeNotification, clip->shared_from_this(),
            [weak](const foundation::Notification&) {
                if (auto view = std::static_pointer_cast<CollectionView>(weak.lock()))
                    view->tile();
            });
    }
    tile();
}

// ---- Bound content ----

void CollectionView::bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath,
                                 std::function<std::shared_ptr<CollectionViewItem>()> factory)
{
    unbindContent();
    _boundFactory = std::move(factory);
    _content.bindContent(std::move(model), std::move(keyPath),
                         foundation::weakCapture(weak_from_this(), [](View& view) {
                             static_cast<CollectionView&>(view).boundContentChanged();
                         }));
    boundContentChanged();
}

void CollectionView::bindContent(const std::shared_ptr<ArrayController>& controller,
                                 std::function<std::shared_ptr<CollectionViewItem>()> factory)
{
    bindContent(std::static_pointer_cast<KeyValueSource>(controller), "arrangedObjects", std::move(factory));
    _content.bindSelection(controller, foundation::weakCapture(weak_from_this(), [](View& view) {
                               static_cast<CollectionView&>(view).selectionFromBinding();
                           }));
    selectionFromBinding();
}

void CollectionView::unbindContent()
{
    if (!_content.unbind())
        return;
    _boundItems.clear();
    _boundFactory = nullptr;
    reloadData();
}

void CollectionView::boundContentChanged()
{
    auto objects = _content.objects();
    if (!objects) {
        LOG_ERROR("the collection view's content at \"{}\" is no list of key-value objects; showing none",
                  _content.keyPath());
        objects.emplace();
    }
    // An object that stays keeps its item; a new one gets a new item, its represented object set
    // before its view loads.
    std::vector<BoundItem> items;
    for (const auto& object : *objects) {
        auto found = std::find_if(_boundItems.begin(), _boundItems.end(),
                                  [&](const BoundItem& bound) { return bound.object == object; });
        if (found != _boundItems.end() && found->item) {
            items.push_back(std::move(*found));
            found->object = nullptr;
            continue;
        }
        auto item = _boundFactory ? _boundFactory() : nullptr;
        if (item)
            item->setRepresentedObject(std::any(object));
        items.push_back({object, std::move(item)});
    }
    _boundItems = std::move(items);
    bool syncing = _syncingSelection;
    _syncingSelection = _content.selectionController() != nullptr;
    reloadData();
    _syncingSelection = syncing;
    if (_content.selectionController())
        selectionFromBinding();
}

// ---- Selection ----

void CollectionView::applySelection(IndexPathSet selection, bool fromUser)
{
    IndexPathSet added;
    IndexPathSet removed;
    std::set_difference(selection.begin(), selection.end(), _selection.begin(), _selection.end(),
                        std::inserter(added, added.end()));
    std::set_difference(_selection.begin(), _selection.end(), selection.begin(), selection.end(),
                        std::inserter(removed, removed.end()));
    _selection = std::move(selection);
    for (std::size_t section = 0; section < _items.size(); ++section) {
        for (std::size_t i = 0; i < _items[section].size(); ++i) {
            const auto& item = _items[section][i];
            bool selected = _selection.contains({static_cast<int>(section), static_cast<int>(i)});
            if (item && item->isSelected() != selected)
                item->setSelected(selected);
        }
    }
    if (added.empty() && removed.empty())
        return;
    pushSelectionToBinding();
    if (fromUser && _delegate) {
        if (!removed.empty())
            _delegate->didDeselectItems(*this, removed);
        if (!added.empty())
            _delegate->didSelectItems(*this, added);
    }
}

void CollectionView::setSelectionIndexPaths(IndexPathSet indexPaths)
{
    std::erase_if(indexPaths, [this](const IndexPath& path) { return !item(path); });
    applySelection(std::move(indexPaths), false);
}

void CollectionView::selectItems(const IndexPathSet& indexPaths)
{
    IndexPathSet selection = _selection;
    selection.insert(indexPaths.begin(), indexPaths.end());
    setSelectionIndexPaths(std::move(selection));
}

void CollectionView::deselectItems(const IndexPathSet& indexPaths)
{
    IndexPathSet selection = _selection;
    for (const auto& path : indexPaths)
        selection.erase(path);
    setSelectionIndexPaths(std::move(selection));
}

void CollectionView::pushSelectionToBinding()
{
    if (!_content.selectionController() || _syncingSelection)
        return;
    foundation::IndexSet indexes;
    for (const auto& path : _selection) {
        if (path.section == 0)
            indexes.insert(path.item);
    }
    _syncingSelection = true;
    _content.selectionController()->setSelectionIndexes(indexes);
    _syncingSelection = false;
}

void CollectionView::selectionFromBinding()
{
    if (!_content.selectionController() || _syncingSelection)
        return;
    IndexPathSet selection;
    for (int index : _content.selectionController()->selectionIndexes())
        selection.insert({0, index});
    _syncingSelection = true;
    setSelectionIndexPaths(std::move(selection));
    _syncingSelection = false;
}

void CollectionView::mouseDown(const Event& event)
{
    if (!_selectable)
        return;
    auto path = indexPathForItem(convertPointFrom(event.locationInWindow(), nullptr));
    if (!path) {
        if (_allowsEmptySelection)
            applySelection({}, true);
        return;
    }
    bool extend = _allowsMultipleSelection && (event.modifierFlags() & modifierCommand);
    if (extend && _selection.contains(*path)) {
        if (_allowsEmptySelection || _selection.size() > 1) {
            IndexPathSet selection = _selection;
            selection.erase(*path);
            applySelection(std::move(selection), true);
        }
        return;
    }
    IndexPathSet wanted{*path};
    if (_delegate)
        wanted = _delegate->shouldSelectItems(*this, wanted);
    if (wanted.empty())
        return;
    IndexPathSet selection = extend ? _selection : IndexPathSet();
    selection.insert(wanted.begin(), wanted.end());
    applySelection(std::move(selection), true);
}

} // namespace kit
