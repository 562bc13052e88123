#include "tests/e2e/support/Accessible.h"

#include <atspi/atspi-constants.h>
#include <gio/gio.h>

#include <cstdlib>
#include <sstream>

namespace e2e {

namespace {

constexpr int kCallTimeoutMs = 5000;
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kNullPath = "/org/a11y/atspi/null";

GDBusConnection*& bus()
{
    static GDBusConnection* connection = nullptr;
    return connection;
}

// A method call's reply, or null (the object went, the program does not answer).
GVariant* call(const std::string& name, const std::string& path, const char* interface, const char* method,
               GVariant* parameters, const char* replyType)
{
    if (!bus())
        return nullptr;
    return g_dbus_connection_call_sync(bus(), name.c_str(), path.c_str(), interface, method, parameters,
                                       G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                                       nullptr, nullptr);
}

GVariant* property(const std::string& name, const std::string& path, const char* interface, const char* key)
{
    GVariant* reply = call(name, path, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", interface, key), "(v)");
    if (!reply)
        return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

std::string stringProperty(const std::string& name, const std::string& path, const char* interface,
                           const char* key)
{
    GVariant* value = property(name, path, interface, key);
    if (!value)
        return {};
    std::string result =
        g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ? g_variant_get_string(value, nullptr) : "";
    g_variant_unref(value);
    return result;
}

ScreenRect rectFrom(GVariant* reply)
{
    if (!reply)
        return {};
    ScreenRect rect;
    g_variant_get(reply, "((iiii))", &rect.x, &rect.y, &rect.width, &rect.height);
    g_variant_unref(reply);
    return rect;
}

std::vector<Accessible> objectsFrom(GVariant* list)
{
    std::vector<Accessible> result;
    GVariantIter iter;
    g_variant_iter_init(&iter, list);
    const gchar* name = nullptr;
    const gchar* path = nullptr;
    while (g_variant_iter_next(&iter, "(&s&o)", &name, &path))
        result.emplace_back(name, path);
    return result;
}

// The states' names as AT-SPI spells them, by their bit.
int stateBit(const char* state)
{
    static const struct {
        const char* name;
        int bit;
    } states[] = {
        {"active", ATSPI_STATE_ACTIVE},         {"checked", ATSPI_STATE_CHECKED},
        {"editable", ATSPI_STATE_EDITABLE},     {"enabled", ATSPI_STATE_ENABLED},
        {"focusable", ATSPI_STATE_FOCUSABLE},   {"focused", ATSPI_STATE_FOCUSED},
        {"iconified", ATSPI_STATE_ICONIFIED},   {"pressed", ATSPI_STATE_PRESSED},
        {"selected", ATSPI_STATE_SELECTED},     {"sensitive", ATSPI_STATE_SENSITIVE},
        {"showing", ATSPI_STATE_SHOWING},       {"visible", ATSPI_STATE_VISIBLE},
        {"modal", ATSPI_STATE_MODAL},           {"expanded", ATSPI_STATE_EXPANDED},
        {"selectable", ATSPI_STATE_SELECTABLE},
    };
    for (const auto& entry : states)
        if (std::string(entry.name) == state)
            return entry.bit;
    return -1;
}

// Whether an object implements an interface ("org.a11y.atspi.Text"): asking one that does not makes
// the program complain.
bool implements(const std::string& name, const std::string& path, const char* interface)
{
    GVariant* reply = call(name, path, kAccessible, "GetInterfaces", nullptr, "(as)");
    if (!reply)
        return false;
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(as)", &iter);
    bool found = false;
    const gchar* each = nullptr;
    while (!found && g_variant_iter_next(iter, "&s", &each))
        found = std::string(each) == interface;
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return found;
}

} // namespace

bool connectToAccessibilityBus()
{
    // One desktop after another may run in one test process: each has buses of its own.
    static std::string connectedSession;
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!session)
        return false;
    if (bus() && connectedSession == session)
        return true;
    if (bus()) {
        g_object_unref(bus());
        bus() = nullptr;
    }
    connectedSession = session;
    const auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GDBusConnection* sessionBus =
        g_dbus_connection_new_for_address_sync(session, flags, nullptr, nullptr, nullptr);
    if (!sessionBus)
        return false;
    // The session bus starts the accessibility bus on this first question.
    GVariant* reply = g_dbus_connection_call_sync(sessionBus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                                  "GetAddress", nullptr, G_VARIANT_TYPE("(s)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    g_object_unref(sessionBus);
    if (!reply)
        return false;
    const gchar* address = nullptr;
    g_variant_get(reply, "(&s)", &address);
    bus() = g_dbus_connection_new_for_address_sync(address, flags, nullptr, nullptr, nullptr);
    g_variant_unref(reply);
    return bus() != nullptr;
}

Accessible::Accessible(std::string busName, std::string path)
    : _busName(std::move(busName))
    , _path(std::move(path))
{
}

std::string Accessible::role() const
{
    if (!*this)
        return {};
    GVariant* reply = call(_busName, _path, kAccessible, "GetRoleName", nullptr, "(s)");
    if (!reply)
        return {};
    const gchar* name = nullptr;
    g_variant_get(reply, "(&s)", &name);
    std::string result = name;
    g_variant_unref(reply);
    return result;
}

std::string Accessible::name() const
{
    return *this ? stringProperty(_busName, _path, kAccessible, "Name") : std::string();
}

std::string Accessible::identifier() const
{
    return *this ? stringProperty(_busName, _path, kAccessible, "AccessibleId") : std::string();
}

bool Accessible::hasState(const char* state) const
{
    const int bit = stateBit(state);
    if (!*this || bit < 0)
        return false;
    GVariant* reply = call(_busName, _path, kAccessible, "GetState", nullptr, "(au)");
    if (!reply)
        return false;
    GVariant* words = g_variant_get_child_value(reply, 0);
    gsize count = 0;
    const auto* values =
        static_cast<const guint32*>(g_variant_get_fixed_array(words, &count, sizeof(guint32)));
    const bool set = gsize(bit / 32) < count && (values[bit / 32] >> (bit % 32)) & 1u;
    g_variant_unref(words);
    g_variant_unref(reply);
    return set;
}

ScreenRect Accessible::extents() const
{
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Component"))
        return {};
    return rectFrom(call(_busName, _path, "org.a11y.atspi.Component", "GetExtents",
                         g_variant_new("(u)", guint32(ATSPI_COORD_TYPE_SCREEN)), "((iiii))"));
}

std::string Accessible::text() const
{
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Text"))
        return {};
    GVariant* reply =
        call(_busName, _path, "org.a11y.atspi.Text", "GetText", g_variant_new("(ii)", 0, -1), "(s)");
    if (!reply)
        return {};
    const gchar* text = nullptr;
    g_variant_get(reply, "(&s)", &text);
    std::string result = text;
    g_variant_unref(reply);
    return result;
}

std::optional<std::pair<int, int>> Accessible::selection() const
{
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Text"))
        return std::nullopt;
    GVariant* count = call(_busName, _path, "org.a11y.atspi.Text", "GetNSelections", nullptr, "(i)");
    if (!count)
        return std::nullopt;
    gint n = 0;
    g_variant_get(count, "(i)", &n);
    g_variant_unref(count);
    if (n <= 0)
        return std::nullopt;
    GVariant* reply =
        call(_busName, _path, "org.a11y.atspi.Text", "GetSelection", g_variant_new("(i)", 0), "(ii)");
    if (!reply)
        return std::nullopt;
    gint start = 0, end = 0;
    g_variant_get(reply, "(ii)", &start, &end);
    g_variant_unref(reply);
    if (end <= start)
        return std::nullopt;
    return std::pair{int(start), int(end)};
}

ScreenRect Accessible::characterExtents(int offset) const
{
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Text"))
        return {};
    GVariant* reply = call(_busName, _path, "org.a11y.atspi.Text", "GetCharacterExtents",
                           g_variant_new("(iu)", offset, guint32(ATSPI_COORD_TYPE_SCREEN)), "(iiii)");
    if (!reply)
        return {};
    ScreenRect rect;
    g_variant_get(reply, "(iiii)", &rect.x, &rect.y, &rect.width, &rect.height);
    g_variant_unref(reply);
    return rect;
}

std::vector<std::string> Accessible::actions() const
{
    std::vector<std::string> result;
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Action"))
        return result;
    GVariant* reply = call(_busName, _path, "org.a11y.atspi.Action", "GetActions", nullptr, "(a(sss))");
    if (!reply)
        return result;
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(a(sss))", &iter);
    const gchar *name = nullptr, *description = nullptr, *keys = nullptr;
    while (g_variant_iter_next(iter, "(&s&s&s)", &name, &description, &keys))
        result.emplace_back(name);
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return result;
}

bool Accessible::doAction(const std::string& name) const
{
    const auto names = actions();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name)
            continue;
        GVariant* reply =
            call(_busName, _path, "org.a11y.atspi.Action", "DoAction", g_variant_new("(i)", gint(i)), "(b)");
        if (!reply)
            return false;
        gboolean done = FALSE;
        g_variant_get(reply, "(b)", &done);
        g_variant_unref(reply);
        return done;
    }
    return false;
}

std::vector<Accessible> Accessible::children() const
{
    if (!*this)
        return {};
    GVariant* reply = call(_busName, _path, kAccessible, "GetChildren", nullptr, "(a(so))");
    if (!reply)
        return {};
    GVariant* list = g_variant_get_child_value(reply, 0);
    auto result = objectsFrom(list);
    g_variant_unref(list);
    g_variant_unref(reply);
    return result;
}

Accessible Accessible::parent() const
{
    if (!*this)
        return {};
    GVariant* value = property(_busName, _path, kAccessible, "Parent");
    if (!value)
        return {};
    const gchar* name = nullptr;
    const gchar* path = nullptr;
    g_variant_get(value, "(&s&o)", &name, &path);
    Accessible result(name, path);
    g_variant_unref(value);
    return result;
}

int Accessible::processID() const
{
    if (!bus() || _busName.empty())
        return -1;
    GVariant* reply = g_dbus_connection_call_sync(
        bus(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", _busName.c_str()), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    if (!reply)
        return -1;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    return int(pid);
}

Accessible Accessible::find(const std::string& role, const std::string& nameOrIdentifier,
                            bool showingOnly) const
{
    if (!*this)
        return {};
    const std::string own = this->role();
    if ((role.empty() || own == role) &&
        (nameOrIdentifier.empty() || name() == nameOrIdentifier || identifier() == nameOrIdentifier) &&
        (!showingOnly || own == "application" || hasState("showing")))
        return *this;
    for (const auto& child : children())
        if (auto found = child.find(role, nameOrIdentifier, showingOnly))
            return found;
    return {};
}

std::vector<Accessible> Accessible::findAll(const std::string& role, bool showingOnly) const
{
    std::vector<Accessible> result;
    if (!*this)
        return result;
    if (this->role() == role && (!showingOnly || hasState("showing")))
        result.push_back(*this);
    for (const auto& child : children()) {
        auto below = child.findAll(role, showingOnly);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

std::string Accessible::dump(int depth) const
{
    if (!*this || depth > 40)
        return {};
    std::ostringstream out;
    auto rect = extents();
    out << std::string(std::size_t(depth) * 2, ' ') << "[" << role() << "] \"" << name() << "\"";
    if (auto id = identifier(); !id.empty())
        out << " #" << id;
    for (const char* state : {"enabled", "focused", "checked", "selected", "showing", "editable"})
        if (hasState(state))
            out << " " << state;
    out << " (" << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << ")";
    if (auto content = text(); !content.empty())
        out << " text=\"" << content << "\"";
    out << "\n";
    for (const auto& child : children())
        out << child.dump(depth + 1);
    return out.str();
}

Accessible Accessible::application(int pid)
{
    const Accessible desktop("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root");
    for (const auto& app : desktop.children())
        if (app.processID() == pid)
            return app;
    return {};
}

} // namespace e2e
