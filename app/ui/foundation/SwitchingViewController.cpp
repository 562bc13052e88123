#include "app/ui/foundation/SwitchingViewController.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/kit/ClassNames.h"
#include "platform/kit/View.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <fmt/format.h>

#include <typeinfo>

namespace app {

namespace {

// "<ClassName: 0x…>", as the platform describes an object in log lines.
std::string describe(const kit::ViewController& controller)
{
    return fmt::format("<{}: {}>", kit::classNameOf(typeid(controller)),
                       static_cast<const void*>(&controller));
}

SwitchingViewControllerDelegate* delegateOf(kit::ViewController* controller)
{
    return dynamic_cast<SwitchingViewControllerDelegate*>(controller);
}

} // namespace

void SwitchingViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setWantsLayer(true);
}

void SwitchingViewController::registerChild(const std::shared_ptr<ViewControllerConfig>& config,
                                            const std::string& id)
{
    foundation::precondition(config != nullptr, "a child needs a config");
    _viewControllerConfigs[id] = config;
    if (_viewControllerConfigs.size() == 1)
        showInitialViewController(*config, id);
}

std::shared_ptr<kit::ViewController>
SwitchingViewController::getOrCreateViewController(ViewControllerConfig& config)
{
    if (config.currentInstance())
        return config.currentInstance();
    auto controller = config.create();
    foundation::precondition(controller != nullptr, "a child factory returned no controller");
    controller->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    addChild(controller);
    config.setCurrentInstance(controller);
    return controller;
}

void SwitchingViewController::applyFillParentLayoutConstraints(kit::ViewController& child)
{
    const auto& childView = child.view();
    const auto& parentView = view();
    kit::LayoutConstraint::activate({
        childView->topAnchor().constraint(parentView->topAnchor()),
        childView->bottomAnchor().constraint(parentView->bottomAnchor()),
        childView->leadingAnchor().constraint(parentView->leadingAnchor()),
        childView->trailingAnchor().constraint(parentView->trailingAnchor()),
    });
}

void SwitchingViewController::showInitialViewController(ViewControllerConfig& config,
                                                        const std::string& childId)
{
    // Always a new instance, even when the config holds one.
    auto controller = config.create();
    foundation::precondition(controller != nullptr, "a child factory returned no controller");
    controller->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    addChild(controller);
    config.setCurrentInstance(controller);

    view()->addSubview(controller->view());
    applyFillParentLayoutConstraints(*controller);
    _currentViewController = controller;
    _currentViewControllerId = childId;
}

void SwitchingViewController::switchToChild(const std::string& id, unsigned transitionOptions)
{
    if (_currentViewControllerId == id)
        return;
    auto found = _viewControllerConfigs.find(id);
    foundation::precondition(found != _viewControllerConfigs.end(),
                             "switching to the unregistered child \"" + id + "\"");
    auto newConfig = found->second;

    if (!_currentViewController || !_currentViewControllerId) {
        showInitialViewController(*newConfig, id);
        return;
    }

    std::shared_ptr<ViewControllerConfig> oldConfig;
    if (auto old = _viewControllerConfigs.find(*_currentViewControllerId);
        old != _viewControllerConfigs.end())
        oldConfig = old->second;
    auto oldChild = _currentViewController;
    auto newChild = getOrCreateViewController(*newConfig);

    LOG_INFO("Switching from {} to {}", describe(*oldChild), describe(*newChild));

    if (auto* delegate = delegateOf(oldChild.get()))
        delegate->onBeforeSwitchOut();
    if (auto* delegate = delegateOf(newChild.get()))
        delegate->onBeforeSwitchIn();

    // The completion holds the container, the old config and the old child weakly.
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    std::weak_ptr<ViewControllerConfig> weakOldConfig = oldConfig;
    std::weak_ptr<kit::ViewController> weakOldChild = oldChild;
    auto completion = [weakSelf, weakOldConfig, weakOldChild, newChild, id] {
        auto self = std::static_pointer_cast<SwitchingViewController>(weakSelf.lock());
        if (!self)
            return;
        self->completeSwitch(weakOldConfig, weakOldChild, newChild, id);
    };

    const auto& containerView = view();
    if (containerView->isHiddenOrHasHiddenAncestor() || transitionOptions == kit::transitionNone) {
        LOG_INFO("Using addSubview()");
        if (oldChild->view()->superview())
            oldChild->view()->removeFromSuperview();
        containerView->addSubview(newChild->view());
        oldChild.reset(); // the completion sees the old child only through its weak reference
        completion();
        newChild->view()->setAlphaValue(1.0);
    } else {
        LOG_INFO("Using transition()");
        transition(oldChild, newChild, transitionOptions, completion);
    }
    applyFillParentLayoutConstraints(*newChild);
}

void SwitchingViewController::completeSwitch(const std::weak_ptr<ViewControllerConfig>& weakOldConfig,
                                             const std::weak_ptr<kit::ViewController>& weakOldChild,
                                             const std::shared_ptr<kit::ViewController>& newChild,
                                             const std::string& newId)
{
    auto oldConfig = weakOldConfig.lock();
    auto oldChild = weakOldChild.lock();
    if (oldConfig && oldChild && oldConfig->initializationPolicy() == InitializationPolicy::everyTime) {
        LOG_INFO("Removing child view controller {}", describe(*oldChild));
        oldChild->removeFromParent();
        oldConfig->setCurrentInstance(nullptr);
    }
    if (oldChild) {
        if (auto* delegate = delegateOf(oldChild.get()))
            delegate->onAfterSwitchOut();
    }
    if (auto* delegate = delegateOf(newChild.get()))
        delegate->onAfterSwitchIn();
    _currentViewController = newChild;
    _currentViewControllerId = newId;
}

} // namespace app
