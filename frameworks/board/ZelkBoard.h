#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/Panel.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/WindowController.h"

#include <memory>
#include <vector>

namespace foundation {
class NotificationObserver;
}
namespace kit {
class Button;
class Screen;
} // namespace kit

namespace board {

// What a drawing window is for: a blank canvas of its own that is shared as the content, or a
// transparent sheet over the display being shared.
enum class WindowType { whiteboard, annotation };

// Posted on the default notification centre, about no object, when the user ends a whiteboard or
// annotation session (the toolbar's End, or closing the whiteboard window).
inline constexpr const char* zelkBoardSessionEndNotificationKey = "ZelkBoardSessionEndNotification";

// The canvas: each press, drag and release of the mouse draws one pen stroke through the points the
// pointer passed, in view coordinates.
class DrawingView final : public kit::View {
public:
    using Stroke = std::vector<kit::Point>;
    static constexpr kit::CGFloat kPenWidth = 4;

    explicit DrawingView(WindowType type);

    const std::vector<Stroke>& strokes() const { return _strokes; }
    bool isDrawing() const { return _drawing; }
    void clear();

    bool acceptsFirstMouse(const kit::Event*) override { return true; }
    void mouseDown(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void draw(const kit::Rect& dirtyRect) override;

private:
    void add(const kit::Event& event);

    WindowType _type;
    std::vector<Stroke> _strokes;
    bool _drawing = false;
};

// The window a session draws in. The whiteboard is a titled white window; the annotation sheet is a
// borderless, transparent panel exactly over its display, above every other window and left out of
// screen pictures. Both carry a small toolbar at the top: Clear wipes the strokes, End ends the
// session.
class DrawingWindow final : public kit::Panel {
public:
    DrawingWindow(WindowType type, const std::shared_ptr<kit::Screen>& screen);

    WindowType type() const { return _type; }
    const std::shared_ptr<DrawingView>& drawingView() const { return _drawingView; }
    const std::shared_ptr<kit::Button>& clearButton() const { return _clearButton; }
    const std::shared_ptr<kit::Button>& endButton() const { return _endButton; }

    bool canBecomeKeyWindow() const override { return true; }
    bool canBecomeMainWindow() const override { return _type == WindowType::whiteboard; }

private:
    WindowType _type;
    std::shared_ptr<DrawingView> _drawingView;
    std::shared_ptr<kit::Button> _clearButton;
    std::shared_ptr<kit::Button> _endButton;
};

// Owns one drawing window. Closing the whiteboard window ends the session as End does; ordering it
// out does not.
class DrawingWindowController final : public kit::WindowController {
public:
    static std::shared_ptr<DrawingWindowController> create(WindowType type,
                                                           const std::shared_ptr<kit::Screen>& screen);
    ~DrawingWindowController() override;

    WindowType type() const { return _type; }
    std::shared_ptr<DrawingWindow> drawingWindow();

private:
    DrawingWindowController(WindowType type, std::shared_ptr<DrawingWindow> window);

    WindowType _type;
    std::shared_ptr<foundation::NotificationObserver> _closeObserver;
};

// The short notice that a single window, not the whole display, is being shared: a small panel at the
// top of the main display, left out of screen pictures, gone after a few seconds.
class WindowSharingNotice final : public kit::Panel {
public:
    static constexpr double kShowDuration = 5;
    WindowSharingNotice();
    bool canBecomeKeyWindow() const override { return false; }
};

// The entry to the drawing windows; one per in-meeting root. Main thread only.
class ZelkBoard final {
public:
    ZelkBoard();
    ~ZelkBoard();
    ZelkBoard(const ZelkBoard&) = delete;
    ZelkBoard& operator=(const ZelkBoard&) = delete;

    // A controller whose window draws on `drawScreen`; none without a screen. The window is made but
    // not shown.
    std::shared_ptr<DrawingWindowController>
    createDrawingWindowController(WindowType windowType, const std::shared_ptr<kit::Screen>& drawScreen);
    // Shows the notice; shown again it starts its time anew.
    void showWindowSharingNotification();
    // The notice while it shows.
    const std::shared_ptr<WindowSharingNotice>& windowSharingNotice() const { return *_notice; }

private:
    // Shared with the hiding timer, which holds it weakly.
    std::shared_ptr<std::shared_ptr<WindowSharingNotice>> _notice;
    unsigned _noticeShowings = 0;
};

} // namespace board
