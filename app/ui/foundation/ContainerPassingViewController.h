#pragma once

#include "app/ui/foundation/ContainerAware.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string>

namespace app {

// The base of the screens that need the service container: it holds the container it is given, hands
// it on to the controllers its storyboard embeds or shows through segues, and runs
// `containerSetAndViewDidLoad()` once both its view has loaded and its container has been set,
// synchronously inside whichever of the two happens last.
//
// The hook runs exactly once in the controller's life: both flags only go from false to true and
// notify only on a real change, so assigning the container again does not run it again. Assigning
// null counts as set. A controller released before both happened never runs it.
//
// Subclasses that override `viewDidLoad()` or `prepare(...)` call the base first; with the usual order
// (container first, then the view) the hook has run by the time the base's `viewDidLoad()` returns.
//
// Main thread only.
class ContainerPassingViewController : public kit::ViewController, public ContainerAware {
public:
    ContainerPassingViewController();
    // Loads the view from the nib of that name (see Nib.h).
    explicit ContainerPassingViewController(std::string nibName);
    ~ContainerPassingViewController() override;

    const std::shared_ptr<basecore::Container>& container() const override { return _container; }
    // Stores the reference, then marks the container as set (also for null).
    void setContainer(std::shared_ptr<basecore::Container> container) override;

    void viewDidLoad() override;
    // Hands this controller's current container (null included) to a destination that is
    // `ContainerAware`; other destinations are left alone.
    void prepare(kit::StoryboardSegue& segue, kit::Responder* sender) override;

    // Where a subclass makes its view model from `container()` and binds its views. Empty here.
    virtual void containerSetAndViewDidLoad() {}

    std::shared_ptr<const talvo::Property<bool>> didViewLoad() const { return _didViewLoad; }
    std::shared_ptr<const talvo::Property<bool>> didContainerSet() const { return _didContainerSet; }

private:
    void subscribeToReadiness();
    void checkReadiness();

    std::shared_ptr<basecore::Container> _container;
    // Owned by this controller; their subscriptions end with it, so they may refer to it directly.
    std::shared_ptr<talvo::StoredProperty<bool>> _didViewLoad =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _didContainerSet =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::Lifetime _lifetime;
};

} // namespace app
