/*
 * Lets key paths reach talvo wrappers through the kit's key-value interface. An entry resolves a
 * key such as "speaking" to an adapter, and the adapter passes the next key, "value", on to its
 * wrapper. Changes are reported by the adapter's observations, not the entry's.
 */
#include "frameworks/talvokit/KeyValueAdapter.h"

#include "platform/foundation/Log.h"

namespace talvo {

KeyValueAdapter::KeyValueAdapter(std::shared_ptr<KvoCompatibleProperty> wrapper)
    : _wrapper(std::move(wrapper))
{
}

std::any KeyValueAdapter::valueForKey(std::string_view key) const
{
    return _wrapper->valueForKey(key);
}

kit::KeyValueSource::Observation KeyValueAdapter::addObserver(std::string_view key,
                                                              std::function<void()> callback)
{
    // The observation keeps the wrapper alive as long as it lasts; its lifetime ends first.
    struct Observation {
        std::shared_ptr<KvoCompatibleProperty> wrapper;
        // Declared after the wrapper because members are destroyed in reverse order: the
        // subscription ends while the wrapper is still held.
        Lifetime lifetime;
    };
    auto observation = std::make_shared<Observation>();
    observation->wrapper = _wrapper;
    if (!_wrapper->addObserver(key, std::move(callback), observation->lifetime))
        return nullptr;
    return observation;
}

bool KeyValueAdapter::setValueForKey(const std::any& value, std::string_view key)
{
    auto* twoWay = dynamic_cast<TwoWayKvoCompatibleProperty*>(_wrapper.get());
    if (!twoWay) {
        LOG_WARNING("key \"{}\" of a read-only wrapper cannot be set", key);
        return false;
    }
    return twoWay->setValueForKey(value, key);
}

std::shared_ptr<kit::KeyValueSource> keyValueSource(std::shared_ptr<KvoCompatibleProperty> wrapper)
{
    return std::make_shared<KeyValueAdapter>(std::move(wrapper));
}

std::any KeyValueEntry::valueForKey(std::string_view key) const
{
    auto found = _keys.find(key);
    if (found == _keys.end()) {
        LOG_ERROR("value for unknown key \"{}\"", key);
        return {};
    }
    // The `std::any` holds a `shared_ptr<kit::KeyValueSource>`, so an `any_cast` must name that
    // type and not the adapter's.
    return std::any(found->second);
}

kit::KeyValueSource::Observation KeyValueEntry::addObserver(std::string_view key,
                                                            std::function<void()> /*callback*/)
{
    if (_keys.find(key) == _keys.end()) {
        LOG_ERROR("observing unknown key \"{}\"", key);
        return nullptr;
    }
    // A dummy, non-null observation tells a known key from an unknown one, which gets null; the
    // callback is dropped.
    return std::make_shared<int>(0);
}

void KeyValueEntry::addKey(std::string key, std::shared_ptr<KvoCompatibleProperty> wrapper)
{
    // Adding a key again replaces its source in the map.
    _keys[std::move(key)] = keyValueSource(std::move(wrapper));
}

} // namespace talvo
