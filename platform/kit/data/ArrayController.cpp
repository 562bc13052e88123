#include "platform/kit/data/ArrayController.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace kit {

namespace {
const std::string kArrangedObjects = "arrangedObjects";
const std::string kContent = "content";
const std::string kFilterPredicate = "filterPredicate";
const std::string kSelectionIndexes = "selectionIndexes";
const std::string kSelectionIndex = "selectionIndex";
const std::string kSelectedObjects = "selectedObjects";
} // namespace

ArrayController::ArrayController()
{
    registerKey(kArrangedObjects, [this] { return std::any(_arranged); });
    registerKey(kContent, [this] { return std::any(_content); });
    registerKey(kFilterPredicate,
                [this] { return _filterPredicate ? std::any(*_filterPredicate) : std::any(); });
    registerKey(kSelectionIndexes, [this] { return std::any(_selection); });
    registerKey(kSelectionIndex, [this] { return std::any(selectionIndex()); });
    registerKey(kSelectedObjects, [this] { return std::any(selectedObjects()); });
}

std::shared_ptr<ArrayController> ArrayController::create()
{
    // A controller reached by key path ("model.entriesController.arrangedObjects") is an object too.
    registerKeyValueType<ArrayController>();
    return std::make_shared<ArrayController>();
}

// ---- Content ----

void ArrayController::setContent(std::vector<KeyValueObject> content)
{
    std::erase(content, nullptr);
    willChangeValue(kContent);
    _content = std::move(content);
    didChangeValue(kContent);
    observeArrangementKeys();
    rearrangeObjects();
}

void ArrayController::bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath)
{
    _contentModel = std::move(model);
    _contentKeyPath = std::move(keyPath);
    std::weak_ptr<ArrayController> weak = weak_from_this();
    _contentObservation = observeKeyPath(_contentModel, _contentKeyPath, [weak] {
        if (auto self = weak.lock())
            self->contentChanged();
    });
    contentChanged();
}

void ArrayController::unbindContent()
{
    _contentObservation.reset();
    _contentModel.reset();
    _contentKeyPath.clear();
}

void ArrayController::contentChanged()
{
    if (!_contentModel)
        return;
    auto objects = keyValueArray(valueForKeyPath(*_contentModel, _contentKeyPath));
    if (!objects) {
        LOG_ERROR("the content at \"{}\" is no list of key-value objects; showing none", _contentKeyPath);
        objects.emplace();
    }
    setContent(std::move(*objects));
}

// ---- Arrangement ----

void ArrayController::setAutomaticallyRearrangesObjects(bool rearranges)
{
    _automaticallyRearranges = rearranges;
    observeArrangementKeys();
}

void ArrayController::setFilterPredicate(std::optional<Predicate> predicate)
{
    willChangeValue(kFilterPredicate);
    _filterPredicate = std::move(predicate);
    didChangeValue(kFilterPredicate);
    observeArrangementKeys();
    rearrangeObjects();
}

void ArrayController::setSortDescriptors(std::vector<SortDescriptor> descriptors)
{
    _sortDescriptors = std::move(descriptors);
    observeArrangementKeys();
    rearrangeObjects();
}

void ArrayController::observeArrangementKeys()
{
    _arrangementObservations.clear();
    if (!_automaticallyRearranges)
        return;
    std::vector<std::string> keyPaths;
    if (_filterPredicate)
        keyPaths = _filterPredicate->keyPaths();
    for (const auto& descriptor : _sortDescriptors) {
        if (std::find(keyPaths.begin(), keyPaths.end(), descriptor.keyPath) == keyPaths.end())
            keyPaths.push_back(descriptor.keyPath);
    }
    std::weak_ptr<ArrayController> weak = weak_from_this();
    for (const auto& object : _content) {
        for (const auto& keyPath : keyPaths) {
            auto observation = observeKeyPath(object, keyPath, [weak] {
                if (auto self = weak.lock())
                    self->rearrangeObjects();
            });
            if (observation)
                _arrangementObservations.push_back(std::move(observation));
        }
    }
}

