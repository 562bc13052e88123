#include "platform/display/SingleInstance.h"

#include "platform/display/Display.h"
#include "platform/foundation/Log.h"
#include "platform/kit/app/Application.h"

#include <gio/gio.h>

namespace display {

namespace {

constexpr const char* kIntrospection = R"(<node>
  <interface name="app.corvana.Launcher">
    <method name="OpenURLs">
      <arg type="as" name="urls" direction="in"/>
      <arg type="s" name="activationToken" direction="in"/>
    </method>
  </interface>
</node>)";

// How long a later launch waits for the running instance to take its URLs.
constexpr int kCallTimeoutMs = 10000;

// Answers of the bus's RequestName.
constexpr guint32 kPrimaryOwner = 1;
constexpr guint32 kAlreadyOwner = 4;
constexpr guint32 kDoNotQueue = 4;

GDBusNodeInfo* introspection()
{
    static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return info;
}

void handleCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer)
{
    if (g_strcmp0(method, "OpenURLs") != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   "No such method");
        return;
    }
    GVariantIter* iter = nullptr;
    const gchar* token = nullptr;
    g_variant_get(parameters, "(as&s)", &iter, &token);
    std::vector<std::string> urls;
    const gchar* url = nullptr;
    while (g_variant_iter_next(iter, "&s", &url))
        urls.emplace_back(url);
    g_variant_iter_free(iter);
    std::string activationToken = token ? token : "";
    // Only the count: a URL's query may carry a meeting's secrets.
    LOG_INFO("Another launch handed over {} URL(s)", urls.size());
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // The launch brings the app forward, then the URLs go where the app's own would.
    Display::activateForLaunch(activationToken);
    kit::Application::shared().deliverOpenURLs(std::move(urls));
}

GDBusConnection* connect(const SingleInstance::Options& options, std::string* whyNot)
{
    GError* error = nullptr;
    GDBusConnection* connection = nullptr;
    if (options.busAddress.empty())
        connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    else
        connection = g_dbus_connection_new_for_address_sync(
            options.busAddress.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                 | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
    if (!connection) {
        *whyNot = error ? error->message : "unknown error";
        g_clear_error(&error);
    }
    return connection;
}

// Asks the bus for the name without queueing: true when this connection owns it now.
bool requestName(GDBusConnection* connection, const std::string& name, std::string* whyNot)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, &error);
    if (!reply) {
        *whyNot = error ? error->message : "unknown error";
        g_clear_error(&error);
        return false;
    }
    guint32 answer = 0;
    g_variant_get(reply, "(u)", &answer);
    g_variant_unref(reply);
    return answer == kPrimaryOwner || answer == kAlreadyOwner;
}

bool handOver(GDBusConnection* connection, const std::string& name, const std::vector<std::string>& urls,
              const std::string& activationToken, std::string* whyNot)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
    for (const auto& url : urls)
        g_variant_builder_add(&builder, "s", url.c_str());
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, name.c_str(), SingleInstance::kObjectPath, SingleInstance::kInterface, "OpenURLs",
        g_variant_new("(ass)", &builder, activationToken.c_str()), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
        kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        *whyNot = error ? error->message : "unknown error";
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::vector<std::string>& urls,
                                                      const std::string& activationToken, Options options,
                                                      Role* role)
{
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    instance->_busName = options.busName;
    auto runHere = [&](Role decided) {
        instance->_role = decided;
        *role = decided;
        kit::Application::shared().deliverOpenURLs(urls);
        return std::move(instance);
    };

    std::string whyNot;
    instance->_connection = connect(options, &whyNot);
    if (!instance->_connection) {
        LOG_WARNING("No session bus ({}); running without handing launches over", whyNot);
        return runHere(Role::standalone);
    }
    // The bus going away later costs the hand-over only, never the running app.
    g_dbus_connection_set_exit_on_close(instance->_connection, FALSE);
    // The object first, so a launch that finds the name finds someone answering under it.
    static const GDBusInterfaceVTable vtable = {handleCall, nullptr, nullptr, {}};
    instance->_registration = g_dbus_connection_register_object(
        instance->_connection, kObjectPath, introspection()->interfaces[0], &vtable, nullptr, nullptr, nullptr);

    // Twice: the running instance may quit between our request and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        whyNot.clear();
        if (requestName(instance->_connection, options.busName, &whyNot)) {
            instance->_ownsName = true;
            LOG_INFO("Corvana owns {} on the session bus", options.busName);
            return runHere(Role::primary);
        }
        if (!whyNot.empty()) {
            LOG_WARNING("Cannot ask the session bus for {} ({}); running without handing launches over",
                        options.busName, whyNot);
            return runHere(Role::standalone);
        }
        if (handOver(instance->_connection, options.busName, urls, activationToken, &whyNot)) {
            LOG_INFO("Corvana is already running; handed {} URL(s) to it", urls.size());
            *role = Role::handedOver;
            return nullptr;
        }
        LOG_WARNING("The running Corvana did not take the launch ({})", whyNot);
    }
    LOG_ERROR("Another Corvana holds {} but does not answer; not starting a second one", options.busName);
    *role = Role::failed;
    return nullptr;
}

SingleInstance::~SingleInstance()
{
    if (!_connection)
        return;
    if (_registration)
        g_dbus_connection_unregister_object(_connection, _registration);
    if (_ownsName) {
        GVariant* reply = g_dbus_connection_call_sync(
            _connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
            g_variant_new("(s)", _busName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }
    g_object_unref(_connection);
}

} // namespace display
