/*
 * Turns item counts and a width into rectangles. Both `prepare` methods rebuild the frame table
 * from nothing, one list per section, and set the content size; `frameForItem` only looks up what
 * the last `prepare` left. The layout setters just store their values, so a new setting, count or
 * width shows only after another `prepare`.
 */
#include "platform/kit/collections/CollectionViewLayout.h"

#include <algorithm>
#include <cmath>

namespace kit {

Rect CollectionViewLayout::frameForItem(IndexPath indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(_frames.size()))
        return Rect::zero();
    const auto& section = _frames[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.item < 0 || indexPath.item >= static_cast<int>(section.size()))
        return Rect::zero();
    return section[static_cast<std::size_t>(indexPath.item)];
}

void CollectionViewFlowLayout::prepare(const std::vector<int>& itemCounts, CGFloat width)
{
    _frames.assign(itemCounts.size(), {});
    CGFloat y = 0;
    CGFloat widest = 0;
    for (std::size_t section = 0; section < itemCounts.size(); ++section) {
        y += _sectionInset.top;
        CGFloat left = _sectionInset.left;
        CGFloat right = std::max(left + _itemSize.width, width - _sectionInset.right);
        CGFloat x = left;
        bool lineHasItems = false;
        for (int item = 0; item < itemCounts[section]; ++item) {
            // The first item of a line is placed even when it is too wide, so a wrap never leaves
            // an empty line. With width 200, no insets, items of 50 and spacing 10, items start at
            // 0, 60 and 120; the fourth would end at 230, so it wraps to y 60.
            if (lineHasItems && x + _itemSize.width > right) {
                x = left;
                y += _itemSize.height + _lineSpacing;
            }
            _frames[section].push_back({x, y, _itemSize.width, _itemSize.height});
            widest = std::max(widest, x + _itemSize.width + _sectionInset.right);
            x += _itemSize.width + _interitemSpacing;
            lineHasItems = true;
        }
        // The last line's height is still to be added; an empty section adds only its insets.
        if (lineHasItems)
            y += _itemSize.height;
        y += _sectionInset.bottom;
    }
    _contentSize = {std::max(width, widest), y};
}

void CollectionViewGridLayout::prepare(const std::vector<int>& itemCounts, CGFloat width)
{
    _frames.assign(itemCounts.size(), {});
    CGFloat inner = std::max<CGFloat>(0, width - _margins.left - _margins.right);
    // n columns need only n - 1 gaps, so one spacing is added to the width before dividing: 250
    // with items of 50 and spacing 10 gives 260 / 60, so 4 columns, each (250 - 30) / 4 = 55 wide.
    int columns = std::max(1, static_cast<int>(std::floor((inner + _interitemSpacing) /
                                                          (_minimumItemSize.width + _interitemSpacing))));
    if (_maximumColumns > 0)
        columns = std::min(columns, _maximumColumns);
    CGFloat itemWidth = (inner - _interitemSpacing * (columns - 1)) / columns;
    itemWidth = std::max(itemWidth, _minimumItemSize.width);
    // Applied last, so the maximum wins over a larger minimum.
    if (_maximumItemSize.width > 0)
        itemWidth = std::min(itemWidth, _maximumItemSize.width);
    CGFloat itemHeight = _minimumItemSize.height;

    int index = 0;
    int rowsUsed = 0;
    for (std::size_t section = 0; section < itemCounts.size(); ++section) {
        for (int item = 0; item < itemCounts[section]; ++item, ++index) {
            int row = index / columns;
            int column = index % columns;
            if (_maximumRows > 0 && row >= _maximumRows) {
                // A zero frame keeps the later positions in the list matching their item numbers.
                _frames[section].push_back(Rect::zero());
                continue;
            }
            rowsUsed = std::max(rowsUsed, row + 1);
            _frames[section].push_back({_margins.left + column * (itemWidth + _interitemSpacing),
                                        _margins.top + row * (itemHeight + _lineSpacing), itemWidth,
                                        itemHeight});
        }
    }
    CGFloat height = _margins.top + _margins.bottom;
    if (rowsUsed > 0)
        height += rowsUsed * itemHeight + (rowsUsed - 1) * _lineSpacing;
    _contentSize = {std::max(width, _margins.left + _margins.right + columns * itemWidth +
                                        (columns - 1) * _interitemSpacing),
                    height};
}

} // namespace kit
