#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace app {

// When a registered child is made.
enum class InitializationPolicy {
    // Made the first time it is needed and kept as a child for the container's life; switching away
    // only takes its view out of the view tree.
    once,
    // Made anew each time it is switched to, and let go after it has been switched away from.
    everyTime,
};

// One registered child: its policy, its factory and the live instance, if any.
class ViewControllerConfig final {
public:
    using Factory = std::function<std::shared_ptr<kit::ViewController>()>;

    ViewControllerConfig(InitializationPolicy initializationPolicy, Factory create)
        : _initializationPolicy(initializationPolicy)
        , _create(std::move(create))
    {
    }
    static std::shared_ptr<ViewControllerConfig> make(InitializationPolicy initializationPolicy,
                                                      Factory create)
    {
        return std::make_shared<ViewControllerConfig>(initializationPolicy, std::move(create));
    }

    InitializationPolicy initializationPolicy() const { return _initializationPolicy; }
    // A new controller from the factory.
    std::shared_ptr<kit::ViewController> create() const { return _create(); }

    const std::shared_ptr<kit::ViewController>& currentInstance() const { return _currentInstance; }
    void setCurrentInstance(std::shared_ptr<kit::ViewController> instance)
    {
        _currentInstance = std::move(instance);
    }

private:
    InitializationPolicy _initializationPolicy;
    Factory _create;
    std::shared_ptr<kit::ViewController> _currentInstance;
};

// What a child that wants to know of its own switches implements. For one switch the calls come in
// this order: old child's `onBeforeSwitchOut`, new child's `onBeforeSwitchIn`, the views swap, old
// child's `onAfterSwitchOut`, new child's `onAfterSwitchIn`.
class SwitchingViewControllerDelegate {
public:
    virtual ~SwitchingViewControllerDelegate() = default;
    virtual void onBeforeSwitchIn() = 0;
    virtual void onBeforeSwitchOut() = 0;
    virtual void onAfterSwitchIn() = 0;
    virtual void onAfterSwitchOut() = 0;
};

// A container that shows exactly one of several children at a time, each registered under a string id
// (by convention the child's class name as the platform reports it, or a short tab name) with the rule
// for when it is made. The child's view fills the container's view.
//
// The first registration shows its child at once, whatever its policy; later ones show nothing.
// `switchToChild` swaps at once when the options are empty or the container's view is hidden (itself
// or through an ancestor); otherwise it animates with the kit's transition, and the current child and
// id change only when the animation ends. Switches are not queued: one requested during an animation
// sees the old child as current.
//
// Main thread only.
class SwitchingViewController : public kit::ViewController {
public:
    SwitchingViewController() = default;
    explicit SwitchingViewController(std::string nibName)
        : kit::ViewController(std::move(nibName))
    {
    }

    // Makes the view layer-backed.
    void viewDidLoad() override;

    // Stores the config under the id (replacing an entry of that id); when the map then holds exactly
    // one entry, shows that child at once with a new instance.
    void registerChild(const std::shared_ptr<ViewControllerConfig>& config, const std::string& id);
    // Makes the child of that id the shown one. The id must have been registered (a programming error
    // otherwise); the one already shown changes nothing. `transitionOptions` are the kit's
    // `ViewControllerTransitionOptions`; none swaps at once.
    void switchToChild(const std::string& id, unsigned transitionOptions = kit::transitionNone);

    const std::shared_ptr<kit::ViewController>& currentViewController() const
    {
        return _currentViewController;
    }
    const std::optional<std::string>& currentViewControllerId() const { return _currentViewControllerId; }
    const std::map<std::string, std::shared_ptr<ViewControllerConfig>>& viewControllerConfigs() const
    {
        return _viewControllerConfigs;
    }

private:
    std::shared_ptr<kit::ViewController> getOrCreateViewController(ViewControllerConfig& config);
    void showInitialViewController(ViewControllerConfig& config, const std::string& childId);
    void applyFillParentLayoutConstraints(kit::ViewController& child);
    void completeSwitch(const std::weak_ptr<ViewControllerConfig>& oldConfig,
                        const std::weak_ptr<kit::ViewController>& oldChild,
                        const std::shared_ptr<kit::ViewController>& newChild, const std::string& newId);

    std::shared_ptr<kit::ViewController> _currentViewController;
    std::optional<std::string> _currentViewControllerId;
    std::map<std::string, std::shared_ptr<ViewControllerConfig>> _viewControllerConfigs;
};

} // namespace app
