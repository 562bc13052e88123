/*
 * Decides whether the camera should run by combining the application's active state with a
 * changing set of contributor properties. Each change to the set builds a new derived property and
 * connects it to one lasting output, so observers of that output need not follow the set. A change
 * handler on the output compares it with the last value seen and triggers the stop event on a move
 * from true to false.
 */
#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace clientcore {

class CaptureActivationManagerEvents final {
public:
    // The camera stopped.
    basecore::Event stopCapturer;
};

// Whether the camera runs: while the application is active and any registered contributor is true.
class CaptureActivationManagerProtocol {
public:
    virtual ~CaptureActivationManagerProtocol() = default;
    // Connected by the app to its "application active" state; true until connected.
    virtual const std::shared_ptr<talvo::ConnectableProperty<bool>>& applicationActive() const = 0;
    // Withdrawn by identity; a contributor registered twice counts once.
    virtual void addContributor(std::shared_ptr<const talvo::Property<bool>> contributor) = 0;
    virtual void removeContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> captureActive() const = 0;
    virtual const CaptureActivationManagerEvents& events() const = 0;
};

class CaptureActivationManager final : public CaptureActivationManagerProtocol {
public:
    CaptureActivationManager()
    {
        // Reconnecting notifies whatever the value; only a real stop is announced.
        _active->onChange(_lifetime, [this] {
            // `_wasActive` is updated before the event is triggered, so a handler that changes the
            // contributors again meets the current value. A move from true to false triggers once;
            // false to false, such as removing a contributor while the application is inactive,
            // triggers nothing.
            bool active = _active->value();
            bool stopped = _wasActive && !active;
            _wasActive = active;
            if (stopped)
                _events.stopCapturer.trigger();
        });
        // Connects the output even with no contributors yet; `any_of` over an empty list is false,
        // so capture starts inactive. The handler above is already in place and `_wasActive`
        // starts false, so this first connection announces no stop.
        recompute();
        // The static initialiser registers the class once per process, however many managers are
        // made.
        static const bool reflected = foundation::reflectClass(
            "CaptureActivationManager",
            foundation::StoredProperties<CaptureActivationManager>()
                .add("applicationActive", &CaptureActivationManager::_applicationActive)
                .add("captureActive", &CaptureActivationManager::_active)
                .add("contributors", [](const CaptureActivationManager& m) {
                    std::vector<bool> wanted;
                    for (const auto& contributor : m._contributors)
                        wanted.push_back(contributor->value());
                    return wanted;
                }));
        (void)reflected;
    }

    const std::shared_ptr<talvo::ConnectableProperty<bool>>& applicationActive() const override
    {
        return _applicationActive;
    }
    void addContributor(std::shared_ptr<const talvo::Property<bool>> contributor) override
    {
        // Null is ignored here, so the loops over `_contributors` can dereference each entry
        // without a check.
        if (!contributor ||
            std::find(_contributors.begin(), _contributors.end(), contributor) != _contributors.end())
            return;
        _contributors.push_back(std::move(contributor));
        recompute();
    }
    void removeContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) override
    {
        // Compares pointers, not values: two properties that both hold true are still different
        // contributors. An unknown one returns early and leaves the connection alone.
        auto found = std::find(_contributors.begin(), _contributors.end(), contributor);
        if (found == _contributors.end())
            return;
        _contributors.erase(found);
        recompute();
    }
    std::shared_ptr<const talvo::Property<bool>> captureActive() const override { return _active; }
    const CaptureActivationManagerEvents& events() const override { return _events; }

private:
    void recompute()
    {
        // The dependencies must list every property the closure reads, since they are what the
        // derived value is recomputed from. They are fixed at creation, hence a new derived
        // property whenever the set changes.
        talvo::Dependencies dependencies{_applicationActive};
        dependencies.insert(dependencies.end(), _contributors.begin(), _contributors.end());
        // The closure gets copies rather than `this`, so a derived property that outlives this
        // manager still reads valid objects.
        auto contributors = _contributors;
        auto applicationActive = _applicationActive;
        _activeSource = talvo::DerivedProperty<bool>::create(dependencies, [contributors, applicationActive] {
            // With the application active and contributors false and true, the result is true;
            // removing the second one makes it false and so triggers the stop event.
            return applicationActive->value() && std::any_of(contributors.begin(), contributors.end(),
                                                             [](const auto& c) { return c->value(); });
        });
        _active->connect(std::shared_ptr<const talvo::Property<bool>>(_activeSource));
    }

    std::shared_ptr<talvo::ConnectableProperty<bool>> _applicationActive =
        std::make_shared<talvo::ConnectableProperty<bool>>(true);
    std::vector<std::shared_ptr<const talvo::Property<bool>>> _contributors;
    std::shared_ptr<const talvo::Property<bool>> _activeSource;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _active =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    bool _wasActive = false;
    CaptureActivationManagerEvents _events;
    // Declared last and so destroyed first, ahead of the fields that the change handler reaches
    // through `this`.
    talvo::Lifetime _lifetime;
};

} // namespace clientcore
