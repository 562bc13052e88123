#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace app {

// Turns an ordered list of (condition, item) pairs, highest priority first, into one reactive value: the
// item of the first pair whose condition is true, or nothing when none is. Ties go by list order only;
// items are never compared.
//
// The value is correct from construction on. Every change of any condition leads to a full pass over
// the list, and the result is assigned on every pass, so `currentHighestPriorityItem()` notifies even
// when the winner stays the same. The prioritizer follows its conditions until it is destroyed.
// Main thread only.
template <typename Item> class Prioritizer final {
public:
    using Condition = std::shared_ptr<const talvo::Property<bool>>;
    using Entry = std::pair<Condition, Item>;

    explicit Prioritizer(std::vector<Entry> initialRegisteredValues)
        : _priorityListOfItems(std::move(initialRegisteredValues))
        , _currentHighestPriorityItem(std::make_shared<talvo::StoredProperty<std::optional<Item>>>(
              std::nullopt, talvo::withoutEquality))
    {
        talvo::Dependencies conditions;
        for (const auto& entry : _priorityListOfItems)
            conditions.push_back(entry.first);
        // Runs once now, then after each change; the updater ends with this object.
        _updater.keepUpToDate(conditions, [this] { updateHighestPriorityItem(); });
    }
    Prioritizer(const Prioritizer&) = delete;
    Prioritizer& operator=(const Prioritizer&) = delete;

    const std::vector<Entry>& priorityListOfItems() const { return _priorityListOfItems; }

    std::shared_ptr<const talvo::Property<std::optional<Item>>> currentHighestPriorityItem() const
    {
        return _currentHighestPriorityItem;
    }

    // Re-evaluates the list and assigns the winner.
    void updateHighestPriorityItem()
    {
        std::optional<Item> winner;
        for (const auto& [condition, item] : _priorityListOfItems) {
            if (condition->value()) {
                winner = item;
                break;
            }
        }
        _currentHighestPriorityItem->setValue(std::move(winner));
    }

private:
    std::vector<Entry> _priorityListOfItems;
    std::shared_ptr<talvo::StoredProperty<std::optional<Item>>> _currentHighestPriorityItem;
    talvo::TalvoUpdater _updater;
};

} // namespace app
