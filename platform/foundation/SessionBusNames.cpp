#include "platform/foundation/SessionBusNames.h"

#include <gio/gio.h>

namespace foundation::SessionBusNames {

namespace {

bool hasOwner(GDBusConnection* bus, const std::string& name)
{
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned;
}

} // namespace

bool hasOwner(const std::string& name)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return false;
    const bool owned = hasOwner(bus, name);
    g_object_unref(bus);
    return owned;
}

bool waitUntilUnowned(const std::string& name, std::chrono::milliseconds limit)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return true;
    struct Wait {
        bool vanished = false;
        bool timedOut = false;
        bool released = false;
    } wait;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    // The watch reports the name's state as it starts: at once when nobody owns it.
    const guint watch = g_bus_watch_name_on_connection(
        bus, name.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, gpointer data) {
            static_cast<Wait*>(data)->vanished = false;
        },
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<Wait*>(data)->vanished = true; },
        &wait, [](gpointer data) { static_cast<Wait*>(data)->released = true; });
    GSource* timeout = g_timeout_source_new(static_cast<guint>(limit.count()));
    g_source_set_callback(
        timeout,
        [](gpointer data) {
            static_cast<Wait*>(data)->timedOut = true;
            return G_SOURCE_REMOVE;
        },
        &wait, nullptr);
    g_source_attach(timeout, context);
    while (!wait.vanished && !wait.timedOut)
        g_main_context_iteration(context, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
    g_bus_unwatch_name(watch);
    // The watch lets go of `wait` on this context, once its traffic is done.
    while (!wait.released)
        g_main_context_iteration(context, TRUE);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    g_object_unref(bus);
    return wait.vanished;
}

} // namespace foundation::SessionBusNames
