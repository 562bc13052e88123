/*
 * Reads and drives another program's accessible objects through blocking D-Bus calls on one
 * connection that the whole process shares. connectToAccessibilityBus must succeed first; until
 * then the calls come back null and the readers answer with empty values. An object is just a bus
 * name and a path, so its answers are fetched anew at each question. Searches first ask the
 * program's Collection interface for the nodes of a role, and walk the children when that gives no
 * usable answer. The table of role numbers and the set of confirmed roles last for the whole
 * process, so what one search learns steers the later ones.
 */
#include "tests/e2e/support/Accessible.h"

#include <atspi/atspi-constants.h>
#include <gio/gio.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace e2e {

namespace {

// The limit holds for one call, not for a whole question: extents() makes two calls, and a tree
// walk several a node, so a program that has stopped answering can hold a test far longer than
// five seconds.
constexpr int kCallTimeoutMs = 5000;
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kNullPath = "/org/a11y/atspi/null";

// Hands out a reference to the pointer itself, so that connectToAccessibilityBus can replace the
// connection in place. It is null before the first successful connection, and nothing here locks
// it.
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
    // The error is not collected, so a timeout, a vanished object and an unknown method all come
    // back as null. GDBus also checks the reply against replyType and fails on a mismatch, which
    // lets callers unpack a non-null reply without testing its type again. The caller owns the
    // reply and must unref it.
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
    // Get wraps the value in a variant of its own. Unpacking "v" yields a new reference, so the
    // value outlives the reply freed below and the caller must unref it.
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
    // A property of another type gives an empty string, because g_variant_get_string may be called
    // on string types only.
    std::string result =
        g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ? g_variant_get_string(value, nullptr) : "";
    g_variant_unref(value);
    return result;
}

// Takes over the reply and frees it, so a call's result can be passed in directly, null included.
// It expects the four numbers in a struct inside the reply's tuple; characterExtents gets them
// flat and unpacks them itself.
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
    // The & formats lend pointers into the list rather than copies. Each Accessible stores its own
    // strings, so the caller may free the list once this returns, but not before.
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
    // hasState turns -1 into false without asking the program, so a misspelt or unlisted state
    // looks just like one that is not set. Add a state to the table before testing for it.
    return -1;
}

// Whether an object implements an interface ("org.a11y.atspi.Text"): asking one that does not makes
// the program complain.
bool implements(const std::string& name, const std::string& path, const char* interface)
{
    // This costs a round trip of its own ahead of the real question, and no reply counts as not
    // implementing the interface.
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

// The bus's number of a role, by the name the program gives it (GetRoleName): what a search of the
// program's own Collection interface is asked for. -1 for a name not in this list (that search walks the
// tree node by node instead), or one whose number turned out wrong.
std::map<std::string, int>& roleNumbers()
{
    // Not const, since confirmRole overwrites an entry with -1 when an object of that number
    // reports another role name.
    static std::map<std::string, int> numbers{
        {"alert", ATSPI_ROLE_ALERT},
        {"application", ATSPI_ROLE_APPLICATION},
        {"check box", ATSPI_ROLE_CHECK_BOX},
        {"check menu item", ATSPI_ROLE_CHECK_MENU_ITEM},
        {"combo box", ATSPI_ROLE_COMBO_BOX},
        {"dialog", ATSPI_ROLE_DIALOG},
        {"entry", ATSPI_ROLE_ENTRY},
        {"filler", ATSPI_ROLE_FILLER},
        {"frame", ATSPI_ROLE_FRAME},
        {"image", ATSPI_ROLE_IMAGE},
        {"label", ATSPI_ROLE_LABEL},
        {"link", ATSPI_ROLE_LINK},
        {"menu", ATSPI_ROLE_MENU},
        {"menu item", ATSPI_ROLE_MENU_ITEM},
        {"panel", ATSPI_ROLE_PANEL},
        {"password text", ATSPI_ROLE_PASSWORD_TEXT},
        {"popup menu", ATSPI_ROLE_POPUP_MENU},
        {"progress bar", ATSPI_ROLE_PROGRESS_BAR},
        {"push button", ATSPI_ROLE_PUSH_BUTTON},
        {"radio button", ATSPI_ROLE_RADIO_BUTTON},
        {"scroll pane", ATSPI_ROLE_SCROLL_PANE},
        {"table", ATSPI_ROLE_TABLE},
        {"table cell", ATSPI_ROLE_TABLE_CELL},
        {"table row", ATSPI_ROLE_TABLE_ROW},
        {"text", ATSPI_ROLE_TEXT},
        {"toggle button", ATSPI_ROLE_TOGGLE_BUTTON},
        {"window", ATSPI_ROLE_WINDOW},
    };
    return numbers;
}

int roleNumber(const std::string& role)
{
    // Looks up with find, because operator[] would insert 0 for an unknown name, and descendants
    // would take 0 for a usable number instead of falling back to the walk.
    auto found = roleNumbers().find(role);
    return found == roleNumbers().end() ? -1 : found->second;
}

// The first object a search for a role returns is asked its role's name, once a role: a number in
// the list that does not stand for the name sends that role's searches back to the walk.
bool confirmRole(const std::string& role, const Accessible& found)
{
    // Kept for the whole process, so a confirmed role costs no further GetRoleName call, even
    // after a connection to another desktop.
    static std::set<std::string> confirmed;
    if (confirmed.contains(role))
        return true;
    if (const std::string actual = found.role(); actual != role) {
        if (actual.empty())
            return false; // the object went before it answered: ask again with the next search
        std::cerr << "e2e: the role \"" << role << "\" is not number " << roleNumbers()[role]
                  << " on the accessibility bus (an object of it is \"" << actual
                  << "\"): its searches walk the tree\n";
        // The -1 makes descendants give nothing for this role from now on. The false below sends
        // the search in progress to the walk as well, so it does not use the mismatched nodes.
        roleNumbers()[role] = -1;
        return false;
    }
    confirmed.insert(role);
    return true;
}

} // namespace

