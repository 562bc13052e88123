#pragma once

#include <memory>

namespace app {

// A box that refers to one object without keeping it alive, so that lists of such boxes can be kept.
// Once the object is gone, `value()` gives null. The object is fixed at creation.
template <typename T> class Weak final {
public:
    explicit Weak(const std::shared_ptr<T>& value)
        : _value(value)
    {
    }

    std::shared_ptr<T> value() const { return _value.lock(); }

private:
    std::weak_ptr<T> _value;
};

} // namespace app
