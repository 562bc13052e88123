#pragma once

#include "platform/kit/controllers/KeyValueSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class ArrayController;

// The bound content of a view that shows a list of objects (a table or a collection view): the list at
// a key path of a model, observed for changes, and, when the content comes from an array controller,
// the controller whose selection indexes the view's selection follows and writes back.
//
// The view keeps one and hands it callbacks that hold the view weakly; the callbacks run after each
// change, never while binding. Main thread only.
class ContentBinding {
public:
    // Observes the list at `keyPath` (a dotted path) of `model`: `contentChanged` runs after every change
    // along the path. Whatever was bound before is let go first.
    void bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath,
                     std::function<void()> contentChanged);
    // Observes the controller's "selectionIndexes" as well: `selectionChanged` runs after every change.
    void bindSelection(std::shared_ptr<ArrayController> controller, std::function<void()> selectionChanged);
    // Stops observing and lets go of the model and the controller. False when nothing was bound.
    bool unbind();

    bool isBound() const { return _bound; }
    const std::string& keyPath() const { return _keyPath; }
    // The objects of the bound list; nothing when the value there is no list of key-value objects.
    // Content must be bound.
    std::optional<std::vector<std::shared_ptr<KeyValueSource>>> objects() const;
    // The controller whose selection is bound; null when none.
    const std::shared_ptr<ArrayController>& selectionController() const { return _selectionController; }

private:
    std::shared_ptr<KeyValueSource> _model;
    std::string _keyPath;
    KeyValueSource::Observation _contentObservation;
    std::shared_ptr<ArrayController> _selectionController;
    KeyValueSource::Observation _selectionObservation;
    bool _bound = false;
};

} // namespace kit
