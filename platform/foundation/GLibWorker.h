#pragma once

#include <glib.h>

#include <functional>
#include <string>
#include <thread>

namespace foundation {

// A thread that iterates a GLib main context of its own. GIO objects created on it (bus signal
// subscriptions, file monitors) deliver their callbacks on that thread whether or not the main
// context is being iterated, as under a test clock; the callbacks hand their results to the main
// queue. Internal to the foundation.
class GLibWorker final {
public:
    explicit GLibWorker(std::string name);
    // Stops the thread after the callbacks already due; joins it.
    ~GLibWorker();
    GLibWorker(const GLibWorker&) = delete;
    GLibWorker& operator=(const GLibWorker&) = delete;

    GMainContext* context() const { return _context; }
    bool isCurrentThread() const { return std::this_thread::get_id() == _thread.get_id(); }

    // Runs `block` on the worker thread, with its context as the thread-default one, and waits for it.
    // Called on the worker thread, runs it at once.
    void invokeAndWait(const std::function<void()>& block);

private:
    GMainContext* _context;
    GMainLoop* _loop;
    std::thread _thread;
};

} // namespace foundation
