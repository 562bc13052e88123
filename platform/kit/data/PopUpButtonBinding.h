#pragma once

#include "platform/kit/controllers/KeyValueSource.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class ArrayController;
class PopUpButton;

// A pop-up button's items and selection bound to an array controller, as interface files bind a
// pop-up's content, content values and selected index: one item per arranged object, titled by the
// string at `titleKeyPath` of the object (and carrying the object as represented object), rebuilt
// whenever the arranged objects or a title change. The selected item follows the controller's
// selection index; choosing an item from the menu sets that index before the button sends its action.
//
// The binding holds the button weakly and works for as long as it lives (keep it with the controller
// that owns the button: `ViewController::keepBinding` takes `Binding`s, so keep this one beside them).
// Main thread only.
class PopUpButtonBinding final : public std::enable_shared_from_this<PopUpButtonBinding> {
public:
    static std::shared_ptr<PopUpButtonBinding> bind(const std::shared_ptr<PopUpButton>& popUp,
                                                    std::shared_ptr<ArrayController> controller,
                                                    std::string titleKeyPath);

    PopUpButtonBinding(const std::shared_ptr<PopUpButton>& popUp, std::shared_ptr<ArrayController> controller,
                       std::string titleKeyPath);

private:
    void rebuild();
    void showSelection();

    std::weak_ptr<PopUpButton> _popUp;
    std::shared_ptr<ArrayController> _controller;
    std::string _titleKeyPath;
    KeyValueSource::Observation _arrangedObservation;
    KeyValueSource::Observation _selectionObservation;
    std::vector<KeyValueSource::Observation> _titleObservations;
};

} // namespace kit
