#pragma once

#include "platform/kit/Forward.h"

#include <memory>

namespace kit {

// Where a view or window goes relative to another.
enum class WindowOrderingMode { below = -1, out = 0, above = 1 };

// A window's style, with the platform's raw bits (a share overlay is 0x90: borderless, utility and
// non-activating).
struct WindowStyleMask {
    static constexpr unsigned borderless = 0;
    static constexpr unsigned titled = 1 << 0;
    static constexpr unsigned closable = 1 << 1;
    static constexpr unsigned miniaturizable = 1 << 2;
    static constexpr unsigned resizable = 1 << 3;
    static constexpr unsigned utilityWindow = 1 << 4;
    static constexpr unsigned docModalWindow = 1 << 6;
    // A panel that can become key without activating the application.
    static constexpr unsigned nonactivatingPanel = 1 << 7;
    static constexpr unsigned unifiedTitleAndToolbar = 1 << 12;
    static constexpr unsigned hudWindow = 1 << 13;
    // Set while the window is in full screen.
    static constexpr unsigned fullScreen = 1 << 14;
    // The content view reaches under the title bar.
    static constexpr unsigned fullSizeContentView = 1 << 15;
};

// Stacking levels: a window shows above every window of a lower level. Raw numbers are allowed (the
// tooltip windows use 101, the pop-up menu level).
struct WindowLevel {
    static constexpr int normal = 0;
    static constexpr int floating = 3;
    static constexpr int submenu = 3;
    static constexpr int tornOffMenu = 3;
    static constexpr int modalPanel = 8;
    static constexpr int mainMenu = 24;
    static constexpr int status = 25;
    static constexpr int popUpMenu = 101;
    static constexpr int screenSaver = 1000;
};

// How a window takes part in desktop spaces and full screen; raw bits are the platform's.
struct WindowCollectionBehavior {
    static constexpr unsigned defaultBehavior = 0;
    static constexpr unsigned canJoinAllSpaces = 1 << 0;
    static constexpr unsigned moveToActiveSpace = 1 << 1;
    static constexpr unsigned managed = 1 << 2;
    static constexpr unsigned transient = 1 << 3;
    static constexpr unsigned stationary = 1 << 4;
    static constexpr unsigned participatesInCycle = 1 << 5;
    static constexpr unsigned ignoresCycle = 1 << 6;
    static constexpr unsigned fullScreenPrimary = 1 << 7;
    static constexpr unsigned fullScreenAuxiliary = 1 << 8;
    static constexpr unsigned fullScreenNone = 1 << 9;
};

// Whether the window's pixels may be captured: `none` leaves it out of every screen picture.
enum class WindowSharingType { none = 0, readOnly = 1, readWrite = 2 };

enum class BackingStoreType { retained = 0, nonretained = 1, buffered = 2 };

enum class WindowTitleVisibility { visible = 0, hidden = 1 };

enum class WindowButton { closeButton = 0, miniaturizeButton = 1, zoomButton = 2 };

// Bits of a window's or the application's occlusion state: `visible` while some part shows.
struct OcclusionState {
    static constexpr unsigned visible = 1 << 1;
};

// How a sheet or a modal session ended; raw values are the platform's.
using ModalResponse = long;
inline constexpr ModalResponse kModalResponseOK = 1;
inline constexpr ModalResponse kModalResponseCancel = 0;
inline constexpr ModalResponse kModalResponseStop = -1000;
inline constexpr ModalResponse kModalResponseAbort = -1001;
inline constexpr ModalResponse kAlertFirstButtonReturn = 1000;
inline constexpr ModalResponse kAlertSecondButtonReturn = 1001;
inline constexpr ModalResponse kAlertThirdButtonReturn = 1002;

// A window's delegate: asked whether to close, and told of the window's changes. Every notification
// also goes to the default notification centre under the platform's name (see `Window`). The window
// holds its delegate weakly.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    virtual bool windowShouldClose(Window& /*window*/) { return true; }
    virtual void windowWillClose(Window& /*window*/) {}
    virtual void windowDidResize(Window& /*window*/) {}
    virtual void windowDidMove(Window& /*window*/) {}
    virtual void windowDidBecomeKey(Window& /*window*/) {}
    virtual void windowDidResignKey(Window& /*window*/) {}
    virtual void windowDidBecomeMain(Window& /*window*/) {}
    virtual void windowDidResignMain(Window& /*window*/) {}
    virtual void windowWillEnterFullScreen(Window& /*window*/) {}
    virtual void windowDidEnterFullScreen(Window& /*window*/) {}
    virtual void windowWillExitFullScreen(Window& /*window*/) {}
    virtual void windowDidExitFullScreen(Window& /*window*/) {}
    virtual void windowDidMiniaturize(Window& /*window*/) {}
    virtual void windowDidDeminiaturize(Window& /*window*/) {}
    virtual void windowDidChangeScreen(Window& /*window*/) {}
    virtual void windowDidChangeOcclusionState(Window& /*window*/) {}
};

// Something shown in the title bar, at its left or right end: the title-bar accessory view controller
// implements it.
enum class TitlebarAccessoryPosition { left, right, bottom };
class TitlebarAccessory {
public:
    virtual ~TitlebarAccessory() = default;
    virtual std::shared_ptr<View> accessoryView() = 0;
    virtual TitlebarAccessoryPosition layoutAttribute() const = 0;
};

} // namespace kit
