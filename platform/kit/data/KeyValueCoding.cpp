#include "platform/kit/data/KeyValueCoding.h"

#include "platform/foundation/Log.h"
#include "platform/kit/controllers/KeyValueObserving.h"

#include <map>

namespace kit {

namespace {

struct Converters {
    std::map<std::type_index, detail::ObjectConverter> objects;
    std::map<std::type_index, detail::ArrayConverter> arrays;

    Converters()
    {
        add<KeyValueSource>();
        add<KeyValueObservable>();
    }

    template <typename T> void add()
    {
        objects[typeid(std::shared_ptr<T>)] = [](const std::any& value) -> KeyValueObject {
            return std::any_cast<const std::shared_ptr<T>&>(value);
        };
        arrays[typeid(std::vector<std::shared_ptr<T>>)] = [](const std::any& value) {
            const auto& list = std::any_cast<const std::vector<std::shared_ptr<T>>&>(value);
            return std::vector<KeyValueObject>(list.begin(), list.end());
        };
    }
};

Converters& converters()
{
    static Converters instance;
    return instance;
}

std::vector<std::string> splitKeyPath(std::string_view keyPath)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        std::size_t dot = keyPath.find('.', start);
        if (dot == std::string_view::npos)
            dot = keyPath.size();
        keys.emplace_back(keyPath.substr(start, dot - start));
        start = dot + 1;
    }
    return keys;
}

// Follows every key of a path but the last; the object that holds the last key, or null.
KeyValueObject objectBeforeLastKey(const KeyValueObject& root, const std::vector<std::string>& keys)
{
    KeyValueObject object = root;
    for (std::size_t i = 0; object && i + 1 < keys.size(); ++i)
        object = keyValueObject(object->valueForKey(keys[i]));
    return object;
}

// The observation of one path: one observation per key, each on the object the keys before it lead
// to. A change at a level re-reads the objects behind it and observes those.
class PathObserver final : public std::enable_shared_from_this<PathObserver> {
public:
    PathObserver(std::vector<std::string> keys, std::function<void()> callback)
        : _keys(std::move(keys))
        , _callback(std::move(callback))
    {
    }

    void observeFrom(std::size_t level, KeyValueObject object)
    {
        _levels.resize(level);
        while (object && level < _keys.size()) {
            std::weak_ptr<PathObserver> weak = weak_from_this();
            auto observation = object->addObserver(_keys[level], [weak, level] {
                if (auto self = weak.lock())
                    self->changed(level);
            });
            _levels.push_back({object, std::move(observation)});
            if (!_levels.back().observation)
                return;
            object = level + 1 < _keys.size() ? keyValueObject(object->valueForKey(_keys[level])) : nullptr;
            ++level;
        }
    }

private:
    struct Level {
        KeyValueObject object;
        KeyValueSource::Observation observation;
    };

    void changed(std::size_t level)
    {
        if (level + 1 < _keys.size() && level < _levels.size()) {
            auto object = _levels[level].object;
            observeFrom(level + 1, keyValueObject(object->valueForKey(_keys[level])));
        }
        auto callback = _callback; // the callback may drop this observation
        callback();
    }

    std::vector<std::string> _keys;
    std::function<void()> _callback;
    std::vector<Level> _levels;
};

} // namespace

void detail::registerKeyValueConverters(std::type_index object, ObjectConverter toObject,
                                        std::type_index array, ArrayConverter toArray)
{
    converters().objects[object] = std::move(toObject);
    converters().arrays[array] = std::move(toArray);
}

KeyValueObject keyValueObject(const std::any& value)
{
    if (!value.has_value())
        return nullptr;
    auto& objects = converters().objects;
    auto found = objects.find(std::type_index(value.type()));
    return found == objects.end() ? nullptr : found->second(value);
}

std::optional<std::vector<KeyValueObject>> keyValueArray(const std::any& value)
{
    if (!value.has_value())
        return std::vector<KeyValueObject>();
    auto& arrays = converters().arrays;
    if (auto found = arrays.find(std::type_index(value.type())); found != arrays.end())
        return found->second(value);
    if (const auto* list = std::any_cast<std::vector<std::any>>(&value)) {
        std::vector<KeyValueObject> objects;
        objects.reserve(list->size());
        for (const auto& element : *list) {
            auto object = keyValueObject(element);
            if (!object)
                return std::nullopt;
            objects.push_back(std::move(object));
        }
        return objects;
    }
    return std::nullopt;
}

std::any valueForKeyPath(const KeyValueSource& object, std::string_view keyPath)
{
    auto keys = splitKeyPath(keyPath);
    std::any value = object.valueForKey(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        auto next = keyValueObject(value);
        if (!next)
            return {};
        value = next->valueForKey(keys[i]);
    }
    return value;
}

KeyValueSource::Observation observeKeyPath(const KeyValueObject& object, std::string_view keyPath,
                                           std::function<void()> callback)
{
    if (!object)
        return nullptr;
    auto observer = std::make_shared<PathObserver>(splitKeyPath(keyPath), std::move(callback));
    observer->observeFrom(0, object);
    return observer;
}

std::any KeyPathSource::valueForKey(std::string_view keyPath) const
{
    return _root ? valueForKeyPath(*_root, keyPath) : std::any();
}

KeyValueSource::Observation KeyPathSource::addObserver(std::string_view keyPath,
                                                       std::function<void()> callback)
{
    return observeKeyPath(_root, keyPath, std::move(callback));
}

bool KeyPathSource::setValueForKey(const std::any& value, std::string_view keyPath)
{
    auto keys = splitKeyPath(keyPath);
    auto object = objectBeforeLastKey(_root, keys);
    if (!object) {
        LOG_WARNING("cannot set \"{}\": the path leads to no object", keyPath);
        return false;
    }
    return object->setValueForKey(value, keys.back());
}

} // namespace kit
