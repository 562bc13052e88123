#include "platform/display/SingleInstance.h"

#include "platform/display/Display.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/kit/app/Application.h"

#include <gio/gio.h>

#include <algorithm>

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

// What one launch may carry is bounded at the door: the app's launch listener keeps no more than this
// many waiting, and every URL costs the main loop its parsing and its log lines.
std::vector<std::string> keptURLs(std::vector<std::string> urls, std::size_t total)
{
    if (total > SingleInstance::kMaximumURLsPerLaunch)
        LOG_WARNING("A launch carried {} URLs; only the first {} are opened", total,
                    SingleInstance::kMaximumURLsPerLaunch);
    if (urls.size() > SingleInstance::kMaximumURLsPerLaunch)
        urls.resize(SingleInstance::kMaximumURLsPerLaunch);
    return urls;
}

void handleCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer)
{
    if (g_strcmp0(method, "OpenURLs") != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   "No such method");
        return;
    }
    // Only the URLs kept are copied out of the message, however many it holds.
    GVariant* list = g_variant_get_child_value(parameters, 0);
    const gsize total = g_variant_n_children(list);
    std::vector<std::string> urls;
    for (gsize index = 0; index < std::min<gsize>(total, SingleInstance::kMaximumURLsPerLaunch); ++index) {
        const gchar* url = nullptr;
        g_variant_get_child(list, index, "&s", &url);
        urls.emplace_back(url ? url : "");
    }
    g_variant_unref(list);
    const gchar* token = nullptr;
    g_variant_get_child(parameters, 1, "&s", &token);
    std::string activationToken = token ? token : "";
    // The caller has its answer before any of the work, and the work waits for the main loop's next
    // turn, so a launch never holds up the loop, the next launch or a quit.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    urls = keptURLs(std::move(urls), total);
    // Only the count: a URL's query may carry a meeting's secrets.
    LOG_INFO("Another launch handed over {} URL(s)", urls.size());
    struct Delivery {
        std::vector<std::string> urls;
        std::string activationToken;
    };
    GSource* source = g_idle_source_new();
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            auto* delivery = static_cast<Delivery*>(data);
            // The launch brings the app forward, then the URLs go where the app's own would.
            Display::activateForLaunch(delivery->activationToken);
            kit::Application::shared().deliverOpenURLs(std::move(delivery->urls));
            return G_SOURCE_REMOVE;
        },
        new Delivery{std::move(urls), std::move(activationToken)},
        [](gpointer data) { delete static_cast<Delivery*>(data); });
    // On the context that serves the calls: the main loop's.
    g_source_attach(source, g_main_context_get_thread_default());
    g_source_unref(source);
}

// Tells the user through the desktop's notifications; quietly nothing where there is no notification
// service.
void notifyUser(GDBusConnection* connection, const std::string& summary, const std::string& body)
{
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", "Corvana", 0u, "", summary.c_str(), body.c_str(), &actions, &hints,
                      -1),
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, &error);
    if (reply)
        g_variant_unref(reply);
    else
        LOG_DEBUG("No desktop notification shown ({})", error ? error->message : "unknown error");
    g_clear_error(&error);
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
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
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

enum class HandOver { taken, queued, failed };

// `queued`: the call reached the running instance, which did not answer in time; it is in that
// instance's queue and taken once its main loop turns again, so it must not be sent a second time.
HandOver handOver(GDBusConnection* connection, const std::string& name, const std::vector<std::string>& urls,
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
        bool timedOut = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
        *whyNot = error ? error->message : "unknown error";
        g_clear_error(&error);
        return timedOut ? HandOver::queued : HandOver::failed;
    }
    g_variant_unref(reply);
    return HandOver::taken;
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
        kit::Application::shared().deliverOpenURLs(keptURLs(urls, urls.size()));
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
    instance->_registration =
        g_dbus_connection_register_object(instance->_connection, kObjectPath, introspection()->interfaces[0],
                                          &vtable, nullptr, nullptr, nullptr);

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
        auto sent = std::vector<std::string>(
            urls.begin(),
            urls.begin() + static_cast<std::ptrdiff_t>(std::min(urls.size(), kMaximumURLsPerLaunch)));
        auto outcome = handOver(instance->_connection, options.busName, sent, activationToken, &whyNot);
        if (outcome == HandOver::taken) {
            LOG_INFO("Corvana is already running; handed {} URL(s) to it", sent.size());
            *role = Role::handedOver;
            return nullptr;
        }
        if (outcome == HandOver::queued) {
            LOG_WARNING(
                "The running Corvana did not answer in time ({}); it opens the {} URL(s) of this launch "
                "once it answers",
                whyNot, sent.size());
            if (!sent.empty())
                notifyUser(
                    instance->_connection, foundation::localized("Corvana is busy", "notification title"),
                    foundation::localized("Corvana is already running but busy. It opens your link as soon "
                                          "as it answers.",
                                          "notification when a link waits for the running app"));
            *role = Role::handedOver;
            return nullptr;
        }
        LOG_WARNING("The running Corvana did not take the launch ({})", whyNot);
    }
    LOG_ERROR("Another Corvana holds {} but does not answer; not starting a second one", options.busName);
    if (!urls.empty())
        notifyUser(
            instance->_connection,
            foundation::localized("Corvana did not open the link", "notification title"),
            foundation::localized("Another Corvana is running but does not answer. Quit it and open the "
                                  "link again.",
                                  "notification when a link could not be handed to the running app"));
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
        GVariant* reply = g_dbus_connection_call_sync(_connection, "org.freedesktop.DBus",
                                                      "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                      "ReleaseName", g_variant_new("(s)", _busName.c_str()),
                                                      nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }
    g_object_unref(_connection);
}

} // namespace display
