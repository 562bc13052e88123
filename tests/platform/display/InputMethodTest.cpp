// A real input method's composition reaching a text field in one of this process's windows. The
// keys travel through the tests' virtual X server (xdotool types them, as a user would), GTK's
// built-in input method composes them, and the test reads what the field and its editor hold.
// Skipped where Xvfb, dbus-daemon or xdotool is absent.
//
// The built-in method's Unicode entry: Ctrl+Shift+U starts a composition that shows "u" and the hex
// digits typed after it; space or Return ends it with the character, Escape takes it back. Releasing
// Ctrl and Shift while they were held through the digits ends it too.

#include "platform/display/Display.h"
#include "platform/display/X11Desktop.h"
#include "platform/foundation/Text.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <glib.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using display::testing::turnUntil;

// GTK picks its input method once, when the first window asks for one; the built-in one needs no
// daemon and is the same everywhere. Set before main, so before GTK starts whichever test runs first.
[[maybe_unused]] const bool builtInInputMethod = (setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1), true);

// Runs xdotool against the process's X server; false when it failed.
bool xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<gchar*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    gint status = 0;
    gboolean ran = g_spawn_sync(
        nullptr, argv.data(), nullptr,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
        nullptr, nullptr, nullptr, &status, nullptr);
    return ran && g_spawn_check_wait_status(status, nullptr);
}

// Typed key by key: "type" would send characters, and a composition wants keys.
bool keys(std::initializer_list<const char*> names)
{
    std::vector<std::string> arguments{"key", "--delay", "10"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    return xdotool(arguments);
}

// A dead key on a key code the server's keymap leaves empty, for as long as it lives. The virtual
// server's keymap has none; xdotool would map one only for the moment of its key press, and GTK reads
// the keymap after that moment.
class DeadKey {
public:
    explicit DeadKey(KeySym symbol)
    {
        _x = XOpenDisplay(nullptr);
        if (!_x)
            return;
        int low = 0, high = 0, perCode = 0;
        XDisplayKeycodes(_x, &low, &high);
        KeySym* map = XGetKeyboardMapping(_x, static_cast<KeyCode>(low), high - low + 1, &perCode);
        for (int code = high; code >= low && !_code; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - low) * perCode + i] == NoSymbol;
            if (empty)
                _code = code;
        }
        XFree(map);
        if (_code) {
            KeySym symbols[] = {symbol, symbol}; // with Shift or without
            XChangeKeyboardMapping(_x, _code, 2, symbols, 1);
            XSync(_x, False);
        }
    }
    ~DeadKey()
    {
        if (_code) {
            KeySym nothing[] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(_x, _code, 2, nothing, 1);
        }
        if (_x)
            XCloseDisplay(_x);
    }
    DeadKey(const DeadKey&) = delete;
    DeadKey& operator=(const DeadKey&) = delete;

    bool mapped() const { return _code != 0; }

private:
    ::Display* _x = nullptr;
    int _code = 0;
};