bool connectToAccessibilityBus()
{
    // One desktop after another may run in one test process: each has buses of its own.
    static std::string connectedSession;
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!session)
        return false;
    // Comparing the address is not enough: after a failed attempt the address is already recorded
    // while the connection is null, and a repeated call must then try again.
    if (bus() && connectedSession == session)
        return true;
    if (bus()) {
        g_object_unref(bus());
        bus() = nullptr;
    }
    connectedSession = session;
    // The first flag makes this side the client in the authentication. The second makes GDBus say
    // Hello to the bus and receive a unique name, without which a message bus does not route
    // calls.
    const auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    // A private connection to an explicit address, since g_bus_get_sync would hand back the
    // process's shared one, tied to the session it was first opened for.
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
    // The address points into the reply, so the reply may be freed only after the connection has
    // been opened.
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
    // Copied before the unref, because name points into the reply.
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
    // The states come as an array of 32-bit words, and bit n sits in word n / 32 at position n %
    // 32: bit 37 would be bit 5 of word 1. The comparison with count keeps a shorter array from
    // being read past its end; a missing word means the state is not set.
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
    // An object without the Component interface gives an empty rectangle, the same answer as a
    // failed call, so callers test empty() before they aim at it.
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Component"))
        return {};
    return rectFrom(call(_busName, _path, "org.a11y.atspi.Component", "GetExtents",
                         g_variant_new("(u)", guint32(ATSPI_COORD_TYPE_SCREEN)), "((iiii))"));
}

std::string Accessible::text() const
{
    if (!*this || !implements(_busName, _path, "org.a11y.atspi.Text"))
        return {};
    // An end offset of -1 asks for the text up to its end.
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
    // The count is asked first, so range 0 is requested only when there is one.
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
    // A bare caret counts as no selection: (4, 4) gives nothing, while (4, 9) gives the five
    // characters from 4 up to but not including 9.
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
    // Each action comes as three strings, of which the first is kept. The order must stay as
    // received, because doAction uses a name's position as the action's index.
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
    // The list is read anew for each call, so the index fits the actions the object has now. With
    // two actions of the same name the first is run. False covers an unknown name, a failed call
    // and a program that declines.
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
    // property has already unwrapped the variant, so the value is the (name, path) pair itself. An
    // object with no parent may answer with the null path, which makes the result test false.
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
    // The question goes to the bus daemon and not to the program, so it does not wait for the
    // program's main loop. Only the bus name matters here, not the path.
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
    // This node is tested first, because descendants returns only what lies below it. An empty
    // role or name matches anything. An application node passes without the showing state, so a
    // search that starts at the application can return it.
    if ((role.empty() || own == role) && (nameOrIdentifier.empty() || names(nameOrIdentifier)) &&
        (!showingOnly || own == "application" || hasState("showing")))
        return *this;
    // An empty list is a full answer and ends the search with nothing found. Only a missing list,
    // or a role that fails its confirmation, leads on to the walk.
    if (auto below = descendants(role, showingOnly);
        below && (below->empty() || confirmRole(role, below->front()))) {
        for (const auto& candidate : *below)
            if (nameOrIdentifier.empty() || candidate.names(nameOrIdentifier))
                return candidate;
        return {};
    }
    // Each child starts a full search of its own, so a subtree whose Collection call does answer
    // is still searched in one go. Children that do not show are entered too: the filter applies
    // to the node returned, not to its ancestors.
    for (const auto& child : children())
        if (auto found = child.find(role, nameOrIdentifier, showingOnly))
            return found;
    return {};
}

