#include "platform/foundation/DistributedNotificationCenter.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/GLibWorker.h"
#include "platform/foundation/Log.h"

#include <gio/gio.h>

namespace foundation {

namespace {

// Where the notifications travel on the session bus. Every centre subscribes to this one signal.
constexpr const char* kObjectPath = "/com/corvananet/DistributedNotifications";
constexpr const char* kInterface = "com.corvananet.DistributedNotifications";
constexpr const char* kSignal = "Posted";
// Name, whether there is an object, the object (empty when there is none) and the user info.
constexpr const char* kSignature = "(sbsa{ss})";

// The key under which the local centre carries the distributed notification to the observers.
constexpr const char* kNotificationKey = "corvana.distributedNotification";

bool isUTF8(const std::string& text)
{
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

} // namespace

struct DistributedNotificationCenter::State {
    NotificationCenter local;
    GDBusConnection* connection = nullptr;
    std::unique_ptr<GLibWorker> worker;
    guint subscription = 0;

    // Hands a notification to this program's observers, on the main queue.
    static void deliver(const std::weak_ptr<State>& weak, DistributedNotification notification)
    {
        DispatchQueue::main().async([weak, notification = std::move(notification)] {
            if (auto state = weak.lock())
                state->local.post(
                    Notification{notification.name, nullptr, {{kNotificationKey, notification}}});
        });
    }

    // On the worker thread.
    static void onSignal(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer userData)
    {
        const auto& weak = *static_cast<std::weak_ptr<State>*>(userData);
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE(kSignature))) {
            LOG_WARNING("Ignoring a distributed notification of type {} from {}",
                        g_variant_get_type_string(parameters), sender ? sender : "an unknown sender");
            return;
        }
        DistributedNotification notification;
        const gchar* name = nullptr;
        gboolean hasObject = FALSE;
        const gchar* object = nullptr;
        GVariantIter* userInfo = nullptr;
        g_variant_get(parameters, "(&sb&sa{ss})", &name, &hasObject, &object, &userInfo);
        notification.name = name;
        if (hasObject)
            notification.object = object;
        const gchar* key = nullptr;
        const gchar* value = nullptr;
        while (g_variant_iter_next(userInfo, "{&s&s}", &key, &value))
            notification.userInfo[key] = value;
        g_variant_iter_free(userInfo);
        deliver(weak, std::move(notification));
    }

    void connect(const std::shared_ptr<State>& self)
    {
        GError* error = nullptr;
        connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!connection) {
            LOG_ERROR("No session bus ({}); distributed notifications reach this program only",
                      error ? error->message : "unknown error");
            g_clear_error(&error);
            return;
        }
        worker = std::make_unique<GLibWorker>("distributed notifications");
        worker->invokeAndWait([&] {
            subscription = g_dbus_connection_signal_subscribe(
                connection, nullptr, kInterface, kSignal, kObjectPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                &State::onSignal, new std::weak_ptr<State>(self),
                [](gpointer data) { delete static_cast<std::weak_ptr<State>*>(data); });
        });
        // The bus handles a connection's messages in order: once it has answered a call sent after the
        // subscription, the subscription is in effect, and whatever is posted from now on arrives.
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
            nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
        if (reply) {
            g_variant_unref(reply);
        } else {
            LOG_WARNING("The session bus did not answer: {}", error ? error->message : "unknown error");
            g_clear_error(&error);
        }
    }

    ~State()
    {
        if (worker && subscription)
            worker->invokeAndWait([&] { g_dbus_connection_signal_unsubscribe(connection, subscription); });
        worker.reset();
        if (connection)
            g_object_unref(connection);
    }
};

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter()
{
    static auto* center = new DistributedNotificationCenter; // lives to the end of the process
    return *center;
}

DistributedNotificationCenter::DistributedNotificationCenter()
    : _state(std::make_shared<State>())
{
    _state->connect(_state);
}

DistributedNotificationCenter::~DistributedNotificationCenter() = default;

bool DistributedNotificationCenter::isConnected() const
{
    return _state->subscription != 0;
}

std::shared_ptr<NotificationObserver>
DistributedNotificationCenter::addObserver(std::optional<std::string> name, std::optional<std::string> object,
                                           Block block)
{
    auto handle = std::make_shared<NotificationObserver>();
    addEntry(handle.get(), std::weak_ptr<void>(handle), std::move(name), std::move(object), std::move(block));
    return handle;
}

void DistributedNotificationCenter::addEntry(const void* identity, std::weak_ptr<void> liveness,
                                             std::optional<std::string> name,
                                             std::optional<std::string> object, Block block)
{
    _state->local.addEntry(
        identity, std::move(liveness), std::move(name), nullptr, nullptr,
        [object = std::move(object), block = std::move(block)](const Notification& carrier) {
            const auto* notification = carrier.userInfoValue<DistributedNotification>(kNotificationKey);
            if (!notification || (object && notification->object != object))
                return;
            block(*notification);
        });
}

void DistributedNotificationCenter::removeObserver(const std::shared_ptr<NotificationObserver>& handle)
{
    _state->local.removeObserver(handle);
}

void DistributedNotificationCenter::removeObserver(const void* observer, std::optional<std::string> name)
{
    _state->local.removeObserver(observer, std::move(name));
}

void DistributedNotificationCenter::post(std::string name, std::optional<std::string> object,
                                         std::map<std::string, std::string> userInfo)
{
    post(DistributedNotification{std::move(name), std::move(object), std::move(userInfo)});
}

void DistributedNotificationCenter::post(const DistributedNotification& notification)
{
    bool valid = !notification.name.empty() && isUTF8(notification.name) &&
                 (!notification.object || isUTF8(*notification.object));
    for (const auto& [key, value] : notification.userInfo)
        valid = valid && isUTF8(key) && isUTF8(value);
    if (!valid) {
        LOG_ERROR("Not posting distributed notification \"{}\": its name is empty or a text is not UTF-8",
                  isUTF8(notification.name) ? notification.name : std::string("(not UTF-8)"));
        return;
    }
    if (!isConnected()) {
        State::deliver(_state, notification);
        return;
    }

    GVariantBuilder userInfo;
    g_variant_builder_init(&userInfo, G_VARIANT_TYPE("a{ss}"));
    for (const auto& [key, value] : notification.userInfo)
        g_variant_builder_add(&userInfo, "{ss}", key.c_str(), value.c_str());
    GVariant* parameters =
        g_variant_new("(sbsa{ss})", notification.name.c_str(), notification.object.has_value(),
                      notification.object.value_or("").c_str(), &userInfo);
    GError* error = nullptr;
    // The bus copies the message to every subscriber; flushing makes sure it has left this process even
    // when the program quits right after posting.
    if (!g_dbus_connection_emit_signal(_state->connection, nullptr, kObjectPath, kInterface, kSignal,
                                       parameters, &error) ||
        !g_dbus_connection_flush_sync(_state->connection, nullptr, &error)) {
        LOG_ERROR("Could not post distributed notification \"{}\": {}", notification.name,
                  error ? error->message : "unknown error");
        g_clear_error(&error);
    }
}

} // namespace foundation
