#pragma once

#include "platform/foundation/Time.h"
#include "platform/kit/layers/TimingFunction.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

namespace detail {
struct TransactionCompletion;
}

// Groups changes to layers. Inside `begin()` … `commit()` the settings apply to the implicit
// animations that property changes of stand-alone layers start, and the completion block runs once
// every animation added during the transaction (implicit or explicit, nested transactions included)
// has ended or been removed — on a later turn of the main run loop, also when nothing animated.
//
// Settings made outside any `begin()` belong to an implicit transaction that ends at the next turn
// of the main run loop. Unset settings are inherited from the enclosing transaction; outermost, the
// duration is 0.25 s, the timing the default curve, and actions are enabled.
//
// Only layers that are not a view's backing layer and that sit in a layer tree (they have a
// superlayer) animate property changes by themselves; a view's backing layer never does, and a layer
// being set up before it is added does not either.
//
// Main thread only.
class Transaction final {
public:
    static void begin();
    // Ends the innermost transaction begun with `begin()`; a commit without a begin is a programming
    // error.
    static void commit();

    static foundation::TimeInterval animationDuration();
    static void setAnimationDuration(foundation::TimeInterval duration);
    static TimingFunction animationTimingFunction();
    static void setAnimationTimingFunction(std::optional<TimingFunction> function);
    static bool disableActions();
    static void setDisableActions(bool disable);
    static void setCompletionBlock(std::function<void()> block);

    // The completion trackers of the open transactions, innermost last, for the layers that add
    // animations. Internal to the kit.
    static std::vector<std::shared_ptr<detail::TransactionCompletion>> openCompletions();

    Transaction() = delete;
};

namespace detail {

// Counts the animations of one transaction; the block runs (on the main queue) once the transaction is
// committed and the count is back at zero.
struct TransactionCompletion {
    int pending = 0;
    bool committed = false;
    std::function<void()> block;

    void animationAdded() { ++pending; }
    void animationEnded();
    void commit();

private:
    void fireIfDone();
};

} // namespace detail

} // namespace kit
