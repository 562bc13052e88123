// The status bar's items in the desktop's tray, seen from a tray host of the test's own: a status
// notifier watcher on a private session bus that reads what an item exports (its properties and its
// menu's layout) and clicks its menu's entries as a panel would, on the tests' private session bus.
// Skipped where dbus-daemon or Xvfb is absent.

#include "platform/display/Display.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/statusbar/StatusBar.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <gio/gio.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The main run loop for a moment, as the running app's: its observers bring the tray in line.
void loopTurn()
{
    // The limit is a point in time, not a span: 5 ms from now on the monotonic clock.
    foundation::RunLoop::main().runMode(foundation::RunLoopMode::defaultMode,
                                        foundation::monotonicNow() + std::chrono::milliseconds(5));
}

using display::testing::turnUntil;

// The panel's side: the watcher items register with, and calls to what they export.
class Host {
public:
    // The order matters: connect, export the watcher object, then take the well-known name. An
    // item may call as soon as the name has an owner, so the object has to answer by then.
    bool start(const std::string& address)
    {
        // A connection of its own, apart from any the process shares, so that calls to the
        // process's own items travel over the bus as a panel's would. MESSAGE_BUS_CONNECTION has
        // GDBus say hello to the bus, which gives the connection its unique name.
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
        // Both handlers get the Host as user data and run from the main context in which the
        // object was registered, so `registered` grows while a test turns the loop and needs no
        // lock.
        static const GDBusInterfaceVTable vtable = {
            [](GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
                if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0) {
                    const gchar* path = nullptr;
                    // "&s" borrows the text from the parameters, which is why it is copied into a
                    // string before being kept.
                    g_variant_get(parameters, "(&s)", &path);
                    // Items register with their object path, or with their bus name.
                    std::string item = path[0] == '/' ? std::string(sender) + path
                                                      : std::string(path) + "/StatusNotifierItem";
                    // From sender ":1.7", the path "/org/x/Item" is kept as ":1.7/org/x/Item"; the
                    // bus name "org.x.Item" becomes "org.x.Item/StatusNotifierItem". Either way
                    // the entry holds a slash, which split() relies on.
                    static_cast<Host*>(self)->registered.push_back(item);
                }
                // A null value is an empty reply. Both declared methods return nothing, so
                // RegisterStatusNotifierHost is answered here as well.
                g_dbus_method_invocation_return_value(invocation, nullptr);
            },
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
               gpointer self) -> GVariant* {
                if (g_strcmp0(property, "IsStatusNotifierHostRegistered") == 0)
                    return g_variant_new_boolean(TRUE);
                if (g_strcmp0(property, "ProtocolVersion") == 0)
                    return g_variant_new_int32(0);
                // What is left is RegisteredStatusNotifierItems, the one other property the
                // interface declares.
                GVariantBuilder builder;
                g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
                for (const auto& item : static_cast<Host*>(self)->registered)
                    g_variant_builder_add(&builder, "s", item.c_str());
                return g_variant_builder_end(&builder);
            },
            nullptr,
            {}};
        g_dbus_connection_register_object(_connection, "/StatusNotifierWatcher", _info->interfaces[0],
                                          &vtable, this, nullptr, nullptr);
        return setRunning(true);
    }

    // Takes the watcher's name, or gives it up (no tray host on the desktop).
    bool setRunning(bool running)
    {
        // A blocking call is possible here, unlike in call(), because the bus daemon answers it
        // and not this process. The exported object and `registered` stay as they are; just the
        // name comes or goes. The result is true once the bus has answered without an error.
        GVariant* reply =
            g_dbus_connection_call_sync(_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                        "org.freedesktop.DBus", running ? "RequestName" : "ReleaseName",
                                        running ? g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u)
                                                : g_variant_new("(s)", "org.kde.StatusNotifierWatcher"),
                                        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (!reply)
            return false;
        g_variant_unref(reply);
        return true;
    }

    // A call to our own process answered while the main context runs; null on an error.
    GVariant* call(const std::string& service, const std::string& path, const char* interface,
                   const char* method, GVariant* parameters)
    {
        // The item lives in this same process, so a blocking call would hold up the thread that
        // has to answer it. The call is sent asynchronously instead, and the loop is turned until
        // the callback, which writes into this local, sets `done`.
        struct Pending {
            GVariant* reply = nullptr;
            bool done = false;
        } pending;
        g_dbus_connection_call(
            _connection, service.c_str(), path.c_str(), interface, method, parameters, nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* p = static_cast<Pending*>(data);
                // On an error or after the 5000 ms limit this yields null, and `done` is set all
                // the same, so a failed call ends the wait too.
                p->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                p->done = true;
            },
            &pending);
        turnUntil([&] { return pending.done; });
        // The caller owns a non-null reply and has to unref it.
        return pending.reply;
    }

    // One property of the registered item; empty when it cannot be read.
    std::string itemProperty(const char* name)
    {
        // Failures come back as text, so that a comparison in a test shows which one it was: "(no
        // item)" before any registration, "(unreadable)" when the call fails. A value that is
        // neither a string nor an object path gives an empty string.
        if (registered.empty())
            return "(no item)";
        // The latest registration is the one asked. SetUp() clears the list and the tests make one
        // item each, so it is the test's own.
        auto [service, path] = split(registered.back());
        GVariant* reply = call(service, path, "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
        if (!reply)
            return "(unreadable)";
        GVariant* value = nullptr;
        // "v" unpacks the boxed value and returns a new reference to it, hence the two unrefs
        // below.
        g_variant_get(reply, "(v)", &value);
        std::string text = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ||
                                   g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH)
                               ? g_variant_get_string(value, nullptr)
                               : "";
        g_variant_unref(value);
        g_variant_unref(reply);
        return text;
    }

    // The menu as the panel shows it: "label[flags]" with children in braces; flags: h hidden,
    // d disabled, x checked.
    std::string menuLayout()
    {
        if (registered.empty())
            return "(no item)";
        auto [service, path] = split(registered.back());
        std::string menuPath = itemProperty("Menu");
        // Starts at the root, entry 0, with depth -1 for the whole tree; the empty list of names
        // asks for all properties. menuEvent() asks for depth 1, as it searches just the top
        // level.
        GVariant* reply = call(service, menuPath, "com.canonical.dbusmenu", "GetLayout",
                               g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
        if (!reply)
            return "(no layout)";
        // The reply is a revision number followed by the root node. Each node is a triple of ID,
        // properties and children, which is how describe() reads it.
        GVariant* root = g_variant_get_child_value(reply, 1);
        std::string text;
        describe(root, text, true);
        g_variant_unref(root);
        g_variant_unref(reply);
        return text;
    }

    // Clicks the first top-level entry labelled `label`, or asks the menu to get ready to open.
    bool menuEvent(const std::string& label, const char* event)
    {
        if (registered.empty())
            return false;
        auto [service, path] = split(registered.back());
        std::string menuPath = itemProperty("Menu");
        // 0 is the root's ID. An empty label leaves it at that, so the event goes to the menu
        // itself; after a search for a label, 0 means that no entry matched.
        int id = 0;
        if (!label.empty()) {
            GVariant* reply = call(service, menuPath, "com.canonical.dbusmenu", "GetLayout",
                                   g_variant_new("(ii@as)", 0, 1, g_variant_new_strv(nullptr, 0)));
            if (!reply)
                return false;
            GVariant* root = g_variant_get_child_value(reply, 1);
            GVariant* children = g_variant_get_child_value(root, 2);
            for (gsize i = 0; i < g_variant_n_children(children) && id == 0; ++i) {
                // The children travel as an array of variants, so each has to be unboxed before
                // its ID and properties can be read.
                GVariant* child = g_variant_get_variant(g_variant_get_child_value(children, i));
                gint32 childID = 0;
                GVariant* properties = nullptr;
                g_variant_get_child(child, 0, "i", &childID);
                properties = g_variant_get_child_value(child, 1);
                const gchar* childLabel = nullptr;
                // An entry without a label, such as a separator, fails the lookup and is passed
                // over.
                if (g_variant_lookup(properties, "label", "&s", &childLabel) && label == childLabel)
                    id = childID;
            }
            g_variant_unref(reply);
            if (id == 0)
                return false;
        }
        // "about-to-show" has a method of its own; other names are sent on as events of the entry.
        // True means that the call was answered, not that the entry's action has run, so tests
        // wait for the action's effect separately.
        GVariant* reply =
            std::string(event) == "about-to-show"
                ? call(service, menuPath, "com.canonical.dbusmenu", "AboutToShow", g_variant_new("(i)", id))
                : call(service, menuPath, "com.canonical.dbusmenu", "Event",
                       g_variant_new("(isvu)", id, event, g_variant_new_int32(0), 0u));
        if (!reply)
            return false;
        g_variant_unref(reply);
        return true;
    }

    std::vector<std::string> registered; // "<bus name>/<object path>"

private:
    // Cuts at the first slash, which stays with the path: ":1.7/StatusNotifierItem" gives ":1.7"
    // and "/StatusNotifierItem". A bus name cannot contain a slash, so the first one starts the
    // path.
    static std::pair<std::string, std::string> split(const std::string& item)
    {
        auto slash = item.find('/');
        return {item.substr(0, slash), item.substr(slash)};
    }

    // Appends a node and, by recursion, what lies under it. The root adds neither a label nor
    // braces: a root holding A and B, with C under B, reads "A,B{C}".
    static void describe(GVariant* node, std::string& out, bool isRoot)
    {
        GVariant* properties = g_variant_get_child_value(node, 1);
        GVariant* children = g_variant_get_child_value(node, 2);
        if (!isRoot) {
            const gchar* label = nullptr;
            const gchar* type = nullptr;
            // These are the values of an entry that does not export the property: a lookup that
            // finds no key of the right type leaves its variable untouched. They are gboolean
            // because GVariant writes an int through the pointer, which a C++ bool could not hold.
            gboolean visible = TRUE, enabled = TRUE;
            gint32 toggle = 0;
            g_variant_lookup(properties, "label", "&s", &label);
            g_variant_lookup(properties, "type", "&s", &type);
            g_variant_lookup(properties, "visible", "b", &visible);
            g_variant_lookup(properties, "enabled", "b", &enabled);
            g_variant_lookup(properties, "toggle-state", "i", &toggle);
            // g_strcmp0 accepts the null `type` of an ordinary entry. "?" marks an entry that is
            // no separator and has no label.
            out += g_strcmp0(type, "separator") == 0 ? "-" : (label ? label : "?");
            GVariant* icon = g_variant_lookup_value(properties, "icon-data", G_VARIANT_TYPE("ay"));
            // An empty byte array counts as no icon, the same as a missing property.
            const bool hasIcon = icon && g_variant_get_size(icon) > 0;
            if (icon)
                g_variant_unref(icon);
            // The letters keep a fixed order, h, d, x, i, the last for an icon, so a hidden and
            // disabled entry reads "[hd]" and never "[dh]".
            std::string flags = std::string(visible ? "" : "h") + (enabled ? "" : "d") +
                                (toggle == 1 ? "x" : "") + (hasIcon ? "i" : "");
            if (!flags.empty())
                out += "[" + flags + "]";
        }
        // An entry whose submenu is empty gets no braces and reads like a plain entry.
        if (g_variant_n_children(children) > 0) {
            if (!isRoot)
                out += "{";
            for (gsize i = 0; i < g_variant_n_children(children); ++i) {
                if (i)
                    out += ",";
                GVariant* child = g_variant_get_variant(g_variant_get_child_value(children, i));
                describe(child, out, false);
                g_variant_unref(child);
            }
            if (!isRoot)
                out += "}";
        }
        g_variant_unref(children);
        g_variant_unref(properties);
    }

    GDBusConnection* _connection = nullptr;
    GDBusNodeInfo* _info = nullptr;
};