class DisplayInputMethod : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::haveProgram("xdotool"))
            GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh installs it)";
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        // Other tests of the process may have pointed DISPLAY elsewhere since.
        setenv("DISPLAY", gdk_display_get_name(gdk_display_get_default()), 1);
        auto desktop = display::X11Desktop::open();
        ASSERT_NE(desktop, nullptr);

        window = kit::Window::make({150, 250, 320, 80}, kit::WindowStyleMask::titled);
        window->setTitle("Composition test");
        field = std::make_shared<kit::TextField>(kit::Rect{20, 20, 280, 24});
        field->setEditable(true);
        window->contentView()->addSubview(field);
        window->makeKeyAndOrderFront();
        std::uint32_t windowID = 0;
        ASSERT_TRUE(turnUntil([&] {
            for (const auto& info : desktop->windows())
                if (info.title == "Composition test")
                    windowID = info.windowID;
            return windowID != 0;
        })) << "the window never appeared";
        // There is no window manager to hand out the focus; the window takes it from an X client.
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(windowID)}));
        ASSERT_TRUE(window->makeFirstResponder(field.get()));
        ASSERT_NE(field->currentEditor(), nullptr);
    }

    void TearDown() override
    {
        if (window)
            window->orderOut();
        turnUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    // A second editable field, above the first.
    std::shared_ptr<kit::TextField> addField()
    {
        auto other = std::make_shared<kit::TextField>(kit::Rect{20, 50, 280, 24});
        other->setEditable(true);
        window->contentView()->addSubview(other);
        return other;
    }

    kit::TextView& editor() const { return *field->currentEditor(); }

    // Turns the run loop until the editor holds `text`, the part of it in `marked` (UTF-16 units)
    // being the composition, or nothing marked when `marked` is absent.
    bool editorHolds(const std::string& text, std::optional<foundation::TextRange> marked = std::nullopt)
    {
        return turnUntil([&] {
            if (!field->currentEditor() || editor().string() != text ||
                editor().hasMarkedText() != marked.has_value())
                return false;
            return !marked || editor().markedRange() == *marked;
        });
    }

    // What the field holds with the composition taken out: the text that was really typed.
    std::string typedText() const
    {
        std::string text = field->stringValue();
        if (editor().hasMarkedText())
            if (auto bytes = foundation::Text::byteRange(text, editor().markedRange()))
                text.erase(bytes->offset, bytes->length);
        return text;
    }

    std::string describe() const
    {
        std::string text = field->currentEditor() ? editor().string() : "(no editor)";
        if (field->currentEditor() && editor().hasMarkedText())
            text += " marked at " + std::to_string(editor().markedRange().location) + "+" +
                    std::to_string(editor().markedRange().length);
        return text;
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::TextField> field;
};

TEST_F(DisplayInputMethod, aCompositionIsMarkedTextUntilItCommitsItsCharacter)
{
    ASSERT_TRUE(keys({"c", "a", "f"}));
    ASSERT_TRUE(editorHolds("caf")) << describe();

    struct Case {
        std::vector<const char*> digits;
        const char* endKey;
        std::string character;
        std::size_t units; // the character's length in UTF-16
    };
    const Case cases[] = {
        {{"e", "9"}, "space", "é", 1},
        {{"4", "e", "2", "d"}, "Return", "中", 1}, // Return ends the composition, not the editing
        {{"1", "f", "6", "0", "0"}, "space", "😀", 2},
    };
    std::string typed = "caf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        std::size_t start = foundation::Text::utf16Length(typed);
        ASSERT_TRUE(keys({"ctrl+shift+u"}));
        std::string preedit = "u";
        for (const char* digit : c.digits) {
            ASSERT_TRUE(keys({digit}));
            preedit += digit;
            // Each digit grows the composition in place; none reaches the field as typing.
            ASSERT_TRUE(editorHolds(typed + preedit, foundation::TextRange{start, preedit.size()}))
                << describe();
            EXPECT_EQ(typedText(), typed);
            EXPECT_EQ(editor().selectedRange(), (foundation::TextRange{start + preedit.size(), 0}));
        }
        ASSERT_TRUE(keys({c.endKey}));
        typed += c.character;
        ASSERT_TRUE(editorHolds(typed)) << describe();
        EXPECT_EQ(field->stringValue(), typed);
        EXPECT_EQ(editor().selectedRange(), (foundation::TextRange{start + c.units, 0}));
    }
    // Typing goes on after the last composition.
    ASSERT_TRUE(keys({"s"}));
    EXPECT_TRUE(editorHolds(typed + "s")) << describe();
    EXPECT_EQ(field->stringValue(), "café中😀s");
}

