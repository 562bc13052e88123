#pragma once

#include "platform/foundation/Fatal.h"

#include <optional>
#include <utility>
#include <variant>

namespace foundation {

// A value or the error that prevented it: the return type of operations whose failure is expected
// (parsing, decoding). Asking a failed result for its value, or a successful one for its error, is a
// programming error.
template <typename T, typename E> class [[nodiscard]] Result final {
public:
    Result(T value)
        : _storage(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error)
        : _storage(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return _storage.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const&
    {
        precondition(ok(), "Result: value() of a failed result");
        return std::get<0>(_storage);
    }
    T& value() &
    {
        precondition(ok(), "Result: value() of a failed result");
        return std::get<0>(_storage);
    }
    T&& value() &&
    {
        precondition(ok(), "Result: value() of a failed result");
        return std::get<0>(std::move(_storage));
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const E& error() const
    {
        precondition(!ok(), "Result: error() of a successful result");
        return std::get<1>(_storage);
    }

    // The value, or nothing when it failed.
    std::optional<T> toOptional() const&
    {
        return ok() ? std::optional<T>(std::get<0>(_storage)) : std::nullopt;
    }
    std::optional<T> toOptional() &&
    {
        return ok() ? std::optional<T>(std::get<0>(std::move(_storage))) : std::nullopt;
    }

private:
    std::variant<T, E> _storage;
};

} // namespace foundation
