#include "platform/kit/data/ContentBinding.h"

#include "platform/kit/data/ArrayController.h"
#include "platform/kit/data/KeyValueCoding.h"

namespace kit {

void ContentBinding::bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath,
                                 std::function<void()> contentChanged)
{
    unbind();
    _model = std::move(model);
    _keyPath = std::move(keyPath);
    _bound = true;
    _contentObservation = observeKeyPath(_model, _keyPath, std::move(contentChanged));
}

void ContentBinding::bindSelection(std::shared_ptr<ArrayController> controller,
                                   std::function<void()> selectionChanged)
{
    _selectionController = std::move(controller);
    _selectionObservation =
        _selectionController->addObserver("selectionIndexes", std::move(selectionChanged));
}

bool ContentBinding::unbind()
{
    if (!_bound)
        return false;
    _contentObservation.reset();
    _selectionObservation.reset();
    _selectionController.reset();
    _model.reset();
    _bound = false;
    return true;
}

std::optional<std::vector<std::shared_ptr<KeyValueSource>>> ContentBinding::objects() const
{
    return keyValueArray(valueForKeyPath(*_model, _keyPath));
}

} // namespace kit
