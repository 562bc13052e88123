// The display layer on a real X server: the demo program runs under Xvfb, an X client that is not ours
// takes its picture, and xdotool clicks and types into it. Skipped where Xvfb or the X tools are absent.

#include "platform/display/X11Desktop.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool haveProgram(const char* name)
{
    gchar* path = g_find_program_in_path(name);
    g_free(path);
    return path != nullptr;
}

// Starts a program with arguments (no shell) and extra environment; returns its pid.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
            int stdoutFd = -1)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (stdoutFd >= 0)
            dup2(stdoutFd, STDOUT_FILENO);
        for (const auto& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Runs a program to its end with DISPLAY set; its standard output, or nothing when it failed.
std::optional<std::string> run(const std::string& display, std::vector<std::string> argv)
{
    std::vector<gchar*> args;
    for (auto& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    gchar** env = g_environ_setenv(g_get_environ(), "DISPLAY", display.c_str(), TRUE);
    gchar* out = nullptr;
    gint status = 0;
    gboolean ok =
        g_spawn_sync(nullptr, args.data(), env, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                     nullptr, nullptr, &out, nullptr, &status, nullptr);
    g_strfreev(env);
    std::string text = out ? out : "";
    g_free(out);
    if (!ok || !g_spawn_check_wait_status(status, nullptr))
        return std::nullopt;
    return text;
}

template <typename Predicate> bool waitFor(Predicate predicate, std::chrono::milliseconds limit = 30s)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return predicate();
}

// A screen picture in X's dump format, read for its colours.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB

    static std::optional<Picture> read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (data.size() < 100)
            return std::nullopt;
        auto field = [&](int index) {
            const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + index * 4;
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        };
        std::uint32_t headerSize = field(0), byteOrder = field(7), bitsPerPixel = field(11),
                      bytesPerLine = field(12), colours = field(19);
        Picture picture;
        picture.width = int(field(4));
        picture.height = int(field(5));
        std::size_t bytesPerPixel = bitsPerPixel / 8;
        std::size_t offset = headerSize + colours * 12;
        if (bytesPerPixel < 3 || data.size() < offset + std::size_t(picture.height) * bytesPerLine)
            return std::nullopt;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + offset +
                                y * bytesPerLine + x * bytesPerPixel;
                std::uint32_t value = 0;
                for (std::size_t i = 0; i < bytesPerPixel; ++i)
                    value |= byteOrder == 0 ? std::uint32_t(p[i]) << (8 * i)
                                            : std::uint32_t(p[i]) << (8 * (bytesPerPixel - 1 - i));
                picture.pixels.push_back(value & 0xffffff);
            }
        return picture;
    }

    // Pixels within a small distance of the colour.
    int count(std::uint32_t colour) const
    {
        int n = 0;
        for (std::uint32_t p : pixels) {
            int dr = int(p >> 16) - int(colour >> 16), dg = int((p >> 8) & 255) - int((colour >> 8) & 255),
                db = int(p & 255) - int(colour & 255);
            n += std::abs(dr) <= 8 && std::abs(dg) <= 8 && std::abs(db) <= 8;
        }
        return n;
    }
};

constexpr std::uint32_t kBluePad = 0x2659d9;   // before the first click
constexpr std::uint32_t kOrangePad = 0xf28c1a; // after it
// The X window is the kit's whole frame: its title bar, drawn by the kit, above the content.
constexpr int kBar = 28;

class DisplayEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xdotool", "xwd"})
            if (!haveProgram(program))
                GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
        _dir = std::filesystem::temp_directory_path() / ("corvana-display-" + std::to_string(getpid()));
        std::filesystem::create_directories(_dir);
        // Xvfb picks a free display number and writes it to the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        _server = spawn(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            GTEST_SKIP() << "Xvfb did not start";
        _display = ":" + number;
    }

    void TearDown() override
    {
        for (pid_t pid : {_app, _server})
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        if (!_dir.empty())
            std::filesystem::remove_all(_dir);
    }

    std::optional<Picture> screenshot()
    {
        std::string path = (_dir / "screen.xwd").string();
        if (!run(_display, {"xwd", "-root", "-silent", "-out", path}))
            return std::nullopt;
        return Picture::read(path);
    }

    // The demo's status: its first line, or its second (the content size).
    std::string status(int line = 0)
    {
        std::ifstream in(_dir / "status");
        std::string text;
        for (int i = 0; i <= line; ++i)
            std::getline(in, text);
        return text;
    }

    // Starts the demo with a temporary home and waits for its window; its X window id.
    std::string startDemo()
    {
        std::string home = (_dir / "home").string();
        std::filesystem::create_directories(home);
        _app = spawn({CORVANA_DISPLAY_DEMO, "--status-file", (_dir / "status").string()},
                     {"DISPLAY=" + _display, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                      "XDG_STATE_HOME=" + home + "/.local/state", "XDG_DATA_HOME=" + home + "/.local/share",
                      "GTK_IM_MODULE=gtk-im-context-simple", "NO_AT_BRIDGE=1"});
        std::string windowId;
        waitFor([&] {
            auto found =
                run(_display, {"xdotool", "search", "--onlyvisible", "--name", "Corvana display demo"});
            if (found && !found->empty())
                windowId = found->substr(0, found->find('\n'));
            return !windowId.empty();
        });
        return windowId;
    }

    std::filesystem::path _dir;
    std::string _display;
    pid_t _server = -1;
    pid_t _app = -1;
};

