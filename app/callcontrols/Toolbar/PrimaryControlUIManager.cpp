/*
 * Derives the visibility of the in-meeting controls from one stored wish, _wantsShowControls, and
 * two groups of outside contributors. showControls sets the wish and the idle timer clears it.
 * Each group reduces to a single "any is true" property, recalculated when a contributor changes,
 * joins or leaves. A second derived property, _timerActive, starts or cancels the timer as it
 * changes, so ending a forced state gives the controls a fresh idle period if they are still
 * wanted.
 */
#include "app/callcontrols/Toolbar/PrimaryControlUIManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/PropertyValue.h"

#include <algorithm>

namespace app {

std::shared_ptr<PrimaryControlUIManager>
PrimaryControlUIManager::create(int defaultIdleAfterMS, int mouseExitIdleAfterMS,
                                std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
{
    // The constructor is private, so make_shared can't be used. Construction and start are
    // separate steps because weak_from_this, which start relies on, is empty until a shared_ptr
    // owns the manager.
    auto manager = std::shared_ptr<PrimaryControlUIManager>(
        new PrimaryControlUIManager(defaultIdleAfterMS, mouseExitIdleAfterMS, std::move(defaults)));
    manager->start();
    return manager;
}

PrimaryControlUIManager::PrimaryControlUIManager(int defaultIdleAfterMS, int mouseExitIdleAfterMS,
                                                 std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _defaults(std::move(defaults))
    , _defaultTimerDelay(defaultIdleAfterMS)
    , _mouseExitTimerDelay(mouseExitIdleAfterMS)
    , _wantsShowControls(std::make_shared<talvo::StoredProperty<bool>>(true))
{
    if (!_defaults)
        foundation::fatalError("The control-bar visibility manager needs the user defaults");
    // The stored setting is read here once; later changes come through
    // setAlwaysShowVideoAndLayoutControls.
    _alwaysShowVideoAndLayoutControls = std::make_shared<talvo::StoredProperty<bool>>(
        _defaults->boolForKey(UserDefaultsKeys::AlwaysShowVideoAndLayoutControls));
    // The returned function keeps a pointer to the group, not a copy of its list, so each
    // recalculation sees the contributors registered at that moment.
    auto anyTrue = [](const Contributors* contributors) {
        return [contributors] {
            return std::any_of(contributors->list.begin(), contributors->list.end(),
                               [](const auto& contributor) { return contributor->value(); });
        };
    };
    _shown.force = std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>(anyTrue(&_shown));
    _hidden.force = std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>(anyTrue(&_hidden));
    // Forced showing beats forced hiding: with wants true, shown true and hidden true the result
    // is true. With shown false and hidden true it is false, whatever the wish.
    _controlsShown =
        talvo::derive(_wantsShowControls, _shown.force, _hidden.force,
                      [](bool wants, bool shown, bool hidden) { return shown || (wants && !hidden); });
    // True only when the wish alone decides the result, which is when an idle timeout would
    // visibly change something.
    _timerActive =
        talvo::derive(_wantsShowControls, _shown.force, _hidden.force,
                      [](bool wants, bool shown, bool hidden) { return wants && !shown && !hidden; });
    static const bool reflected = foundation::reflectClass(
        "PrimaryControlUIManager",
        foundation::StoredProperties<PrimaryControlUIManager>()
            .add("defaultTimerDelay", &PrimaryControlUIManager::_defaultTimerDelay)
            .add("mouseExitTimerDelay", &PrimaryControlUIManager::_mouseExitTimerDelay)
            .add("alwaysShowVideoAndLayoutControls",
                 &PrimaryControlUIManager::_alwaysShowVideoAndLayoutControls)
            .add("wantsShowControls", &PrimaryControlUIManager::_wantsShowControls)
            .add("controlsShown", &PrimaryControlUIManager::_controlsShown)
            .add("timerActive", &PrimaryControlUIManager::_timerActive)
            .add("lastTimerActive", &PrimaryControlUIManager::_lastTimerActive));
    (void)reflected;
}

// Stops a pending timeout, which has no purpose once the manager is gone.
PrimaryControlUIManager::~PrimaryControlUIManager()
{
    cancelIdleTimer();
}

void PrimaryControlUIManager::start()
{
    // Records the starting state so that the observer below reacts to real changes from it.
    _lastTimerActive = _timerActive->value();
    std::weak_ptr<PrimaryControlUIManager> weakSelf = weak_from_this();
    _timerActive->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        const bool active = self->_timerActive->value();
        // A notification that leaves the value unchanged must not restart the timer, or the idle
        // period would be stretched.
        if (self->_lastTimerActive == active)
            return;
        self->_lastTimerActive = active;
        if (active)
            self->startIdleTimer(self->_defaultTimerDelay);
        else
            self->cancelIdleTimer();
    });
    // The order matters. showControls starts the timer, and if the stored setting is true, adding
    // its contributor then turns _timerActive false and cancels that timer. In the reverse order
    // the timer would be started last and left running.
    showControls();
    addForceControlsShownContributor(_alwaysShowVideoAndLayoutControls);
}

std::shared_ptr<const talvo::Property<bool>> PrimaryControlUIManager::alwaysShowVideoAndLayoutControls() const
{
    return _alwaysShowVideoAndLayoutControls;
}

void PrimaryControlUIManager::addForceControlsShownContributor(
    std::shared_ptr<const talvo::Property<bool>> contributor)
{
    add(_shown, std::move(contributor));
}

void PrimaryControlUIManager::removeForceControlsShownContributor(
    const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    remove(_shown, contributor);
}

void PrimaryControlUIManager::addForceControlsHiddenContributor(
    std::shared_ptr<const talvo::Property<bool>> contributor)
{
    add(_hidden, std::move(contributor));
}

void PrimaryControlUIManager::removeForceControlsHiddenContributor(
    const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    remove(_hidden, contributor);
}

// A null contributor is ignored. Adding the same one twice makes two registrations, and each needs
// its own removal.
void PrimaryControlUIManager::add(Contributors& contributors,
                                  std::shared_ptr<const talvo::Property<bool>> contributor)
{
    if (!contributor)
        return;
    // Each registration has its own Lifetime, so removing one contributor ends that observation
    // and leaves the others alone.
    auto subscription = std::make_unique<talvo::Lifetime>();
    std::weak_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> weakForce = contributors.force;
    contributor->onChange(*subscription, [weakForce] {
        if (auto force = weakForce.lock())
            force->recalculate();
    });
    contributors.list.push_back(std::move(contributor));
    contributors.subscriptions.push_back(std::move(subscription));
    // The new contributor may already be true, and no change notification would report that.
    contributors.force->recalculate();
}

void PrimaryControlUIManager::remove(Contributors& contributors,
                                     const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    auto found = std::find(contributors.list.begin(), contributors.list.end(), contributor);
    if (found != contributors.list.end()) {
        // The two vectors are parallel, so the index is taken before erase invalidates the
        // iterator and is then used to drop the matching subscription.
        const auto index = found - contributors.list.begin();
        contributors.list.erase(found);
        contributors.subscriptions.erase(contributors.subscriptions.begin() + index);
    }
    // Removing a contributor that was true can end the forced state. For one that was never added,
    // this merely computes the same result again.
    contributors.force->recalculate();
}

void PrimaryControlUIManager::showControls()
{
    _wantsShowControls->setValue(true);
    // Needed even though setting the wish can start the timer through _timerActive: when the wish
    // is already true nothing changes there, and repeated calls must still push the timeout back.
    startIdleTimer(_defaultTimerDelay);
}

// Leaves the wish as it is and only replaces the pending timeout with one of the mouse-exit
// length.
void PrimaryControlUIManager::resetIdleTimerAfterMouseExit()
{
    startIdleTimer(_mouseExitTimerDelay);
}

void PrimaryControlUIManager::setAlwaysShowVideoAndLayoutControls(bool alwaysShow)
{
    // Saved for the next manager to read in its constructor; the property set after it takes
    // effect in this one, through the contributor added in start.
    _defaults->set(foundation::PropertyValue(alwaysShow), UserDefaultsKeys::AlwaysShowVideoAndLayoutControls);
    _alwaysShowVideoAndLayoutControls->setValue(alwaysShow);
}

void PrimaryControlUIManager::startIdleTimer(int timerDelay)
{
    // Keeps at most one timeout pending; an earlier one left alive could hide the controls too
    // soon.
    cancelIdleTimer();
    std::weak_ptr<PrimaryControlUIManager> weakSelf = weak_from_this();
    _idleTimer =
        basecore::CancellableTimer::runAfterMS(timerDelay, foundation::DispatchQueue::main(), [weakSelf] {
            // Clearing the wish also turns _timerActive false if it was true, and the observer in
            // start then drops this finished timer.
            if (auto self = weakSelf.lock())
                self->_wantsShowControls->setValue(false);
        });
}

void PrimaryControlUIManager::cancelIdleTimer()
{
    if (_idleTimer)
        _idleTimer->cancel();
    _idleTimer.reset();
}

} // namespace app
