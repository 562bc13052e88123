#pragma once

#include "platform/kit/controllers/KeyValueSource.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class KeyValueObservable;

// What observers ask to receive; raw values are the platform's.
enum KeyValueObservingOptions : unsigned {
    observingNew = 0x01,
    observingOld = 0x02,
    observingInitial = 0x04,
    observingPrior = 0x08,
};

// One change as an observer receives it: the values it asked for, and whether this is the notice
// before the change (with `observingPrior`).
struct KeyValueChange {
    std::any oldValue;
    std::any newValue;
    bool isPrior = false;
};

// Receives changes of the key paths it observes, with the context it gave when it started. An
// observer that shares a base with others passes notices of contexts it does not know to the base.
class KeyValueObserver {
public:
    virtual ~KeyValueObserver() = default;
    virtual void observeValue(const std::string& keyPath, KeyValueObservable& object,
                              const KeyValueChange& change, void* context) = 0;
};

// A model object with key-value coding and observing: keys registered with a getter (and a setter
// for writable ones), read and written by name, observed by observers with a context, and by
// bindings through `KeyValueSource`.
//
// A setter that changes its value calls `willChangeValue`/`didChangeValue` around it (the registered
// setter of `setValueForKey` is wrapped automatically); observers hear only between a matching pair.
// Observers are held weakly: one that goes away stops receiving without removing itself.
//
// Observers may observe a dotted key path ("selection.title"): each key but the last must lead to an
// object (see KeyValueCoding.h); they hear every change along the path, with the path's old and new
// values as asked (prior notices are not sent for paths).
//
// Main thread only.
class KeyValueObservable : public KeyValueSource {
public:
    using Getter = std::function<std::any()>;
    using Setter = std::function<bool(const std::any&)>;

    std::any valueForKey(std::string_view key) const override;
    // Writes through the key's setter, notifying observers; false for a read-only or unknown key or a
    // value the setter refuses (logged).
    bool setValueForKey(const std::any& value, std::string_view key) override;
    [[nodiscard]] Observation addObserver(std::string_view key, std::function<void()> callback) override;

    void addObserver(const std::shared_ptr<KeyValueObserver>& observer, const std::string& keyPath,
                     unsigned options, void* context);
    // Removes the observation with that key path and context (any context when null).
    void removeObserver(const KeyValueObserver& observer, const std::string& keyPath,
                        void* context = nullptr);

    void willChangeValue(const std::string& key);
    void didChangeValue(const std::string& key);

    bool hasKey(std::string_view key) const { return _keys.find(key) != _keys.end(); }

protected:
    void registerKey(std::string key, Getter getter, Setter setter = {});

private:
    struct Key {
        Getter getter;
        Setter setter;
    };
    struct Entry {
        std::weak_ptr<KeyValueObserver> observer;
        std::weak_ptr<std::function<void()>> callback;
        std::string key;
        unsigned options = 0;
        void* context = nullptr;
        // For a dotted key path: the observation of the objects along it.
        std::shared_ptr<void> path;
    };
    void addPathObserver(const std::shared_ptr<KeyValueObserver>& observer, const std::string& keyPath,
                         unsigned options, void* context);
    std::map<std::string, Key, std::less<>> _keys;
    std::vector<Entry> _entries;
    std::map<std::string, std::vector<std::any>, std::less<>> _pendingOld; // nested will/did pairs
};

} // namespace kit
