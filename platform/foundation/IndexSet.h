#pragma once

#include "platform/foundation/Fatal.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace foundation {

// A sorted set of non-negative indices, such as the selected rows of a table. A value.
class IndexSet final {
public:
    using const_iterator = std::set<int>::const_iterator;

    IndexSet() = default;
    explicit IndexSet(int index) { insert(index); }
    IndexSet(std::initializer_list<int> indices)
    {
        for (int index : indices)
            insert(index);
    }
    // The indices from `first` up to, not including, `end`.
    static IndexSet range(int first, int end)
    {
        IndexSet set;
        for (int index = first; index < end; ++index)
            set.insert(index);
        return set;
    }

    // A negative index is a programming error.
    void insert(int index)
    {
        precondition(index >= 0, "IndexSet: indices are not negative");
        _indices.insert(index);
    }
    void remove(int index) { _indices.erase(index); }
    void removeAll() { _indices.clear(); }

    bool contains(int index) const { return _indices.contains(index); }
    std::size_t count() const { return _indices.size(); }
    bool isEmpty() const { return _indices.empty(); }
    std::optional<int> first() const
    {
        return isEmpty() ? std::nullopt : std::optional<int>(*_indices.begin());
    }
    std::optional<int> last() const
    {
        return isEmpty() ? std::nullopt : std::optional<int>(*_indices.rbegin());
    }

    // The runs of consecutive indices, each as (first, length), in order.
    std::vector<std::pair<int, int>> ranges() const
    {
        std::vector<std::pair<int, int>> runs;
        for (int index : _indices) {
            if (!runs.empty() && runs.back().first + runs.back().second == index)
                ++runs.back().second;
            else
                runs.emplace_back(index, 1);
        }
        return runs;
    }

    const_iterator begin() const { return _indices.begin(); }
    const_iterator end() const { return _indices.end(); }

    friend bool operator==(const IndexSet&, const IndexSet&) = default;

private:
    std::set<int> _indices;
};

} // namespace foundation