// Shared by the tests of the process and kept until it ends, since the handlers of the exported
// watcher hold its address.
Host* gHost = nullptr;

// The test's tray host on the tests' session bus, once per process.
bool startHost()
{
    // The lambda runs at the first call and its result is kept, a failure too: if the host cannot
    // start once, later tests are skipped without another try.
    static bool started = [] {
        if (!display::testing::startDisplayEnvironment())
            return false;
        std::string home =
            std::filesystem::temp_directory_path() / ("corvana-tray-" + std::to_string(getpid()));
        // The process ID in the folder's name keeps test processes that run side by side apart.
        // The 1 replaces a value that is already set.
        setenv("XDG_CACHE_HOME", home.c_str(), 1);
        gHost = new Host;
        // The address is read after the display environment has started. It has to be set by then,
        // as a std::string cannot be made from a null pointer.
        return gHost->start(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
    }();
    return started;
}

std::shared_ptr<kit::Image> solidImage(double red, double green, double blue)
{
    // One pixel per point, 16 by 16, which is the size the PNG check in the first test doubles.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto image = std::make_shared<kit::Image>(kit::Size{16, 16});
    image->addRepresentation(std::make_shared<kit::BitmapImageRep>(surface));
    return image;
}

class RecordingMenuDelegate final : public kit::MenuDelegate {
public:
    void menuWillOpen(kit::Menu& menu) override
    {
        ++opened;
        // Calling an empty std::function would throw, so a delegate without a hook just counts.
        if (onOpen)
            onOpen(menu);
    }
    int opened = 0;
    std::function<void(kit::Menu&)> onOpen;
};

class Tray : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping leaves SetUp() here and keeps the test's body from running, but TearDown()
        // still runs.
        if (!startHost())
            GTEST_SKIP() << "needs dbus-daemon and Xvfb (scripts/install-deps.sh installs them)";
        // The host outlives each test. An entry left over from an earlier one would end the wait
        // in makeItem() at once and send calls to an item that is gone.
        gHost->registered.clear();
    }

    void TearDown() override
    {
        // The status bar belongs to the process, not to the test. Its items go while the fixture
        // still exists, because the menu's first action holds `this`; the turns that follow let
        // the removal reach the tray.
        kit::StatusBar::system().removeAllForTesting();
        turn();
    }

    // One turn of the main loop, as after a change the app made.
    static void turn()
    {
        // Several passes, so that work which one pass leaves for the next is done as well.
        for (int i = 0; i < 3; ++i)
            loopTurn();
    }

    // A status item with the helper's kind of menu, registered with the host.
    std::shared_ptr<kit::StatusItem> makeItem()
    {
        // The entries are chosen to bring out the different marks of menuLayout(): a separator, a
        // hidden, a disabled, an icon-bearing and a checked entry, and a submenu.
        auto item = kit::StatusBar::system().statusItem(kit::kSquareStatusItemLength);
        item->button()->setImage(solidImage(1, 0, 0));
        auto menu = std::make_shared<kit::Menu>();
        menu->addItem("Open Corvana", [this](kit::MenuItem&) { ++opens; });
        menu->addItem(kit::MenuItem::separatorItem());
        // It has an action and is still expected as "[hd]": a hidden entry is exported as disabled
        // too. Once it is shown again, both marks are expected to go.
        menu->addItem("Not now", [](kit::MenuItem&) {})->setHidden(true);
        menu->addItem("Unavailable"); // no action: shown disabled
        menu->addItem("With icon", [](kit::MenuItem&) {})->setImage(solidImage(0, 0, 1));
        auto more = std::make_shared<kit::MenuItem>("More");
        auto submenu = std::make_shared<kit::Menu>();
        submenu->addItem("Start at login", [](kit::MenuItem&) {})->setState(kit::ControlStateValue::on);
        more->setSubmenu(submenu);
        menu->addItem(more);
        item->setMenu(menu);
        // Registration arrives over the bus, so it has to be waited for. A failure does not stop
        // the test here; the reads that follow then return "(no item)".
        EXPECT_TRUE(turnUntil([&] { return !gHost->registered.empty(); })) << "the item never registered";
        return item;
    }

    // Clicks on "Open Corvana" as makeItem() made it. Each test gets a new fixture, so the count
    // starts at 0.
    int opens = 0;
};

