// The menu-bar helper as the desktop's tray meets it: Corvana starts corvana-menu, whose tray item a
// tray host of the test's own (a status notifier watcher on the desktop's session bus) reads and
// clicks, as a panel would, through the menu the item exports (com.canonical.dbusmenu).

#include "tests/e2e/CorvanaTest.h"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The panel's side: the watcher the helper's item registers with, and calls to the item's menu.
class TrayHost {
public:
    // Both pointers start null, so this also works after a start that failed or never ran.
    ~TrayHost()
    {
        if (_connection)
            g_object_unref(_connection);
        if (_info)
            g_dbus_node_info_unref(_info);
    }

    // Connects to the bus at `address`, exports the watcher object and then asks for its
    // well-known name. Returns false if the connection fails or the bus does not answer the name
    // request. Calls from items are handled later, when pump runs.
    bool start(const std::string& address)
    {
        // A connection opened by address must be told that the other end is a message bus; GDBus
        // then says Hello and gets a unique name, without which the name request below could not
        // work.
        _connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!_connection)
            return false;
        static const char* xml = R"(<node><interface name="org.kde.StatusNotifierWatcher">
            <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
            <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
            <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
            <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
            <property name="ProtocolVersion" type="i" access="read"/>
            <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
            </interface></node>)";
        _info = g_dbus_node_info_new_for_xml(xml, nullptr);
        // The handlers are captureless lambdas, as C callbacks require, and reach the host through
        // the user data pointer. The setter stays null because the interface's three properties
        // are read-only.
        static const GDBusInterfaceVTable vtable = {
            [](GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
                if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0) {
                    const gchar* path = nullptr;
                    // "&s" borrows the string from `parameters`; storing it in an Item copies it,
                    // so it outlives the call.
                    g_variant_get(parameters, "(&s)", &path);
                    auto* host = static_cast<TrayHost*>(self);
                    // An item may register by object path or by bus name. "/org/example/Item" sent
                    // by ":1.7" becomes {":1.7", "/org/example/Item"}; "org.example.Item" becomes
                    // {"org.example.Item", "/StatusNotifierItem"}.
                    if (path[0] == '/')
                        host->_items.push_back({sender, path});
                    else
                        host->_items.push_back({path, "/StatusNotifierItem"});
                }
                // Both register methods return nothing, so an empty reply is valid for either.
                // Without a reply the caller would wait until its timeout.
                g_dbus_method_invocation_return_value(invocation, nullptr);
            },
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
               gpointer) -> GVariant* {
                // Tells items that a panel is present to show them.
                if (g_strcmp0(property, "IsStatusNotifierHostRegistered") == 0)
                    return g_variant_new_boolean(TRUE);
                if (g_strcmp0(property, "ProtocolVersion") == 0)
                    return g_variant_new_int32(0);
                return g_variant_new_strv(nullptr, 0);
            },
            nullptr,
            {}};
        // `this` becomes the handlers' `self`, so the host must stay at this address while it is
        // registered.
        g_dbus_connection_register_object(_connection, "/StatusNotifierWatcher", _info->interfaces[0],
                                          &vtable, this, nullptr, nullptr);
        // Comes after the export: an item that sees the name appear can call the object at once.
        GVariant* reply = g_dbus_connection_call_sync(
            _connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (!reply)
            return false;
        g_variant_unref(reply);
        return true;
    }

    // Answers what reached the watcher (registrations come in on this thread's main context).
    void pump()
    {
        // FALSE makes each iteration non-blocking, so the loop ends as soon as nothing is ready.
        // The synchronous calls elsewhere in this class do not dispatch registrations, so without
        // this they would stay unanswered.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    // Pumps on each call, so polling it is also what lets a waiting registration in.
    bool hasItem()
    {
        pump();
        return !_items.empty();
    }

    // The defaults are what the menu protocol assumes for properties that an item leaves out.
    struct Entry {
        int id = 0;
        std::string label;
        bool enabled = true;
        bool visible = true;
        bool hasIcon = false;
    };

    // The top-level entries of the item's menu as the panel shows them.
    std::vector<Entry> entries()
    {
        // Takes in late registrations first, since menuPath and the call below use the newest
        // item. The result is empty when there is no item or a call fails, so callers can simply
        // poll again.
        pump();
        std::vector<Entry> found;
        const auto menu = menuPath();
        if (!menu)
            return found;
        // Asks for the children of root entry 0, one level deep, so submenus are not expanded. The
        // empty name list requests all properties. The call gives up after 5000 ms.
        GVariant* reply = g_dbus_connection_call_sync(
            _connection, _items.back().service.c_str(), menu->c_str(), "com.canonical.dbusmenu", "GetLayout",
            g_variant_new("(ii@as)", 0, 1, g_variant_new_strv(nullptr, 0)), nullptr, G_DBUS_CALL_FLAGS_NONE,
            5000, nullptr, nullptr);
        if (!reply)
            return found;
        // The reply holds a revision and then the root node. A node is (id, properties, children),
        // so child 1 is the root and its child 2 the entry list.
        GVariant* root = g_variant_get_child_value(reply, 1);
        GVariant* children = g_variant_get_child_value(root, 2);
        for (gsize i = 0; i < g_variant_n_children(children); ++i) {
            // Each child arrives boxed in a variant and must be unwrapped before its fields can be
            // read. Both layers are references of their own and are released below.
            GVariant* boxed = g_variant_get_child_value(children, i);
            GVariant* child = g_variant_get_variant(boxed);
            Entry entry;
            g_variant_get_child(child, 0, "i", &entry.id);
            GVariant* properties = g_variant_get_child_value(child, 1);
            const gchar* label = nullptr;
            const gchar* type = nullptr;
            gboolean value = TRUE;
            // A lookup that finds nothing leaves its output alone, so the Entry default stands.
            // The borrowed label is copied before `properties` is released.
            if (g_variant_lookup(properties, "label", "&s", &label))
                entry.label = label;
            // A separator is listed as "-", replacing any label it has.
            if (g_variant_lookup(properties, "type", "&s", &type) && g_strcmp0(type, "separator") == 0)
                entry.label = "-";
            if (g_variant_lookup(properties, "enabled", "b", &value))
                entry.enabled = value;
            value = TRUE;
            if (g_variant_lookup(properties, "visible", "b", &value))
                entry.visible = value;
            // Only the presence of a byte array counts; the image itself is not decoded.
            GVariant* icon = g_variant_lookup_value(properties, "icon-data", G_VARIANT_TYPE("ay"));
            entry.hasIcon = icon != nullptr;
            if (icon)
                g_variant_unref(icon);
            g_variant_unref(properties);
            g_variant_unref(child);
            g_variant_unref(boxed);
            found.push_back(std::move(entry));
        }
        g_variant_unref(children);
        g_variant_unref(root);
        g_variant_unref(reply);
        return found;
    }

    // Sends the "clicked" event for an id taken from entries(). True means that the helper
    // answered the call, not that the action behind the entry has finished.
    bool click(int id)
    {
        const auto menu = menuPath();
        if (!menu)
            return false;
        GVariant* reply = g_dbus_connection_call_sync(
            _connection, _items.back().service.c_str(), menu->c_str(), "com.canonical.dbusmenu", "Event",
            g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (!reply)
            return false;
        g_variant_unref(reply);
        return true;
    }

private:
    // Asks the newest item for its Menu property, the object path at which its menu is exported.
    // Gives nullopt when no item has registered or the call fails.
    std::optional<std::string> menuPath()
    {
        if (_items.empty())
            return std::nullopt;
        GVariant* reply =
            g_dbus_connection_call_sync(_connection, _items.back().service.c_str(),
                                        _items.back().path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                                        g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"), nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (!reply)
            return std::nullopt;
        GVariant* value = nullptr;
        // "v" hands out a new reference to the inner value, released below once its text is
        // copied. The string getter accepts object paths as well as plain strings.
        g_variant_get(reply, "(v)", &value);
        std::string path = g_variant_get_string(value, nullptr);
        g_variant_unref(value);
        g_variant_unref(reply);
        return path;
    }

    // Where to call an item: its bus name, well-known or unique, and its object path.
    struct Item {
        std::string service;
        std::string path;
    };
    GDBusConnection* _connection = nullptr;
    GDBusNodeInfo* _info = nullptr;
    std::vector<Item> _items;
};

// Joins the tray host to the usual Corvana fixture, so a test can act on the tray menu and watch
// the result in Corvana's windows. The helpers read the menu anew on each call, which lets
// waitUntil follow its changes.
class MenuBarHelper : public e2e::CorvanaTest {
protected:
    void prepareHome() override
    {
        // The watcher has to be on the bus for the helper's item to have something to register
        // with. If it fails to start, the assertion leaves this method before the environment is
        // set.
        ASSERT_TRUE(host.start(_desktop->busAddress())) << "the tray host";
        // The helper's qvxb links reach Corvana as the desktop's scheme handler would hand them over.
        _desktop->setEnvironment("CORVANA_E2E_HAND_OVER_OWN_URLS", "1");
    }

    // Hidden entries are dropped and disabled ones marked, so one string comparison checks both
    // text and state: a disabled "Open Corvana" reads "Open Corvana (disabled)".
    std::vector<std::string> labels()
    {
        std::vector<std::string> shown;
        for (const auto& entry : host.entries())
            if (entry.visible)
                shown.push_back(entry.label + (entry.enabled ? "" : " (disabled)"));
        return shown;
    }
    // Matches by prefix because some labels go on with details in parentheses, as "Design review
    // (" does. Gives the first visible match, enabled or not.
    std::optional<TrayHost::Entry> entryStartingWith(const std::string& prefix)
    {
        for (const auto& entry : host.entries())
            if (entry.visible && entry.label.rfind(prefix, 0) == 0)
                return entry;
        return std::nullopt;
    }
    // One label per line, for failure messages.
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        return text;
    }

    // Belongs to the fixture object, so each test gets a fresh host that is destroyed after
    // TearDown.
    TrayHost host;
};

} // namespace

