#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace talvo {

// The owner of a subscriber's subscriptions: to property changes (`onChange`), to basecore events
// (`subscribe`, `subscribeOnce`) and to reactions of the updaters it makes (`make<TalvoUpdater>()`).
// Keep one in a field of the object whose state the closures touch, declared after the fields they
// use. When it ends (destroyed, assigned over or `end()`), every subscription made through it ends:
// no closure runs again, and each closure is freed, so whatever it captured is released too. A
// subscription whose property or event has already gone is simply forgotten.
//
// Ending runs from the newest subscription to the oldest. A lifetime may end from inside one of its
// own closures; the running closure is freed once it returns. Main thread only.
class Lifetime final {
public:
    Lifetime() = default;
    ~Lifetime() { end(); }
    Lifetime(Lifetime&& other) noexcept
        : _enders(std::exchange(other._enders, {}))
    {
    }
    Lifetime& operator=(Lifetime&& other) noexcept
    {
        if (this != &other) {
            end();
            _enders = std::exchange(other._enders, {});
        }
        return *this;
    }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Runs `ender` once, when this lifetime ends.
    void add(std::function<void()> ender) { _enders.push_back(std::move(ender)); }

    // Keeps an object (an updater, a helper that holds state for the closures) until this lifetime
    // ends, and returns it.
    template <typename T, typename... Args> T& make(Args&&... arguments)
    {
        auto object = std::make_shared<T>(std::forward<Args>(arguments)...);
        T& reference = *object;
        add([object = std::move(object)]() mutable { object.reset(); });
        return reference;
    }

    // Ends every subscription now; the lifetime can be used again afterwards.
    void end()
    {
        while (!_enders.empty()) {
            std::vector<std::function<void()>> enders = std::exchange(_enders, {});
            for (auto ender = enders.rbegin(); ender != enders.rend(); ++ender)
                (*ender)();
        }
    }

    bool empty() const { return _enders.empty(); }

private:
    std::vector<std::function<void()>> _enders;
};

} // namespace talvo
