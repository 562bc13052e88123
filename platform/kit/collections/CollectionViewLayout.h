#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/collections/CollectionViewItem.h"

#include <vector>

namespace kit {

// Places the items of a collection view: given the number of items of each section and the width to
// fill, it works out a frame for each item (in the collection view's flipped coordinates) and the
// size of the whole content. Layouts scroll vertically.
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    virtual void prepare(const std::vector<int>& itemCounts, CGFloat width) = 0;
    // Zero for a position the layout does not show (past a grid's rows, or unknown).
    Rect frameForItem(IndexPath indexPath) const;
    Size collectionViewContentSize() const { return _contentSize; }

protected:
    std::vector<std::vector<Rect>> _frames;
    Size _contentSize;
};

// Items of one size in lines, left to right, wrapping to a new line when the next does not fit; each
// section starts a line of its own, within its insets.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    Size itemSize() const { return _itemSize; }
    void setItemSize(Size size) { _itemSize = size; }
    CGFloat minimumInteritemSpacing() const { return _interitemSpacing; }
    void setMinimumInteritemSpacing(CGFloat spacing) { _interitemSpacing = spacing; }
    CGFloat minimumLineSpacing() const { return _lineSpacing; }
    void setMinimumLineSpacing(CGFloat spacing) { _lineSpacing = spacing; }
    EdgeInsets sectionInset() const { return _sectionInset; }
    void setSectionInset(EdgeInsets insets) { _sectionInset = insets; }

    void prepare(const std::vector<int>& itemCounts, CGFloat width) override;

private:
    Size _itemSize{50, 50};
    CGFloat _interitemSpacing = 10;
    CGFloat _lineSpacing = 10;
    EdgeInsets _sectionInset;
};

// Items in a grid of equal cells that share the width: as many columns as items of the minimum width
// fit (at most `maximumNumberOfColumns`, when not 0), each as wide as the columns allow, up to the
// maximum item width (when not 0). At most `maximumNumberOfRows` rows (when not 0) show; the items
// after them have no frame. All sections run on as one grid.
class CollectionViewGridLayout : public CollectionViewLayout {
public:
    int maximumNumberOfRows() const { return _maximumRows; }
    void setMaximumNumberOfRows(int rows) { _maximumRows = rows; }
    int maximumNumberOfColumns() const { return _maximumColumns; }
    void setMaximumNumberOfColumns(int columns) { _maximumColumns = columns; }
    Size minimumItemSize() const { return _minimumItemSize; }
    void setMinimumItemSize(Size size) { _minimumItemSize = size; }
    Size maximumItemSize() const { return _maximumItemSize; }
    void setMaximumItemSize(Size size) { _maximumItemSize = size; }
    CGFloat minimumInteritemSpacing() const { return _interitemSpacing; }
    void setMinimumInteritemSpacing(CGFloat spacing) { _interitemSpacing = spacing; }
    CGFloat minimumLineSpacing() const { return _lineSpacing; }
    void setMinimumLineSpacing(CGFloat spacing) { _lineSpacing = spacing; }
    EdgeInsets margins() const { return _margins; }
    void setMargins(EdgeInsets margins) { _margins = margins; }

    void prepare(const std::vector<int>& itemCounts, CGFloat width) override;

private:
    int _maximumRows = 0;
    int _maximumColumns = 0;
    Size _minimumItemSize{50, 50};
    Size _maximumItemSize;
    CGFloat _interitemSpacing = 0;
    CGFloat _lineSpacing = 0;
    EdgeInsets _margins;
};

} // namespace kit
