#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/MainThread.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace talvo::detail {

// Stops the program when subscribers keep re-triggering the list they are being called from.
[[noreturn]] void failRunawayNotification();

// The ordered callbacks behind properties and events. Main thread only.
//
// Order and re-entrancy, which every property and event inherits:
// - Callbacks run in the order they were added, synchronously, inside `notify`.
// - A callback added while a notification runs is not called by that notification; it is called from
//   the next one on.
// - A callback removed while a notification runs is not called again, not even later in that same
//   notification. It is destroyed only once the outermost notification has finished, so a callback
//   may remove itself.
// - A callback may notify the same list again (a subscriber that sets the property it observes): the
//   nested notification runs to the end at once, then the outer one carries on with its remaining
//   callbacks. Every callback therefore runs last with the newest state.
// - The list may be destroyed by one of its callbacks (its owner let go from inside a subscriber); the
//   notification then stops at once. That callback must not touch its own captures after doing so.
//
// A notification allocates nothing: callbacks are called in place, and the deque keeps them where they
// are while new ones are appended.
template <typename... Args> class SubscriberList final {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;
    ~SubscriberList()
    {
        for (Frame* frame = _frames; frame; frame = frame->outer)
            frame->listDestroyed = true;
        // Lifetimes that still hold subscriptions of this list find it gone.
        _anchor.reset();
    }

    // Adds a callback after every existing one. A `once` callback is removed right before its first call.
    Token add(Callback callback, bool once = false)
    {
        assertMainThread();
        const Token token = ++_lastToken;
        _entries.push_back(Entry{token, once, std::move(callback)});
        ++_liveCount;
        return token;
    }

    // Adds a callback that `lifetime` ends: when the lifetime ends first, the callback is removed
    // (and freed); when this list ends first, the lifetime forgets it.
    Token add(Callback callback, Lifetime& lifetime, bool once = false)
    {
        const Token token = add(std::move(callback), once);
        if (!_anchor)
            _anchor = std::make_shared<Anchor>(Anchor{this});
        lifetime.add([anchor = std::weak_ptr<Anchor>(_anchor), token] {
            if (auto alive = anchor.lock())
                alive->list->remove(token);
        });
        return token;
    }

    // Removes the callback added under `token`; returns false when there is none (any more).
    bool remove(Token token)
    {
        assertMainThread();
        // Tokens grow with each addition and entries keep their order, so the deque is sorted by token.
        auto found = std::lower_bound(_entries.begin(), _entries.end(), token,
                                      [](const Entry& entry, Token wanted) { return entry.token < wanted; });
        if (found == _entries.end() || found->token != token || found->removed)
            return false;
        markRemoved(*found);
        if (!_frames)
            compact();
        return true;
    }

    void removeAll()
    {
        assertMainThread();
        for (Entry& entry : _entries)
            if (!entry.removed)
                markRemoved(entry);
        if (!_frames)
            compact();
    }

    bool empty() const { return _liveCount == 0; }
    std::size_t size() const { return _liveCount; }

    void notify(Args... arguments)
    {
        assertMainThread();
        Frame frame{_frames, _frames ? _frames->depth + 1 : 0};
        if (frame.depth > kMaximumNesting)
            failRunawayNotification();
        _frames = &frame;
        // Only the callbacks present now take part; later additions land behind `count`.
        const std::size_t count = _entries.size();
        for (std::size_t index = 0; index < count; ++index) {
            Entry& entry = _entries[index];
            if (entry.removed)
                continue;
            if (entry.once)
                markRemoved(entry);
            entry.callback(arguments...);
            if (frame.listDestroyed)
                return;
        }
        _frames = frame.outer;
        if (!_frames && _removedCount != 0)
            compact();
    }

private:
    struct Entry {
        Token token;
        bool once;
        Callback callback;
        bool removed = false;
    };
    struct Anchor {
        SubscriberList* list;
    };
    struct Frame {
        Frame* outer;
        int depth;
        bool listDestroyed = false;
    };
    // Deep enough for any real chain of updates, shallow enough to stop well before the stack runs out.
    static constexpr int kMaximumNesting = 200;

    void markRemoved(Entry& entry)
    {
        entry.removed = true;
        --_liveCount;
        ++_removedCount;
    }

    void compact()
    {
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
        _removedCount = 0;
    }

    std::deque<Entry> _entries;
    Frame* _frames = nullptr; // innermost notification in progress
    Token _lastToken = 0;
    std::size_t _liveCount = 0;
    std::size_t _removedCount = 0;
    std::shared_ptr<Anchor> _anchor; // made for the first subscription a lifetime holds
};

} // namespace talvo::detail