TEST_F(DisplayInputMethod, escapeTakesTheCompositionBackAndTypesNothing)
{
    ASSERT_TRUE(keys({"x"}));
    ASSERT_TRUE(keys({"ctrl+shift+u", "4", "1"}));
    ASSERT_TRUE(editorHolds("xu41", foundation::TextRange{1, 3})) << describe();
    ASSERT_TRUE(keys({"Escape"}));
    ASSERT_TRUE(editorHolds("x")) << describe();
    EXPECT_EQ(field->stringValue(), "x");
    // The field is still being edited, and typing goes on as before.
    ASSERT_NE(field->currentEditor(), nullptr);
    ASSERT_TRUE(keys({"y"}));
    EXPECT_TRUE(editorHolds("xy")) << describe();
}

TEST_F(DisplayInputMethod, releasingTheHeldModifiersCommitsTheComposition)
{
    ASSERT_TRUE(keys({"a"}));
    // Ctrl and Shift stay down through the digits (shifted, the digit keys still count as digits).
    ASSERT_TRUE(xdotool({"keydown", "ctrl+shift"}));
    ASSERT_TRUE(keys({"u", "e", "9"}));
    // The method shows the digits as it reads them: "E" with Shift down.
    ASSERT_TRUE(editorHolds("auE9", foundation::TextRange{1, 3})) << describe();
    ASSERT_TRUE(xdotool({"keyup", "ctrl+shift"}));
    ASSERT_TRUE(editorHolds("aé")) << describe();
    EXPECT_EQ(field->stringValue(), "aé");
}

TEST_F(DisplayInputMethod, aClickDuringACompositionEndsItWhereverItLands)
{
    auto other = addField();
    ASSERT_TRUE(keys({"a"}));
    ASSERT_TRUE(keys({"ctrl+shift+u", "e", "9"}));
    ASSERT_TRUE(editorHolds("aue9", foundation::TextRange{1, 3})) << describe();

    kit::Point centre = window->convertPointToScreen(other->convertPointTo({140, 12}, nullptr));
    int screenHeight = int(kit::Screen::screens().front()->frame().size.height); // X counts from the top
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(int(centre.x)),
                         std::to_string(screenHeight - int(centre.y)), "click", "1"}));
    ASSERT_TRUE(turnUntil([&] { return other->currentEditor() != nullptr; }))
        << "the click missed the other field";
    ASSERT_TRUE(keys({"4", "x"}));
    EXPECT_TRUE(turnUntil([&] { return other->currentEditor()->string() == "4x"; }))
        << other->currentEditor()->string();
    EXPECT_FALSE(other->currentEditor()->hasMarkedText());
    EXPECT_EQ(field->stringValue(), "a");
}

// The app moves the editing to another field while a composition runs: the composition stays behind,
// and the next keys type into the other field afresh.
TEST_F(DisplayInputMethod, aCompositionDoesNotFollowTheEditingElsewhere)
{
    auto other = addField();
    ASSERT_TRUE(keys({"a", "ctrl+shift+u", "e", "9"}));
    ASSERT_TRUE(editorHolds("aue9", foundation::TextRange{1, 3})) << describe();
    ASSERT_TRUE(window->makeFirstResponder(other.get()));
    ASSERT_TRUE(keys({"4", "x"}));
    EXPECT_TRUE(turnUntil([&] { return other->stringValue() == "4x"; })) << other->stringValue();
    ASSERT_NE(other->currentEditor(), nullptr);
    EXPECT_FALSE(other->currentEditor()->hasMarkedText());
}

// The method's compose table: a dead key shows its accent as the composition until the letter it
// goes on arrives.
TEST_F(DisplayInputMethod, aDeadKeyComposesWithTheNextLetter)
{
    DeadKey acute(XK_dead_acute);
    ASSERT_TRUE(acute.mapped()) << "no free key code for a dead key";
    ASSERT_TRUE(keys({"a", "dead_acute"}));
    ASSERT_TRUE(editorHolds("a´", foundation::TextRange{1, 1})) << describe();
    ASSERT_TRUE(keys({"e", "s"}));
    EXPECT_TRUE(editorHolds("aés")) << describe();
}

} // namespace
