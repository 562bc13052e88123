#include "platform/foundation/FileWatcher.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/GLibWorker.h"
#include "platform/foundation/Log.h"

#include <gio/gio.h>

namespace foundation {

namespace {

// One thread runs every file monitor of the process.
GLibWorker& fileWatchingWorker()
{
    static auto* worker = new GLibWorker("file watching"); // lives to the end of the process
    return *worker;
}

std::optional<FileWatcher::Event> eventOf(GFileMonitorEvent event)
{
    switch (event) {
    case G_FILE_MONITOR_EVENT_CREATED:
    case G_FILE_MONITOR_EVENT_MOVED_IN:
        return FileWatcher::Event::created;
    case G_FILE_MONITOR_EVENT_CHANGED:
        return FileWatcher::Event::changed;
    case G_FILE_MONITOR_EVENT_DELETED:
    case G_FILE_MONITOR_EVENT_MOVED_OUT:
        return FileWatcher::Event::deleted;
    case G_FILE_MONITOR_EVENT_RENAMED:
    case G_FILE_MONITOR_EVENT_MOVED:
        return FileWatcher::Event::renamed;
    case G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED:
        return FileWatcher::Event::attributesChanged;
    case G_FILE_MONITOR_EVENT_UNMOUNTED:
        return FileWatcher::Event::unmounted;
    case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
    case G_FILE_MONITOR_EVENT_PRE_UNMOUNT:
        return std::nullopt;
    }
    return std::nullopt;
}

std::filesystem::path pathOf(GFile* file)
{
    if (!file)
        return {};
    char* path = g_file_get_path(file);
    std::filesystem::path result = path ? path : "";
    g_free(path);
    return result;
}

} // namespace

// The GIO side of a watch; its GIO objects are made, used and released on the worker thread only.
struct FileWatcher::Monitor {
    GFileMonitor* monitor = nullptr;
    gulong handlerId = 0;

    struct Context {
        std::weak_ptr<FileWatcher> watcher;
        Events events;
    };

    // On the worker thread.
    static void onChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent monitorEvent,
                          gpointer userData)
    {
        const auto& context = *static_cast<Context*>(userData);
        const auto event = eventOf(monitorEvent);
        if (!event || !context.events.contains(*event))
            return;
        Change change{*event, pathOf(file), std::nullopt};
        if (*event == Event::renamed)
            change.newPath = pathOf(otherFile);
        DispatchQueue::main().async([watcher = context.watcher, change = std::move(change)] {
            if (auto strong = watcher.lock())
                strong->deliver(change);
        });
    }
};

FileWatcher::FileWatcher(std::filesystem::path path, Events events, Handler handler)
    : _path(std::move(path))
    , _events(events)
    , _handler(std::move(handler))
{
}

std::shared_ptr<FileWatcher> FileWatcher::create(const std::filesystem::path& path, Events eventsToWatch,
                                                 Handler handler)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        LOG_ERROR("Cannot watch \"{}\": it does not exist", path.string());
        return nullptr;
    }
    std::shared_ptr<FileWatcher> watcher(new FileWatcher(path, eventsToWatch, std::move(handler)));
    auto monitor = std::make_unique<Monitor>();
    std::string failure;
    fileWatchingWorker().invokeAndWait([&] {
        GFile* file = g_file_new_for_path(path.c_str());
        GError* gError = nullptr;
        monitor->monitor = g_file_monitor(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, &gError);
        g_object_unref(file);
        if (!monitor->monitor) {
            failure = gError ? gError->message : "unknown error";
            g_clear_error(&gError);
            return;
        }
        monitor->handlerId = g_signal_connect_data(
            monitor->monitor, "changed", G_CALLBACK(&Monitor::onChanged),
            new Monitor::Context{watcher, eventsToWatch},
            [](gpointer data, GClosure*) { delete static_cast<Monitor::Context*>(data); }, GConnectFlags(0));
    });
    if (!monitor->monitor) {
        LOG_ERROR("Cannot watch \"{}\": {}", path.string(), failure);
        return nullptr;
    }
    watcher->_monitor = std::move(monitor);
    return watcher;
}

FileWatcher::~FileWatcher()
{
    cancel();
}

void FileWatcher::cancel()
{
    if (!_monitor)
        return;
    auto monitor = std::move(_monitor);
    fileWatchingWorker().invokeAndWait([&] {
        g_signal_handler_disconnect(monitor->monitor, monitor->handlerId);
        g_file_monitor_cancel(monitor->monitor);
        g_object_unref(monitor->monitor);
    });
}

void FileWatcher::deliver(const Change& change)
{
    // Changes queued before the watch ended are dropped with it.
    if (_monitor && _handler)
        _handler(change);
}

} // namespace foundation