// Gathers like find, this node first, but without its exceptions: an empty role is no wildcard
// here, and an application node needs the showing state like the rest when showingOnly is set.
std::vector<Accessible> Accessible::findAll(const std::string& role, bool showingOnly) const
{
    std::vector<Accessible> result;
    if (!*this)
        return result;
    if (this->role() == role && (!showingOnly || hasState("showing")))
        result.push_back(*this);
    if (auto below = descendants(role, showingOnly);
        below && (below->empty() || confirmRole(role, below->front()))) {
        result.insert(result.end(), below->begin(), below->end());
        return result;
    }
    for (const auto& child : children()) {
        auto below = child.findAll(role, showingOnly);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

bool Accessible::names(const std::string& nameOrIdentifier) const
{
    // GetAll brings both properties in one round trip, where name() and identifier() would take
    // one each for every candidate.
    GVariant* reply = call(_busName, _path, "org.freedesktop.DBus.Properties", "GetAll",
                           g_variant_new("(s)", kAccessible), "(a{sv})");
    if (!reply)
        return false;
    GVariant* all = g_variant_get_child_value(reply, 0);
    bool named = false;
    for (const char* key : {"Name", "AccessibleId"}) {
        const gchar* value = nullptr;
        // The lookup fails for a missing key or a value that is not a string, so such a property
        // simply does not match.
        if (g_variant_lookup(all, key, "&s", &value) && value == nameOrIdentifier)
            named = true;
    }
    g_variant_unref(all);
    g_variant_unref(reply);
    return named;
}

std::optional<std::vector<Accessible>> Accessible::descendants(const std::string& role,
                                                               bool showingOnly) const
{
    const int atspiRole = roleNumber(role);
    if (atspiRole < 0)
        return std::nullopt;
    GVariantBuilder states, roles;
    g_variant_builder_init(&states, G_VARIANT_TYPE("ai"));
    // One word for each 32 defined states, all zero unless only showing nodes are wanted; then the
    // one bit for showing is set in its word.
    for (int word = 0; word * 32 < ATSPI_STATE_LAST_DEFINED; ++word)
        g_variant_builder_add(
            &states, "i",
            showingOnly && ATSPI_STATE_SHOWING / 32 == word ? gint32(1u << (ATSPI_STATE_SHOWING % 32)) : 0);
    g_variant_builder_init(&roles, G_VARIANT_TYPE("ai"));
    // The role is encoded in the same way: number 43 falls in word 1 (43 / 32) as bit 11 (43 %
    // 32), so that word is 2048 and the others are 0.
    for (int word = 0; word * 32 < ATSPI_ROLE_COUNT; ++word)
        g_variant_builder_add(&roles, "i", atspiRole / 32 == word ? gint32(1u << (atspiRole % 32)) : 0);
    // The states must all match, so an all-zero set excludes nothing. Roles match on any bit, and
    // one is set. The null builders stand for empty lists of attributes and interfaces, which add
    // no condition, and the final FALSE leaves the rule uninverted.
    GVariant* rule =
        g_variant_new("(aiia{ss}iaiiasib)", &states, gint32(ATSPI_Collection_MATCH_ALL), nullptr,
                      gint32(ATSPI_Collection_MATCH_ALL), &roles, gint32(ATSPI_Collection_MATCH_ANY), nullptr,
                      gint32(ATSPI_Collection_MATCH_ALL), FALSE);
    // Canonical order is what makes the first match in find the first in tree order. The 0 sets no
    // limit on the number of matches. The @ in the format passes the ready-made rule in as it is.
    GVariant* reply = call(_busName, _path, "org.a11y.atspi.Collection", "GetMatches",
                           g_variant_new("(@(aiia{ss}iaiiasib)uib)", rule,
                                         guint32(ATSPI_Collection_SORT_ORDER_CANONICAL), gint32(0), TRUE),
                           "(a(so))");
    // No reply gives nullopt and not an empty vector: the callers walk the tree on the first and
    // believe the second.
    if (!reply)
        return std::nullopt;
    GVariant* list = g_variant_get_child_value(reply, 0);
    auto result = objectsFrom(list);
    g_variant_unref(list);
    g_variant_unref(reply);
    return result;
}

std::string Accessible::dump(int depth) const
{
    // The depth limit ends the recursion even if a program's tree leads back into itself.
    if (!*this || depth > 40)
        return {};
    std::ostringstream out;
    auto rect = extents();
    // Two spaces a level, so a node at depth 2 starts after four. Every field is a separate
    // question, so a changing program can show a mix of moments in one line.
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

// The children of the registry's root are the registered applications, and each is matched by
// asking the bus for its process id. A program that has not registered yet gives an object that
// tests false, so a caller can ask again.
Accessible Accessible::application(int pid)
{
    const Accessible desktop("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root");
    for (const auto& app : desktop.children())
        if (app.processID() == pid)
            return app;
    return {};
}

} // namespace e2e