void ArrayController::rearrangeObjects()
{
    // A change heard while arranging (an observer that edits a model) arranges once more afterwards.
    if (_rearranging) {
        _rearrangeAgain = true;
        return;
    }
    _rearranging = true;
    do {
        _rearrangeAgain = false;
        std::vector<KeyValueObject> arranged;
        arranged.reserve(_content.size());
        for (const auto& object : _content) {
            if (!_filterPredicate || _filterPredicate->evaluate(*object))
                arranged.push_back(object);
        }
        if (!_sortDescriptors.empty()) {
            std::stable_sort(arranged.begin(), arranged.end(), [this](const auto& left, const auto& right) {
                return compare(_sortDescriptors, *left, *right) < 0;
            });
        }
        std::vector<KeyValueObject> previouslySelected = selectedObjects();
        foundation::IndexSet selection;
        if (_preservesSelection) {
            for (const auto& object : previouslySelected) {
                auto found = std::find(arranged.begin(), arranged.end(), object);
                if (found != arranged.end())
                    selection.insert(static_cast<int>(found - arranged.begin()));
            }
        } else {
            for (int index : _selection) {
                if (index < static_cast<int>(arranged.size()))
                    selection.insert(index);
            }
        }
        if (selection.isEmpty() && _avoidsEmptySelection && !arranged.empty())
            selection.insert(0);

        std::vector<KeyValueObject> nowSelected;
        for (int index : selection)
            nowSelected.push_back(arranged[static_cast<std::size_t>(index)]);
        bool selectionChanged = selection != _selection || nowSelected != previouslySelected;
        // Both change before anyone hears of either, so an observer of the arranged objects reads a
        // selection that fits them.
        willChangeValue(kArrangedObjects);
        if (selectionChanged) {
            willChangeValue(kSelectionIndexes);
            willChangeValue(kSelectionIndex);
            willChangeValue(kSelectedObjects);
        }
        _arranged = std::move(arranged);
        _selection = std::move(selection);
        didChangeValue(kArrangedObjects);
        if (selectionChanged) {
            didChangeValue(kSelectionIndexes);
            didChangeValue(kSelectionIndex);
            didChangeValue(kSelectedObjects);
        }
    } while (_rearrangeAgain);
    _rearranging = false;
}

// ---- Selection ----

void ArrayController::changeSelection(foundation::IndexSet selection)
{
    if (selection == _selection)
        return;
    willChangeValue(kSelectionIndexes);
    willChangeValue(kSelectionIndex);
    willChangeValue(kSelectedObjects);
    _selection = std::move(selection);
    didChangeValue(kSelectionIndexes);
    didChangeValue(kSelectionIndex);
    didChangeValue(kSelectedObjects);
}

bool ArrayController::setSelectionIndexes(foundation::IndexSet indexes)
{
    foundation::IndexSet selection;
    for (int index : indexes) {
        if (index < static_cast<int>(_arranged.size()))
            selection.insert(index);
    }
    if (selection == _selection)
        return false;
    changeSelection(std::move(selection));
    return true;
}

bool ArrayController::setSelectionIndex(int index)
{
    return setSelectionIndexes(index < 0 ? foundation::IndexSet() : foundation::IndexSet(index));
}

std::vector<KeyValueObject> ArrayController::selectedObjects() const
{
    std::vector<KeyValueObject> objects;
    for (int index : _selection) {
        if (index < static_cast<int>(_arranged.size()))
            objects.push_back(_arranged[static_cast<std::size_t>(index)]);
    }
    return objects;
}

bool ArrayController::setSelectedObjects(const std::vector<KeyValueObject>& objects)
{
    return setSelectionIndexes(indexesOf(objects));
}

foundation::IndexSet ArrayController::indexesOf(const std::vector<KeyValueObject>& objects) const
{
    foundation::IndexSet indexes;
    for (const auto& object : objects) {
        auto found = std::find(_arranged.begin(), _arranged.end(), object);
        if (found != _arranged.end())
            indexes.insert(static_cast<int>(found - _arranged.begin()));
    }
    return indexes;
}

} // namespace kit