TEST_F(DisplayEndToEnd, windowIsPaintedAndReactsToClicksAndTyping)
{
    std::string windowId = startDemo();
    ASSERT_FALSE(windowId.empty()) << "the demo's window never appeared";

    // Painted: the pad shows in its first colour (the first frame may follow the map by a moment).
    std::optional<Picture> before;
    ASSERT_TRUE(waitFor([&] { return (before = screenshot()) && before->count(kBluePad) > 10000; }))
        << "the window was not painted";
    EXPECT_EQ(before->count(kOrangePad), 0);

    // A click on the pad (its middle, 90 points below the content's top) changes its colour.
    ASSERT_TRUE(run(_display, {"xdotool", "mousemove", "--window", windowId, "180", std::to_string(90 + kBar),
                               "click", "1"}));
    ASSERT_TRUE(waitFor([&] { return status().rfind("clicks=1 ", 0) == 0; })) << status();
    std::optional<Picture> after;
    ASSERT_TRUE(waitFor([&] { return (after = screenshot()) && after->count(kOrangePad) > 10000; }))
        << "the click did not repaint the pad";
    EXPECT_EQ(after->count(kBluePad), 0);

    // Typing reaches the first responder, shifted keys included; backspace takes the last character off.
    ASSERT_TRUE(run(_display, {"xdotool", "type", "--delay", "30", "Hi there"}));
    ASSERT_TRUE(run(_display, {"xdotool", "key", "BackSpace"}));
    EXPECT_TRUE(waitFor([&] { return status() == "clicks=1 typed=Hi ther"; })) << status();

    // Resized from outside (as by the user): the kit's window and its content follow.
    EXPECT_EQ(status(1), "size=360x240");
    ASSERT_TRUE(run(_display, {"xdotool", "windowsize", windowId, "420", std::to_string(300 + kBar)}));
    EXPECT_TRUE(waitFor([&] { return status(1) == "size=420x300"; })) << status(1);
}

// The X11 extras against the demo's window: listed with its owner, pictured, and driven through XTest.
TEST_F(DisplayEndToEnd, desktopListsPicturesAndDrivesOtherWindows)
{
    std::string windowId = startDemo();
    ASSERT_FALSE(windowId.empty()) << "the demo's window never appeared";
    setenv("DISPLAY", _display.c_str(), 1);
    std::string whyNot;
    auto desktop = display::X11Desktop::open(&whyNot);
    ASSERT_NE(desktop, nullptr) << whyNot;

    std::vector<display::DesktopWindowInfo> windows = desktop->windows();
    auto demo = std::find_if(windows.begin(), windows.end(),
                             [](const auto& info) { return info.title == "Corvana display demo"; });
    ASSERT_NE(demo, windows.end());
    EXPECT_EQ(demo->windowID, std::stoul(windowId));
    EXPECT_EQ(demo->ownerPID, _app);
    EXPECT_FALSE(demo->ownerName.empty());
    EXPECT_EQ(demo->bounds.size, (kit::Size{360, 240 + kBar}));

    // The window's picture shows its pad (first frame may follow the map by a moment).
    std::shared_ptr<kit::BitmapImageRep> picture;
    ASSERT_TRUE(waitFor([&] {
        picture = desktop->windowPicture(demo->windowID);
        if (!picture)
            return false;
        kit::Color centre = picture->colorAt(180, 90 + kBar);
        return std::abs(centre.blueComponent() - 0.85) < 0.03 &&
               std::abs(centre.redComponent() - 0.15) < 0.03;
    })) << "no picture of the painted window";
    EXPECT_EQ(picture->pixelsWide(), 360);
    auto screen = desktop->screenPicture();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pixelsWide(), 800);
    EXPECT_EQ(desktop->windowPicture(0x7fffffff), nullptr); // no such window

    // Injected input reaches the window like the user's.
    ASSERT_TRUE(desktop->hasInputInjection());
    kit::Point padCentre{demo->bounds.origin.x + 180, demo->bounds.maxY() - 90 - kBar};
    ASSERT_TRUE(desktop->moveMouse(padCentre));
    ASSERT_TRUE(desktop->mouseButton(0, true));
    ASSERT_TRUE(desktop->mouseButton(0, false));
    ASSERT_TRUE(desktop->key(kit::KeyCode::k, true));
    ASSERT_TRUE(desktop->key(kit::KeyCode::k, false));
    EXPECT_TRUE(waitFor([&] { return status() == "clicks=1 typed=k"; })) << status();
}

TEST(X11Desktop, saysWhyWithoutAnXServer)
{
    std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    std::string whyNot;
    EXPECT_EQ(display::X11Desktop::open(&whyNot), nullptr);
    EXPECT_FALSE(whyNot.empty());
    setenv("DISPLAY", ":9999", 1); // nothing listens there
    whyNot.clear();
    EXPECT_EQ(display::X11Desktop::open(&whyNot), nullptr);
    EXPECT_NE(whyNot.find(":9999"), std::string::npos) << whyNot;
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
