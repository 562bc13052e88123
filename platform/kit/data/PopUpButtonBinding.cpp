/*
 * Keeps a pop-up menu and an array controller in step in both directions. bind creates the
 * binding, registers two observers and fills the menu; later changes to the objects or their
 * titles run rebuild, while a selection change only runs showSelection. Item actions write the
 * chosen index back to the controller.
 */
#include "platform/kit/data/PopUpButtonBinding.h"

#include "platform/foundation/Log.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/data/ArrayController.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

namespace kit {

std::shared_ptr<PopUpButtonBinding> PopUpButtonBinding::bind(const std::shared_ptr<PopUpButton>& popUp,
                                                             std::shared_ptr<ArrayController> controller,
                                                             std::string titleKeyPath)
{
    auto binding =
        std::make_shared<PopUpButtonBinding>(popUp, std::move(controller), std::move(titleKeyPath));
    // The callbacks hold the binding weakly, since a strong capture would let a stored callback
    // keep it alive. They are registered here because a weak pointer to the object cannot be had
    // inside its constructor.
    std::weak_ptr<PopUpButtonBinding> weak = binding;
    binding->_arrangedObservation = binding->_controller->addObserver("arrangedObjects", [weak] {
        if (auto self = weak.lock())
            self->rebuild();
    });
    binding->_selectionObservation = binding->_controller->addObserver("selectionIndexes", [weak] {
        if (auto self = weak.lock())
            self->showSelection();
    });
    binding->rebuild();
    return binding;
}

PopUpButtonBinding::PopUpButtonBinding(const std::shared_ptr<PopUpButton>& popUp,
                                       std::shared_ptr<ArrayController> controller, std::string titleKeyPath)
    : _popUp(popUp)
    , _controller(std::move(controller))
    , _titleKeyPath(std::move(titleKeyPath))
{
}

void PopUpButtonBinding::rebuild()
{
    auto popUp = _popUp.lock();
    if (!popUp)
        return;
    // These observations belong to the previous items; without clearing, the vector would grow
    // with each rebuild.
    _titleObservations.clear();
    // Items go straight into the menu: titles need not be unique here, unlike the button's own
    // title-based `addItem`.
    auto menu = popUp->menu();
    menu->removeAllItems();
    std::weak_ptr<PopUpButtonBinding> weak = weak_from_this();
    const auto& objects = _controller->arrangedObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::any title = valueForKeyPath(*objects[i], _titleKeyPath);
        const auto* text = std::any_cast<std::string>(&title);
        // Only a stored std::string counts as text. The item is added even without one, so that
        // item i still stands for object i.
        if (!text)
            LOG_WARNING("pop-up item {} has no text at \"{}\"", i, _titleKeyPath);
        // The captured index stays right because a change of the arranged objects replaces the
        // items.
        auto item = std::make_shared<MenuItem>(text ? *text : std::string(), [weak, i](MenuItem&) {
            if (auto self = weak.lock())
                self->_controller->setSelectionIndex(static_cast<int>(i));
        });
        item->setRepresentedObject(std::any(objects[i]));
        menu->addItem(item);
        auto observation = observeKeyPath(objects[i], _titleKeyPath, [weak] {
            if (auto self = weak.lock())
                self->rebuild();
        });
        if (observation)
            _titleObservations.push_back(std::move(observation));
    }
    // The items were replaced, so the controller's selection has to be applied again.
    showSelection();
}

void PopUpButtonBinding::showSelection()
{
    if (auto popUp = _popUp.lock())
        popUp->selectItemAtIndex(_controller->selectionIndex());
}

} // namespace kit
