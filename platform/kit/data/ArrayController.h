#pragma once

#include "platform/foundation/IndexSet.h"
#include "platform/kit/controllers/KeyValueObserving.h"
#include "platform/kit/data/KeyValueCoding.h"
#include "platform/kit/data/Predicate.h"
#include "platform/kit/data/SortDescriptor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// Arranges a list of model objects for the views that show it: the content, filtered by a predicate
// and ordered by sort descriptors (without them the content's order is kept), with a selection among
// the arranged objects. Tables, collection views and pop-up buttons bind their rows and selection to
// it.
//
// The content is set directly or bound to a model's key path (`bindContent(wrapper, "value")`), and
// then follows every change of the list there. With `automaticallyRearrangesObjects`, a change of a
// key path the filter or the sort reads, on any content object, re-arranges at once.
//
// Observable by key (it is a `KeyValueObservable`): "arrangedObjects" after every re-arrangement
// (a `std::vector<KeyValueObject>`), "content", "filterPredicate", and the selection as
// "selectionIndexes" (a `foundation::IndexSet`), "selectionIndex" (an int, -1 for none) and
// "selectedObjects" (a `std::vector<KeyValueObject>`) whenever the selection changes. The selection
// is kept on the same objects through re-arrangements (`preservesSelection`), and, while
// `avoidsEmptySelection`, falls on the first arranged object rather than on none.
//
// Main thread only.
class ArrayController final : public KeyValueObservable,
                              public std::enable_shared_from_this<ArrayController> {
public:
    static std::shared_ptr<ArrayController> create();

    // ---- Content ----
    const std::vector<KeyValueObject>& content() const { return _content; }
    void setContent(std::vector<KeyValueObject> content);
    // The content is the list at `keyPath` of `model` from now on (null objects in it are left out). A
    // value that is no list of objects (see `keyValueArray`) empties the content and is logged.
    void bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath);
    // As above, for a list of the app's model type T (registered for key-value reading on the way).
    template <typename T>
    requires std::derived_from<T, KeyValueSource>
    void bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath)
    {
        registerKeyValueType<T>();
        bindContent(std::move(model), std::move(keyPath));
    }
    // The content stays as it is and no longer follows the model.
    void unbindContent();

    // ---- Arrangement ----
    bool automaticallyRearrangesObjects() const { return _automaticallyRearranges; }
    void setAutomaticallyRearrangesObjects(bool rearranges);
    const std::optional<Predicate>& filterPredicate() const { return _filterPredicate; }
    // Re-arranges; none shows every object.
    void setFilterPredicate(std::optional<Predicate> predicate);
    const std::vector<SortDescriptor>& sortDescriptors() const { return _sortDescriptors; }
    void setSortDescriptors(std::vector<SortDescriptor> descriptors);
    const std::vector<KeyValueObject>& arrangedObjects() const { return _arranged; }
    // Filters and sorts the content again and tells the observers of "arrangedObjects".
    void rearrangeObjects();

    // ---- Selection ----
    const foundation::IndexSet& selectionIndexes() const { return _selection; }
    // Indexes past the arranged objects are left out. False when the selection did not change.
    bool setSelectionIndexes(foundation::IndexSet indexes);
    // The first selected index; -1 when none.
    int selectionIndex() const { return _selection.first().value_or(-1); }
    // -1 selects nothing (an explicit empty selection is kept even while avoiding one).
    bool setSelectionIndex(int index);
    std::vector<KeyValueObject> selectedObjects() const;
    // Selects those of the objects that are arranged.
    bool setSelectedObjects(const std::vector<KeyValueObject>& objects);
    bool avoidsEmptySelection() const { return _avoidsEmptySelection; }
    void setAvoidsEmptySelection(bool avoids) { _avoidsEmptySelection = avoids; }
    bool preservesSelection() const { return _preservesSelection; }
    void setPreservesSelection(bool preserves) { _preservesSelection = preserves; }

    // Use `create`.
    ArrayController();

private:
    void contentChanged();
    void observeArrangementKeys();
    void changeSelection(foundation::IndexSet selection);
    foundation::IndexSet indexesOf(const std::vector<KeyValueObject>& objects) const;

    std::vector<KeyValueObject> _content;
    std::vector<KeyValueObject> _arranged;
    std::optional<Predicate> _filterPredicate;
    std::vector<SortDescriptor> _sortDescriptors;
    foundation::IndexSet _selection;
    std::shared_ptr<KeyValueSource> _contentModel;
    std::string _contentKeyPath;
    Observation _contentObservation;
    std::vector<Observation> _arrangementObservations;
    bool _automaticallyRearranges = false;
    bool _avoidsEmptySelection = true;
    bool _preservesSelection = true;
    bool _rearranging = false;
    bool _rearrangeAgain = false;
};

} // namespace kit
