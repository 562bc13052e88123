// The kit's views on the desktop accessibility bus, read as assistive technology reads them: the demo
// runs under a virtual X server of its own, on a private session bus whose accessibility bus the bus
// launcher starts on demand, and the test reads and works its views with libatspi. Skipped where Xvfb,
// dbus-daemon, xdotool or the accessibility bus launcher are absent.

#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <atspi/atspi.h>
#include <glib-unix.h>
#include <glib.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// An owned reference to an accessible object (or to nothing).
class Object {
public:
    Object() = default;
    explicit Object(AtspiAccessible* adopted)
        : _object(adopted)
    {
    }
    Object(const Object& other)
        : _object(other._object ? ATSPI_ACCESSIBLE(g_object_ref(other._object)) : nullptr)
    {
    }
    Object& operator=(Object other)
    {
        std::swap(_object, other._object);
        return *this;
    }
    ~Object()
    {
        if (_object)
            g_object_unref(_object);
    }
    AtspiAccessible* get() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

    std::string name() const { return take(atspi_accessible_get_name(_object, nullptr)); }
    std::string identifier() const { return take(atspi_accessible_get_accessible_id(_object, nullptr)); }
    AtspiRole role() const { return atspi_accessible_get_role(_object, nullptr); }
    bool has(AtspiStateType state) const
    {
        AtspiStateSet* set = atspi_accessible_get_state_set(_object);
        bool contained = set && atspi_state_set_contains(set, state);
        if (set)
            g_object_unref(set);
        return contained;
    }
    std::vector<Object> children() const
    {
        std::vector<Object> list;
        for (int i = 0, n = atspi_accessible_get_child_count(_object, nullptr); i < n; ++i)
            if (AtspiAccessible* child = atspi_accessible_get_child_at_index(_object, i, nullptr))
                list.emplace_back(child);
        return list;
    }
    // On the screen, in pixels.
    std::optional<AtspiRect> extents() const
    {
        AtspiComponent* component = atspi_accessible_get_component_iface(_object);
        if (!component)
            return std::nullopt;
        AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
        g_object_unref(component);
        if (!rect)
            return std::nullopt;
        AtspiRect copy = *rect;
        g_free(rect);
        return copy;
    }
    std::optional<std::string> text() const
    {
        AtspiText* text = atspi_accessible_get_text_iface(_object);
        if (!text)
            return std::nullopt;
        std::string string = take(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
        return string;
    }
    std::vector<std::string> actions() const
    {
        std::vector<std::string> names;
        AtspiAction* action = atspi_accessible_get_action_iface(_object);
        if (!action)
            return names;
        for (int i = 0, n = atspi_action_get_n_actions(action, nullptr); i < n; ++i)
            names.push_back(take(atspi_action_get_action_name(action, i, nullptr)));
        g_object_unref(action);
        return names;
    }
    bool press() const
    {
        AtspiAction* action = atspi_accessible_get_action_iface(_object);
        bool done = action && atspi_action_do_action(action, 0, nullptr);
        if (action)
            g_object_unref(action);
        return done;
    }

    // The first object of this subtree, depth first, that matches.
    template <typename Predicate> Object find(const Predicate& matches) const
    {
        if (matches(*this))
            return *this;
        for (const Object& child : children())
            if (Object found = child.find(matches))
                return found;
        return {};
    }

private:
    static std::string take(gchar* string)
    {
        std::string copy = string ? string : "";
        g_free(string);
        return copy;
    }

    AtspiAccessible* _object = nullptr;
};

// What the accessibility bus reported: each event's type and source. The handler only keeps them: it
// runs inside libatspi's dispatch, where a call of its own back to the bus would re-enter it.
struct Heard {
    std::string type;
    Object source;
};
std::vector<Heard>& events()
{
    static auto* list = new std::vector<Heard>; // events may still come in while the process ends
    return *list;
}

constexpr const char* kEventTypes[] = {"object:state-changed", "object:text-changed",
                                       "object:property-change", "object:children-changed"};

void recordEvent(AtspiEvent* event, void*)
{
    Object source(event->source ? ATSPI_ACCESSIBLE(g_object_ref(event->source)) : nullptr);
    events().push_back({event->type ? event->type : "", source});
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool sawEvent(const std::string& prefix, const Object& source)
{
    return std::any_of(events().begin(), events().end(), [&](const Heard& heard) {
        return heard.type.rfind(prefix, 0) == 0 && heard.source.get() == source.get();
    });
}

// Lets libatspi take in what the bus sent, until `done` or the time is up.
template <typename Predicate> bool waitFor(Predicate done, std::chrono::milliseconds limit = 20s)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (done())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

class AccessibilityBus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* program : {"Xvfb", "dbus-daemon", "xdotool"})
            if (!display::testing::haveProgram(program)) {
                _skip = std::string(program) + " is not installed (scripts/install-deps.sh installs it)";
                return;
            }
        if (!std::filesystem::exists("/usr/libexec/at-spi-bus-launcher")) {
            _skip = "the accessibility bus launcher (at-spi2-core) is not installed";
            return;
        }
        // The bus and its launcher see this server: the launcher publishes the accessibility bus on it.
        std::string number = display::testing::startChild(
            {"Xvfb", "-displayfd", "@FD@", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        if (number.empty()) {
            _skip = "Xvfb did not start";
            return;
        }
        _pids.push_back(display::testing::children().back());
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("AT_SPI_BUS_ADDRESS");
        std::string address =
            display::testing::startChild({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
        if (address.empty()) {
            _skip = "dbus-daemon did not start";
            return;
        }
        _pids.push_back(display::testing::children().back());
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        _dir = std::filesystem::temp_directory_path() / ("corvana-a11y-" + std::to_string(getpid()));
        std::filesystem::create_directories(_dir / "home");
        if (atspi_init() < 0) {
            _skip = "libatspi could not start";
            return;
        }
        // The accessibility bus and its registry run before the demo starts, so that its bridge finds
        // them at once.
        for (const char* type : kEventTypes)
            atspi_event_listener_register_from_callback(recordEvent, nullptr, nullptr, type, nullptr);
        Object(atspi_get_desktop(0)).children();
        startDemo();
        waitFor([] { return bool(_app = findApp()); }, 30s);
    }

    static void TearDownTestSuite()
    {
        _app = {};
        for (const char* type : kEventTypes)
            atspi_event_listener_deregister_from_callback(recordEvent, nullptr, type, nullptr);
        events().clear();
        // The demo first, then the bus (its accessibility bus and registry end with it), then the server.
        if (_demo > 0) {
            // Ended, or killed when it does not end.
            kill(_demo, SIGTERM);
            auto deadline = std::chrono::steady_clock::now() + 10s;
            while (waitpid(_demo, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ADD_FAILURE() << "the demo did not end on SIGTERM";
                    kill(_demo, SIGKILL);
                    waitpid(_demo, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(20ms);
            }
        }
        if (_demoOutput >= 0)
            close(_demoOutput);
        for (auto pid = _pids.rbegin(); pid != _pids.rend(); ++pid) {
            kill(*pid, SIGTERM);
            waitpid(*pid, nullptr, 0);
            std::erase(display::testing::children(), *pid);
        }
        _pids.clear();
        if (!_dir.empty())
            std::filesystem::remove_all(_dir);
    }

    void SetUp() override
    {
        if (!_skip.empty())
            GTEST_SKIP() << _skip;
        ASSERT_TRUE(_app) << "the demo never showed up on the accessibility bus; it wrote:\n" << demoOutput();
        ASSERT_TRUE(waitFor([&] { return bool(frame = windowNamed("Corvana display demo")); }))
            << "the demo's window is not on the bus";
        label = element([](const Object& o) { return o.identifier() == "Typed Text"; });
        clear = element(
            [](const Object& o) { return o.role() == ATSPI_ROLE_PUSH_BUTTON && o.name() == "Clear"; });
        ASSERT_TRUE(label);
        ASSERT_TRUE(clear);
    }

    static void startDemo()
    {
        std::string home = (_dir / "home").string();
        gchar** env = g_get_environ();
        env = g_environ_unsetenv(env, "NO_AT_BRIDGE"); // the accessibility bridge is what is tested
        for (const auto& [key, value] :
             std::vector<std::pair<const char*, std::string>>{{"HOME", home},
                                                              {"XDG_CONFIG_HOME", home + "/.config"},
                                                              {"XDG_STATE_HOME", home + "/.local/state"},
                                                              {"XDG_DATA_HOME", home + "/.local/share"},
                                                              {"GTK_IM_MODULE", "gtk-im-context-simple"}})
            env = g_environ_setenv(env, key, value.c_str(), TRUE);
        gchar* argv[] = {const_cast<gchar*>(CORVANA_DISPLAY_DEMO), nullptr};
        GPid pid = 0;
        gint output = -1;
        if (g_spawn_async_with_pipes(nullptr, argv, env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                                     nullptr, nullptr, &output, nullptr)) {
            _demo = pid;
            _demoOutput = output;
        }
        g_strfreev(env);
    }

    // What the demo wrote on its standard error so far, for a failure's message.
    static std::string demoOutput()
    {
        std::string text;
        if (_demoOutput < 0)
            return text;
        g_unix_set_fd_nonblocking(_demoOutput, TRUE, nullptr);
        char buffer[4096];
        for (ssize_t n; (n = read(_demoOutput, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        return text;
    }

    // The demo's application, known by its process: asking each application for its name while the
    // demo's bridge is still sending it races inside libatspi, which then loses a copy of the name.
    static Object findApp()
    {
        Object desktop(atspi_get_desktop(0));
        for (const Object& app : desktop.children())
            if (_demo > 0 && atspi_accessible_get_process_id(app.get(), nullptr) == guint(_demo))
                return app;
        return {};
    }

    static Object windowNamed(const std::string& name)
    {
        for (const Object& window : _app.children())
            if (window.name() == name)
                return window;
        return {};
    }

    template <typename Predicate> Object element(const Predicate& matches) const
    {
        Object found;
        waitFor([&] { return bool(found = frame.find(matches)); }, 10s);
        return found;
    }

    static void type(const std::string& text) { run({"xdotool", "type", "--delay", "30", text}); }

    static void run(std::vector<std::string> argv)
    {
        std::vector<gchar*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        gint status = 0;
        ASSERT_TRUE(g_spawn_sync(nullptr, args.data(), nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH), nullptr,
                                 nullptr, nullptr, nullptr, &status, nullptr));
        ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr));
    }

    static inline std::string _skip;
    static inline std::filesystem::path _dir;
    static inline std::vector<pid_t> _pids;
    static inline pid_t _demo = -1;
    static inline int _demoOutput = -1;
    static inline Object _app;

    Object frame, label, clear;
};

// The window and its views: roles, names, identifiers, states, extents and the default action.
TEST_F(AccessibilityBus, viewsShowWithRoleNameStatesExtentsAndAction)
{
    EXPECT_EQ(frame.role(), ATSPI_ROLE_FRAME);
    std::optional<AtspiRect> window = frame.extents();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->width, 360);
    ASSERT_EQ(window->height, 240 + 28); // the title bar is the kit's, inside the X window

    // The label: its text, and where it is drawn (20 points in, its bottom 20 points above the
    // window's bottom edge, 320 by 30).
    EXPECT_EQ(label.role(), ATSPI_ROLE_LABEL);
    EXPECT_EQ(label.name(), "Type here");
    EXPECT_EQ(label.text(), "Type here");
    EXPECT_TRUE(label.has(ATSPI_STATE_SHOWING));
    std::optional<AtspiRect> labelRect = label.extents();
    ASSERT_TRUE(labelRect);
    EXPECT_EQ(labelRect->x, window->x + 20);
    EXPECT_EQ(labelRect->y, window->y + window->height - 50);
    EXPECT_EQ(labelRect->width, 320);
    EXPECT_EQ(labelRect->height, 30);

    // The button: disabled while nothing is typed; its one action presses it.
    EXPECT_EQ(clear.identifier(), "Clear Button");
    EXPECT_FALSE(clear.has(ATSPI_STATE_ENABLED));
    EXPECT_TRUE(clear.has(ATSPI_STATE_SHOWING));
    EXPECT_EQ(clear.actions(), (std::vector<std::string>{"press"}));
    std::optional<AtspiRect> clearRect = clear.extents();
    ASSERT_TRUE(clearRect);
    EXPECT_EQ(clearRect->x, window->x + 20);
    EXPECT_EQ(clearRect->y, window->y + window->height - 92);
    EXPECT_EQ(clearRect->width, 100);
    EXPECT_EQ(clearRect->height, 32);

    // The title bar's close button sits in the bar at the window's right end.
    Object close =
        element([](const Object& o) { return o.role() == ATSPI_ROLE_PUSH_BUTTON && o.name() == "Close"; });
    ASSERT_TRUE(close);
    std::optional<AtspiRect> closeRect = close.extents();
    ASSERT_TRUE(closeRect);
    EXPECT_GE(closeRect->y, window->y);
    EXPECT_LE(closeRect->y + closeRect->height, window->y + 28);
    EXPECT_GT(closeRect->x, window->x + window->width / 2);
}

// Typing changes the label and enables the button, and the bus hears of both; pressing the button
// through the bus does what a click does.
TEST_F(AccessibilityBus, changesReachTheBusAndPressClicks)
{
    events().clear();
    type("Hi");
    EXPECT_TRUE(waitFor([&] { return label.text() == "Hi"; })) << label.text().value_or("(no text)");
    EXPECT_TRUE(waitFor([&] { return clear.has(ATSPI_STATE_ENABLED); }))
        << "the button's state did not follow";
    EXPECT_TRUE(waitFor([&] { return label.name() == "Hi"; })) << label.name();
    // A query answers from the views as they are; the events follow at the bridge's next refresh.
    EXPECT_TRUE(waitFor([&] { return sawEvent("object:state-changed:enabled", clear); }, 5s));
    EXPECT_TRUE(waitFor([&] { return sawEvent("object:text-changed:insert", label); }, 5s));

    ASSERT_TRUE(clear.press());
    EXPECT_TRUE(waitFor([&] { return label.text() == "Type here"; })) << label.text().value_or("(no text)");
    EXPECT_TRUE(waitFor([&] { return !clear.has(ATSPI_STATE_ENABLED); }));
}

// A view that appears is announced and found where it is drawn.
TEST_F(AccessibilityBus, viewsThatAppearAreAdded)
{
    auto isCount = [](const Object& o) { return o.identifier() == "Click Count"; };
    EXPECT_FALSE(frame.find(isCount)) << "a hidden label is not an element";
    std::optional<AtspiRect> window = frame.extents();
    ASSERT_TRUE(window);
    events().clear();
    // A click on the pad (its middle, 90 points below the content's top) shows the count.
    std::string x = std::to_string(window->x + 180), y = std::to_string(window->y + 28 + 90);
    run({"xdotool", "mousemove", x, y, "click", "1"});
    Object count;
    ASSERT_TRUE(waitFor([&] { return bool(count = frame.find(isCount)); })) << "the label never showed up";
    EXPECT_EQ(count.role(), ATSPI_ROLE_LABEL);
    EXPECT_EQ(count.name(), "Clicks: 1");
    Object parent(atspi_accessible_get_parent(count.get(), nullptr));
    EXPECT_TRUE(waitFor([&] { return sawEvent("object:children-changed:add", parent); }, 5s));
    std::optional<AtspiRect> rect = count.extents();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, window->x + 140);
    EXPECT_EQ(rect->y, window->y + window->height - 86);
}

// A pop-up button's menu opens in a window of its own, whose items are menu items on the bus; pressing
// one chooses it.
TEST_F(AccessibilityBus, popUpMenusOpenAndChooseThroughTheBus)
{
    Object region = element([](const Object& o) { return o.identifier() == "Region"; });
    ASSERT_TRUE(region);
    EXPECT_EQ(region.role(), ATSPI_ROLE_COMBO_BOX);
    EXPECT_EQ(region.name(), "Europe");
    ASSERT_TRUE(region.press());

    Object item;
    ASSERT_TRUE(waitFor([&] {
        for (const Object& window : _app.children())
            if (window.role() == ATSPI_ROLE_WINDOW)
                item = window.find([](const Object& o) {
                    return o.role() == ATSPI_ROLE_MENU_ITEM && o.name() == "Americas";
                });
        return bool(item);
    })) << "the menu never showed its items";
    Object menu(atspi_accessible_get_parent(item.get(), nullptr));
    EXPECT_EQ(menu.role(), ATSPI_ROLE_MENU);
    std::optional<AtspiRect> rect = item.extents();
    ASSERT_TRUE(rect);
    EXPECT_GT(rect->width, 0);
    ASSERT_TRUE(item.press());
    EXPECT_TRUE(waitFor([&] { return region.name() == "Americas"; })) << region.name();
}

} // namespace
