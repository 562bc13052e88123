/*
 * Gives an object keys that can be read, set and observed by name. A change is a pair of calls:
 * `willChangeValue` saves the old value and sends the prior notices, and `didChangeValue` takes
 * that value back and tells the observers. `setValueForKey` wraps the setter in this pair; code
 * that changes a value by other means must make both calls itself. Plain callbacks, observer
 * objects and dotted-path observers share one list of entries.
 */
#include "platform/kit/controllers/KeyValueObserving.h"

#include "platform/foundation/Log.h"
#include "platform/kit/data/KeyValueCoding.h"

namespace kit {

// Registering a key again replaces its getter and setter. An empty setter makes the key read-only,
// as `setValueForKey` then refuses it.
void KeyValueObservable::registerKey(std::string key, Getter getter, Setter setter)
{
    _keys[std::move(key)] = {std::move(getter), std::move(setter)};
}

std::any KeyValueObservable::valueForKey(std::string_view key) const
{
    auto it = _keys.find(key);
    if (it == _keys.end()) {
        LOG_ERROR("value for unknown key \"{}\"", key);
        return {};
    }
    return it->second.getter();
}

bool KeyValueObservable::setValueForKey(const std::any& value, std::string_view key)
{
    auto it = _keys.find(key);
    if (it == _keys.end() || !it->second.setter) {
        LOG_ERROR("key \"{}\" cannot be set", key);
        return false;
    }
    const std::string name(key);
    // A copy, because observers run inside `willChangeValue` and could register the key again,
    // which would replace the stored setter.
    auto setter = it->second.setter;
    willChangeValue(name);
    const bool accepted = setter(value);
    // Runs for a refused value too, or the saved old value would stay behind and be paired with a
    // later change.
    didChangeValue(name);
    if (!accepted)
        LOG_WARNING("the value for key \"{}\" was refused", key);
    return accepted;
}

KeyValueSource::Observation KeyValueObservable::addObserver(std::string_view key,
                                                            std::function<void()> callback)
{
    if (!hasKey(key)) {
        LOG_ERROR("observing unknown key \"{}\"", key);
        return nullptr;
    }
    // The entry keeps only a weak pointer, so the returned observation is the callback's owner:
    // dropping it ends the observing, and the entry is removed at a later change.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    _entries.push_back({{}, shared, std::string(key), 0, nullptr, nullptr});
    return shared;
}

void KeyValueObservable::addPathObserver(const std::shared_ptr<KeyValueObserver>& observer,
                                         const std::string& keyPath, unsigned options, void* context)
{
    // For "model.title.value" this is "model", the only part that must be a key of this object.
    const std::string head = keyPath.substr(0, keyPath.find('.'));
    if (!hasKey(head)) {
        LOG_ERROR("observing unknown key \"{}\"", keyPath);
        return;
    }
    // The path's last value, so each notice can carry the old one.
    auto last = std::make_shared<std::any>(kit::valueForKeyPath(*this, keyPath));
    std::weak_ptr<KeyValueObserver> weakObserver = observer;
    // The entry lives in this object and owns the observation, so `this` outlives the callback; the
    // root is referenced without ownership for the same reason.
    KeyValueObject self(std::shared_ptr<void>(), static_cast<KeyValueSource*>(this));
    auto path = observeKeyPath(self, keyPath, [this, weakObserver, keyPath, options, context, last] {
        auto held = weakObserver.lock();
        if (!held)
            return;
        KeyValueChange change;
        std::any now = kit::valueForKeyPath(*this, keyPath);
        if (options & observingOld)
            change.oldValue = *last;
        if (options & observingNew)
            change.newValue = now;
        *last = std::move(now);
        // `last` already holds the new value, so if the observer changes the path again from here,
        // the nested notice carries the right old value.
        held->observeValue(keyPath, *this, change, context);
    });
    // The entry is stored under the whole path so `removeObserver` can find it. Changes of a plain
    // key do not match it; its notices come from `path`, which ends with the entry. The prior
    // option has no effect on a path.
    _entries.push_back({observer, {}, keyPath, options, context, std::move(path)});
    if (options & observingInitial) {
        KeyValueChange change;
        if (options & observingNew)
            change.newValue = *last;
        observer->observeValue(keyPath, *this, change, context);
    }
}

void KeyValueObservable::addObserver(const std::shared_ptr<KeyValueObserver>& observer,
                                     const std::string& keyPath, unsigned options, void* context)
{
    if (!observer)
        return;
    if (keyPath.find('.') != std::string::npos) {
        addPathObserver(observer, keyPath, options, context);
        return;
    }
    if (!hasKey(keyPath))
        LOG_ERROR("observing unknown key \"{}\"", keyPath);
    // Added even when the key is unknown, unlike a path, so notices start if the key is registered
    // later.
    _entries.push_back({observer, {}, keyPath, options, context, nullptr});
    if (options & observingInitial) {
        KeyValueChange change;
        if (options & observingNew)
            change.newValue = hasKey(keyPath) ? valueForKey(keyPath) : std::any();
        observer->observeValue(keyPath, *this, change, context);
    }
}

void KeyValueObservable::removeObserver(const KeyValueObserver& observer, const std::string& keyPath,
                                        void* context)
{
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        auto held = it->observer.lock();
        // A null context matches any context. Only the first match goes, so an observer added
        // twice must be removed twice. Callback entries have no observer and never match.
        if (held.get() == &observer && it->key == keyPath && (!context || it->context == context)) {
            _entries.erase(it);
            return;
        }
    }
    LOG_WARNING("removing an observer of \"{}\" that does not observe it", keyPath);
}

void KeyValueObservable::willChangeValue(const std::string& key)
{
    std::any old = hasKey(key) ? _keys.find(key)->second.getter() : std::any();
    // A stack for each key, so nested changes of the same key each get their own old value back,
    // innermost first.
    _pendingOld[key].push_back(old);
    // Observers may add or remove entries while being told, so the loop walks a copy. An entry
    // removed meanwhile still gets this notice if its observer is alive.
    auto entries = _entries;
    for (const auto& entry : entries) {
        if (entry.key != key || !(entry.options & observingPrior))
            continue;
        if (auto observer = entry.observer.lock()) {
            KeyValueChange change;
            change.isPrior = true;
            if (entry.options & observingOld)
                change.oldValue = old;
            observer->observeValue(key, *this, change, entry.context);
        }
    }
}

void KeyValueObservable::didChangeValue(const std::string& key)
{
    auto pending = _pendingOld.find(key);
    if (pending == _pendingOld.end() || pending->second.empty()) {
        LOG_ERROR("didChangeValue for \"{}\" without willChangeValue", key);
        return;
    }
    // Taken off the stack before anyone is told, so an observer can start a new change of the same
    // key.
    std::any old = std::move(pending->second.back());
    pending->second.pop_back();
    std::any now = hasKey(key) ? _keys.find(key)->second.getter() : std::any();
    // Dead observers are dropped as changes pass.
    std::erase_if(_entries, [](const Entry& e) { return e.observer.expired() && e.callback.expired(); });
    auto entries = _entries;
    for (const auto& entry : entries) {
        if (entry.key != key)
            continue;
        // The lock keeps the callback alive while it runs, even if it drops its own observation.
        if (auto callback = entry.callback.lock()) {
            (*callback)();
        } else if (auto observer = entry.observer.lock()) {
            KeyValueChange change;
            if (entry.options & observingOld)
                change.oldValue = old;
            if (entry.options & observingNew)
                change.newValue = now;
            observer->observeValue(key, *this, change, entry.context);
        }
    }
}

} // namespace kit