TEST_F(MenuBarHelper, aliceChoosesHerMeetingInTheTrayAndCorvanaJoinsIt)
{
    // The item must be registered before its menu can be read, so this wait comes first.
    ASSERT_TRUE(e2e::waitUntil([&] { return host.hasItem(); }, 60s)) << "Corvana started no tray item\n"
                                                                     << corvana().log();
    ASSERT_TRUE(e2e::waitUntil([&] { return entryStartingWith("Sign In...").has_value(); }, 30s))
        << "signed out, the menu offers the sign-in\n"
        << joined(labels());

    signInAsAlice();
    ASSERT_TRUE(e2e::waitUntil([&] { return entryStartingWith("Design review (").has_value(); }, 60s))
        << "her meeting in the helper's menu once Corvana signed her in\n"
        << joined(labels());
    // One snapshot serves the exact checks below, so they all judge the same state of the menu.
    const auto shown = labels();
    // Compares whole strings: "Recent Meetings" matches only while that entry is enabled, and the
    // "Today's Meetings" heading only while it is disabled.
    const auto has = [&](const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    EXPECT_TRUE(has("Today's Meetings (disabled)")) << joined(shown);
    EXPECT_TRUE(has("Recent Meetings")) << joined(shown);
    EXPECT_TRUE(has("Join by Meeting ID")) << joined(shown);
    EXPECT_TRUE(has("Open Corvana")) << joined(shown);
    EXPECT_TRUE(has("Open Corvana Preferences…")) << joined(shown);
    EXPECT_FALSE(has("Sign In...")) << joined(shown);
    EXPECT_TRUE(entryStartingWith("Start Personal Meeting (")) << joined(shown);
    EXPECT_TRUE(entryStartingWith("Design review (")->hasIcon) << "the calendar icon";

    // The id is looked up again just before the click, so it comes from the menu's current layout.
    ASSERT_TRUE(host.click(entryStartingWith("Design review (")->id));
    // The audio question is optional: if it does not appear within 30 s, the test goes on to look
    // for the meeting window, which is the real proof that the click worked.
    if (auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio", 30s))
        corvana().click(computerAudio);
    EXPECT_TRUE(corvana().waitFor("panel", "Meeting", 60s)) << "Corvana joined the meeting\nOpened:\n"
                                                            << opened() << corvana().dump();
}
