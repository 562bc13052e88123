/*
 * Two stored flags decide when the subclass hook runs: `viewDidLoad()` raises one,
 * `setContainer()` the other, and each change leads to the same check, which calls the hook only
 * if both are up. The container itself travels onward through `prepare()`, one segue at a time.
 */
#include "app/ui/foundation/ContainerPassingViewController.h"

#include "platform/kit/controllers/StoryboardSegue.h"

namespace app {

ContainerPassingViewController::ContainerPassingViewController()
{
    subscribeToReadiness();
}

ContainerPassingViewController::ContainerPassingViewController(std::string nibName)
    : kit::ViewController(std::move(nibName))
{
    subscribeToReadiness();
}

ContainerPassingViewController::~ContainerPassingViewController() = default;

void ContainerPassingViewController::subscribeToReadiness()
{
    // The flags belong to this controller and are released with it, so the subscriptions can never
    // run on a controller that is gone.
    _didViewLoad->onChange(_lifetime, [this] { checkReadiness(); });
    _didContainerSet->onChange(_lifetime, [this] { checkReadiness(); });
}

void ContainerPassingViewController::checkReadiness()
{
    // With the container set first, that change finds the view flag still false and does nothing;
    // the later view load passes.
    if (_didViewLoad->value() && _didContainerSet->value())
        containerSetAndViewDidLoad();
}

void ContainerPassingViewController::setContainer(std::shared_ptr<basecore::Container> container)
{
    _container = std::move(container);
    // Raised after the store, since this call can run the hook at once and the hook reads
    // `container()`.
    _didContainerSet->setValue(true);
}

void ContainerPassingViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    _didViewLoad->setValue(true);
}

void ContainerPassingViewController::prepare(kit::StoryboardSegue& segue, kit::Responder* sender)
{
    kit::ViewController::prepare(segue, sender);
    if (auto destination = segue.destinationAs<ContainerAware>())
        destination->setContainer(_container);
}

} // namespace app
