#include "platform/foundation/GLibWorker.h"

#include "platform/foundation/Thread.h"

#include <condition_variable>
#include <mutex>

namespace foundation {

GLibWorker::GLibWorker(std::string name)
    : _context(g_main_context_new())
    , _loop(g_main_loop_new(_context, FALSE))
{
    _thread = std::thread([this, name = std::move(name)] {
        setCurrentThreadName(name);
        g_main_context_push_thread_default(_context);
        g_main_loop_run(_loop);
        // Let sources destroyed by the last callbacks release what they hold.
        while (g_main_context_iteration(_context, FALSE)) {
        }
        g_main_context_pop_thread_default(_context);
    });
}

GLibWorker::~GLibWorker()
{
    // Through the context rather than g_main_loop_quit directly: a quit before the loop has started
    // running would be lost.
    g_main_context_invoke(
        _context,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        _loop);
    _thread.join();
    g_main_loop_unref(_loop);
    g_main_context_unref(_context);
}

void GLibWorker::invokeAndWait(const std::function<void()>& block)
{
    if (isCurrentThread()) {
        block();
        return;
    }
    struct Call {
        const std::function<void()>* block = nullptr;
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    } call;
    call.block = &block;
    g_main_context_invoke(
        _context,
        [](gpointer data) -> gboolean {
            auto& call = *static_cast<Call*>(data);
            (*call.block)();
            // Notified under the lock: the waiter may return, and `call` end, as soon as it is released.
            std::lock_guard lock(call.mutex);
            call.finished = true;
            call.done.notify_one();
            return G_SOURCE_REMOVE;
        },
        &call);
    std::unique_lock lock(call.mutex);
    call.done.wait(lock, [&] { return call.finished; });
}

} // namespace foundation