TEST_F(Tray, anItemShowsItsImageAndMenuAndItsEntriesAct)
{
    auto item = makeItem();
    EXPECT_EQ(gHost->itemProperty("Status"), "Active");
    // The image as a PNG file the host finds by name in the item's theme folder, at twice its size.
    std::string iconName = gHost->itemProperty("IconName"), folder = gHost->itemProperty("IconThemePath");
    std::filesystem::path file = std::filesystem::path(folder) / (iconName + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    GError* error = nullptr;
    auto picture = kit::BitmapImageRep::fromData([&] {
        gchar* bytes = nullptr;
        gsize length = 0;
        g_file_get_contents(file.c_str(), &bytes, &length, &error);
        // If the read fails, `bytes` is null and `length` is 0, so the data is empty and g_free
        // has nothing to do.
        foundation::Data data(bytes, bytes + length);
        g_free(bytes);
        return data;
    }());
    ASSERT_NE(picture, nullptr);
    // 16 points at twice the size make 32 pixels, and (16, 16) lies in the middle. The red there
    // was painted at 1; 0.9 leaves room for what scaling and encoding may change.
    EXPECT_EQ(picture->pixelsWide(), 32);
    EXPECT_GT(picture->colorAt(16, 16).redComponent(), 0.9);

    EXPECT_EQ(gHost->menuLayout(),
              "Open Corvana,-,Not now[hd],Unavailable[d],With icon[i],More{Start at login[x]}");
    ASSERT_TRUE(gHost->menuEvent("Open Corvana", "clicked"));
    // The answer to the click may come before the action has run, hence the wait.
    EXPECT_TRUE(turnUntil([&] { return opens == 1; }));
}

TEST_F(Tray, changesToTheItemReachTheTray)
{
    auto item = makeItem();
    std::string firstIcon = gHost->itemProperty("IconName");
    std::filesystem::path firstFile =
        std::filesystem::path(gHost->itemProperty("IconThemePath")) / (firstIcon + ".png");

    // A new image gets a new name (hosts keep icons by name), and the old file goes.
    item->button()->setImage(solidImage(0, 0, 1));
    turn();
    EXPECT_NE(gHost->itemProperty("IconName"), firstIcon);
    EXPECT_FALSE(std::filesystem::exists(firstFile));

    // Menus change without telling the bar: seen all the same.
    item->menu()->item("Unavailable")->setAction([](kit::MenuItem&) {});
    // The action was there all along, so showing the entry is enough to clear the "d" as well as
    // the "h".
    item->menu()->item("Not now")->setHidden(false);
    item->menu()->removeItem(item->menu()->item("More"));
    item->menu()->item("With icon")->setImage(nullptr);
    turn();
    // The marks seen in the first test are gone one by one: "d" with the new action, "hd" with the
    // showing, "i" with the image, and the braces with the entry "More".
    EXPECT_EQ(gHost->menuLayout(), "Open Corvana,-,Not now,Unavailable,With icon");

    item->setVisible(false);
    turn();
    // An invisible item stays registered and readable; its status alone tells the host not to show
    // it.
    EXPECT_EQ(gHost->itemProperty("Status"), "Passive");
    item->setVisible(true);
    turn();
    EXPECT_EQ(gHost->itemProperty("Status"), "Active");

    // Removed from the bar, the item leaves the bus.
    kit::StatusBar::system().removeStatusItem(item);
    turn();
    // The host does not drop entries from `registered`, so the call still goes to the old address
    // and fails there. "(no item)" would mean that the item had never registered.
    EXPECT_EQ(gHost->itemProperty("Status"), "(unreadable)");
}

TEST_F(Tray, theMenusDelegateRebuildsItAsTheHostOpensIt)
{
    auto item = makeItem();
    auto delegate = std::make_shared<RecordingMenuDelegate>();
    delegate->onOpen = [](kit::Menu& menu) {
        menu.removeAllItems();
        menu.addItem("Join a meeting", [](kit::MenuItem&) {});
    };
    item->menu()->setDelegate(delegate);
    // The empty label addresses the root, so the whole menu is told that it is about to open.
    ASSERT_TRUE(gHost->menuEvent("", "about-to-show"));
    // Checked without a wait: the delegate has to have run by the time the host gets its answer,
    // since a panel reads the entries next.
    EXPECT_EQ(delegate->opened, 1);
    EXPECT_EQ(gHost->menuLayout(), "Join a meeting");
}

TEST_F(Tray, anItemWithoutAMenuOffersItsButtonsAction)
{
    auto item = kit::StatusBar::system().statusItem(kit::kVariableStatusItemLength);
    int clicks = 0;
    item->button()->setTitle("Corvana");
    item->button()->setAction([&] { ++clicks; });
    ASSERT_TRUE(turnUntil([&] { return !gHost->registered.empty(); }));
    EXPECT_EQ(gHost->itemProperty("XAyatanaLabel"), "Corvana");
    // No menu was set, so the one entry read here stands for the button and bears its title;
    // clicking it has to run the button's action.
    EXPECT_EQ(gHost->menuLayout(), "Corvana");
    ASSERT_TRUE(gHost->menuEvent("Corvana", "clicked"));
    EXPECT_TRUE(turnUntil([&] { return clicks == 1; }));
}

TEST_F(Tray, withoutATrayHostTheItemIsOnlyNoted)
{
    // The name is given up before the item is made, so the item finds no watcher from its first
    // turn on.
    ASSERT_TRUE(gHost->setRunning(false));
    // The capture has to be in place before the item is made, or the message could be missed.
    foundation::ScopedLogCapture log;
    auto item = kit::StatusBar::system().statusItem(kit::kSquareStatusItemLength);
    item->button()->setImage(solidImage(0, 1, 0));
    turn();
    EXPECT_TRUE(log->contains(foundation::LogLevel::info, "No tray host runs on this desktop"));
    EXPECT_TRUE(gHost->registered.empty());
    // Removed before the watcher's name comes back, so that this item cannot register with the
    // host afterwards.
    kit::StatusBar::system().removeStatusItem(item);
    turn();
    // Later tests share this host and need the name to be owned again.
    ASSERT_TRUE(gHost->setRunning(true));
}

} // namespace

// A menu rebuilt with entries that look as before holds new items: the tray's entries act on those,
// not on the ones that are gone.
TEST_F(Tray, aMenuRebuiltWithEqualEntriesActsOnTheNewItems)
{
    auto item = makeItem();
    // Lets the tray take in the first menu, so that what follows is a change to entries it already
    // knows.
    turn();
    int newOpens = 0;
    auto menu = item->menu();
    // The new entry has the same label and goes back to index 0, so the layout reads as before and
    // just the item behind it differs.
    menu->removeItem(menu->item("Open Corvana"));
    menu->insertItem(std::make_shared<kit::MenuItem>("Open Corvana", [&](kit::MenuItem&) { ++newOpens; }), 0);
    turn();
    ASSERT_TRUE(gHost->menuEvent("Open Corvana", "clicked"));
    EXPECT_TRUE(turnUntil([&] { return newOpens == 1; }));
    // The removed item's action counts in `opens`, the new one's in `newOpens`; a click that
    // reached the old item would show here.
    EXPECT_EQ(opens, 0);
}
