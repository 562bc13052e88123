#pragma once

#include "platform/kit/View.h"
#include "platform/kit/collections/CollectionViewItem.h"
#include "platform/kit/collections/CollectionViewLayout.h"
#include "platform/kit/controllers/KeyValueSource.h"
#include "platform/kit/data/ContentBinding.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace foundation {
class NotificationObserver;
}

namespace kit {

class ArrayController;
class CollectionView;

using IndexPathSet = std::set<IndexPath>;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView& /*collectionView*/) { return 1; }
    virtual int numberOfItems(CollectionView& collectionView, int section) = 0;
    // The item at a position, usually from `makeItem`; null leaves the position empty.
    virtual std::shared_ptr<CollectionViewItem> itemForRepresentedObject(CollectionView& collectionView,
                                                                         IndexPath indexPath) = 0;
};

class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    // The part of `indexPaths` the user may select (all of it by default).
    virtual IndexPathSet shouldSelectItems(CollectionView& /*collectionView*/, const IndexPathSet& indexPaths)
    {
        return indexPaths;
    }
    // After a selection change the user made (not one made by the program).
    virtual void didSelectItems(CollectionView& /*collectionView*/, const IndexPathSet& /*indexPaths*/) {}
    virtual void didDeselectItems(CollectionView& /*collectionView*/, const IndexPathSet& /*indexPaths*/) {}
};

// A gallery of items, each an item controller whose view is placed by the layout (a flow or a grid).
// The items come from the data source, or from bound content: the objects of a list (typically an
// array controller's arranged objects), each shown by an item from the item factory with the object
// as represented object, set before the item's view loads. With bound content an object keeps its
// item across changes of the list, so an item is configured once.
//
// Every item has its view (galleries are small); the collection view is as tall as its content and,
// as a scroll view's document, as wide as the visible area. Clicks select items (Command adds or
// removes one when several may be selected). Flipped. Main thread only.
class CollectionView : public View {
public:
    explicit CollectionView(const Rect& frame = Rect::zero());
    ~CollectionView() override;

    // Not owned; clear them before they go away.
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDataSource* dataSource() const { return _dataSource; }
    void setDelegate(CollectionViewDelegate* delegate) { _delegate = delegate; }
    CollectionViewDelegate* delegate() const { return _delegate; }

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return _layout; }
    // A flow layout unless set.
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

    // ---- Items ----
    // An item factory under an identifier, standing in for an item interface file.
    void registerItem(std::string identifier, std::function<std::shared_ptr<CollectionViewItem>()> factory);
    // A new item from the factory of that identifier; null (logged) for an unknown identifier.
    std::shared_ptr<CollectionViewItem> makeItem(const std::string& identifier, IndexPath indexPath);

    int numberOfSections() const { return static_cast<int>(_items.size()); }
    int numberOfItems(int section) const;
    // The item at a position; null when there is none.
    CollectionViewItem* item(IndexPath indexPath) const;
    std::optional<IndexPath> indexPath(const CollectionViewItem& item) const;
    // The item under a point of the collection view; nothing when none.
    std::optional<IndexPath> indexPathForItem(Point point) const;
    Rect frameForItem(IndexPath indexPath) const;
    // Every item, in order.
    std::vector<CollectionViewItem*> visibleItems() const;

    void reloadData();
    // The data source already has the new items at these positions (sorted: each after those before it).
    void insertItems(const IndexPathSet& indexPaths);
    void deleteItems(const IndexPathSet& indexPaths);
    // Asks again for the items at these positions.
    void reloadItems(const IndexPathSet& indexPaths);

    // ---- Bound content ----
    // The items show the objects of the list at `keyPath` of `model`, one item each from `factory`.
    void bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath,
                     std::function<std::shared_ptr<CollectionViewItem>()> factory);
    // From the controller's arranged objects, with the selection bound to its selection indexes.
    void bindContent(const std::shared_ptr<ArrayController>& controller,
                     std::function<std::shared_ptr<CollectionViewItem>()> factory);
    void unbindContent();

    // ---- Selection ----
    bool isSelectable() const { return _selectable; }
    void setSelectable(bool selectable) { _selectable = selectable; }
    bool allowsMultipleSelection() const { return _allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { _allowsMultipleSelection = allows; }
    bool allowsEmptySelection() const { return _allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { _allowsEmptySelection = allows; }
    const IndexPathSet& selectionIndexPaths() const { return _selection; }
    // From code: the delegate is not told. Positions without an item are left out.
    void setSelectionIndexPaths(IndexPathSet indexPaths);
    void selectItems(const IndexPathSet& indexPaths);
    void deselectItems(const IndexPathSet& indexPaths);
    void deselectAll() { setSelectionIndexPaths({}); }

    void mouseDown(const Event& event) override;
    void layout() override;
    void viewDidMoveToSuperview() override;
    bool isFlipped() const override { return true; }
    // Lays the items out again for the current width and sizes the view to the content.
    void tile();

private:
    struct BoundItem {
        std::shared_ptr<KeyValueSource> object;
        std::shared_ptr<CollectionViewItem> item;
    };

    std::shared_ptr<CollectionViewItem> fetchItem(IndexPath indexPath);
    void adopt(const std::shared_ptr<CollectionViewItem>& item);
    void release(const std::shared_ptr<CollectionViewItem>& item);
    void boundContentChanged();
    void applySelection(IndexPathSet selection, bool fromUser);
    void pushSelectionToBinding();
    void selectionFromBinding();
    CGFloat availableWidth() const;

    CollectionViewDataSource* _dataSource = nullptr;
    CollectionViewDelegate* _delegate = nullptr;
    std::shared_ptr<CollectionViewLayout> _layout;
    std::map<std::string, std::function<std::shared_ptr<CollectionViewItem>()>> _factories;
    std::vector<std::vector<std::shared_ptr<CollectionViewItem>>> _items;
    IndexPathSet _selection;
    // Bound content.
    ContentBinding _content;
    std::function<std::shared_ptr<CollectionViewItem>()> _boundFactory;
    std::vector<BoundItem> _boundItems;
    std::shared_ptr<foundation::NotificationObserver> _clipObserver;
    bool _syncingSelection = false;
    bool _tiling = false;
    bool _selectable = true;
    bool _allowsMultipleSelection = false;
    bool _allowsEmptySelection = true;
};

} // namespace kit
