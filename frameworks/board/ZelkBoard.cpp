#include "frameworks/board/ZelkBoard.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>

namespace board {

namespace {

constexpr kit::CGFloat kToolbarWidth = 172;
constexpr kit::CGFloat kToolbarHeight = 40;
constexpr kit::CGFloat kToolbarMargin = 16;
// The band at the top of a shared display where the sharing bar hangs: the annotation sheet leaves it
// free, so that the bar's buttons stay in reach while the user draws.
constexpr kit::CGFloat kSharingBarBand = 40;

void postSessionEnded()
{
    LOG_INFO("Drawing session ended by the user");
    foundation::NotificationCenter::defaultCenter().post(zelkBoardSessionEndNotificationKey);
}

// A dark rounded plate behind the toolbar's buttons.
class ToolbarView final : public kit::View {
public:
    using kit::View::View;
    void draw(const kit::Rect&) override
    {
        kit::Color(0.13, 0.13, 0.15, 0.9).setFill();
        kit::BezierPath::roundedRect(bounds(), 8, 8).fill();
    }
};

// The white page of the whiteboard; the annotation sheet paints nothing but its strokes.
class PageView final : public kit::View {
public:
    using kit::View::View;
    void draw(const kit::Rect&) override
    {
        kit::Color::white().setFill();
        kit::BezierPath::rect(bounds()).fill();
    }
};

std::string titleOf(WindowType type)
{
    return type == WindowType::whiteboard
               ? foundation::localized("Whiteboard",
                                       "Name of the tool which the users are able to draw on a blank canvas")
               : foundation::localized("Annotation",
                                       "Title of the sheet the user draws on over a shared screen");
}

kit::Rect whiteboardFrame(const kit::Screen& screen)
{
    // Two thirds of the usable display, in its middle.
    const kit::Rect visible = screen.visibleFrame();
    const kit::Size size{visible.size.width * 2 / 3, visible.size.height * 2 / 3};
    return {{visible.midX() - size.width / 2, visible.midY() - size.height / 2}, size};
}

} // namespace

// The canvas.

DrawingView::DrawingView(WindowType type)
    : _type(type)
{
    setAccessibilityRole(kit::AccessibilityRole::image);
    setAccessibilityLabel(
        foundation::localized("Drawing canvas", "The area the user draws on with the mouse"));
}

void DrawingView::clear()
{
    _strokes.clear();
    _drawing = false;
    setNeedsDisplay(true);
}

void DrawingView::add(const kit::Event& event)
{
    _strokes.back().push_back(convertPointFrom(event.locationInWindow(), nullptr));
    setNeedsDisplay(true);
}

void DrawingView::mouseDown(const kit::Event& event)
{
    _strokes.emplace_back();
    _drawing = true;
    add(event);
}

void DrawingView::mouseDragged(const kit::Event& event)
{
    if (_drawing)
        add(event);
}

void DrawingView::mouseUp(const kit::Event& event)
{
    if (!_drawing)
        return;
    add(event);
    _drawing = false;
}

void DrawingView::draw(const kit::Rect&)
{
    (_type == WindowType::whiteboard ? kit::Color::fromBytes(32, 64, 160) : kit::Color::systemRed())
        .setStroke();
    for (const Stroke& stroke : _strokes) {
        kit::BezierPath path;
        path.setLineWidth(kPenWidth);
        path.setLineCapStyle(kit::LineCapStyle::round);
        path.setLineJoinStyle(kit::LineJoinStyle::round);
        path.move(stroke.front());
        // A press without a drag still leaves a dot.
        path.line(stroke.size() == 1 ? kit::Point{stroke.front().x + 0.5, stroke.front().y} : stroke[1]);
        for (std::size_t i = 2; i < stroke.size(); ++i)
            path.line(stroke[i]);
        path.stroke();
    }
}

// The window.

DrawingWindow::DrawingWindow(WindowType type, const std::shared_ptr<kit::Screen>& screen)
    : kit::Panel(kit::Rect{{0, 0}, screen->frame().size},
                 type == WindowType::whiteboard
                     ? kit::WindowStyleMask::titled | kit::WindowStyleMask::closable |
                           kit::WindowStyleMask::resizable
                     : kit::WindowStyleMask::borderless,
                 kit::BackingStoreType::buffered, true, screen)
    , _type(type)
{
    setTitle(titleOf(type));
    setReleasedWhenClosed(false);
    setHidesOnDeactivate(false);
    auto content =
        type == WindowType::whiteboard ? std::make_shared<PageView>() : std::make_shared<kit::View>();
    content->setAccessibilityRole(kit::AccessibilityRole::group);
    content->setAccessibilityLabel(titleOf(type));
    if (type == WindowType::whiteboard) {
        setBackgroundColor(kit::Color::white());
        setFrame(whiteboardFrame(*screen), false);
    } else {
        // A clear sheet over the display but for the sharing bar's band, above everything. It is
        // captured with the display, so that the others see the strokes over what is shared, and keeps
        // its whole shape everywhere, so that the pen draws anywhere on it; without a compositor it
        // draws over a still of the display.
        setOpaque(false);
        setShowsDesktopStillWithoutCompositor(true);
        setBackgroundColor(kit::Color::clear());
        setHasShadow(false);
        setLevel(kit::WindowLevel::popUpMenu);
        kit::Rect below = screen->frame();
        below.size.height = std::max<kit::CGFloat>(0, below.size.height - kSharingBarBand);
        setFrame(below, false);
    }
    setContentView(content);

    _drawingView = std::make_shared<DrawingView>(type);
    _drawingView->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(_drawingView);

    auto toolbar = std::make_shared<ToolbarView>(kit::Rect{{0, 0}, {kToolbarWidth, kToolbarHeight}});
    toolbar->setAccessibilityRole(kit::AccessibilityRole::group);
    toolbar->setAccessibilityLabel(foundation::localized("Drawing tools", "The toolbar of a drawing window"));
    toolbar->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(toolbar);
    std::weak_ptr<DrawingView> weakCanvas = _drawingView;
    _clearButton = kit::Button::withTitle(
        foundation::localized("Clear", "Wipes every stroke off the drawing"), [weakCanvas](kit::Control&) {
            if (auto canvas = weakCanvas.lock())
                canvas->clear();
        });
    _endButton = kit::Button::withTitle(foundation::localized("End", "Ends the drawing session"),
                                        [](kit::Control&) { postSessionEnded(); });
    _clearButton->setFrame({{8, 6}, {74, 28}});
    _endButton->setFrame({{90, 6}, {74, 28}});
    toolbar->addSubview(_clearButton);
    toolbar->addSubview(_endButton);

    kit::LayoutConstraint::activate({
        _drawingView->topAnchor().constraint(content->topAnchor()),
        _drawingView->bottomAnchor().constraint(content->bottomAnchor()),
        _drawingView->leadingAnchor().constraint(content->leadingAnchor()),
        _drawingView->trailingAnchor().constraint(content->trailingAnchor()),
        toolbar->widthAnchor().constraint(kToolbarWidth),
        toolbar->heightAnchor().constraint(kToolbarHeight),
        toolbar->centerXAnchor().constraint(content->centerXAnchor()),
        toolbar->topAnchor().constraint(content->topAnchor(), kToolbarMargin),
    });
}

// The controller.

std::shared_ptr<DrawingWindowController>
DrawingWindowController::create(WindowType type, const std::shared_ptr<kit::Screen>& screen)
{
    auto window = std::make_shared<DrawingWindow>(type, screen);
    std::shared_ptr<DrawingWindowController> controller(new DrawingWindowController(type, window));
    if (type == WindowType::whiteboard) {
        // Closing the whiteboard by its title bar ends the session.
        controller->_closeObserver = foundation::NotificationCenter::defaultCenter().addObserver(
            std::string(kit::Window::willCloseNotification), window,
            [](const foundation::Notification&) { postSessionEnded(); });
    }
    return controller;
}

DrawingWindowController::DrawingWindowController(WindowType type, std::shared_ptr<DrawingWindow> window)
    : kit::WindowController(std::move(window))
    , _type(type)
{
    setShouldCascadeWindows(false);
}

DrawingWindowController::~DrawingWindowController() = default;

std::shared_ptr<DrawingWindow> DrawingWindowController::drawingWindow()
{
    return std::static_pointer_cast<DrawingWindow>(window());
}

// The window-sharing notice.

WindowSharingNotice::WindowSharingNotice()
    : kit::Panel(kit::Rect{{0, 0}, {420, 44}}, kit::WindowStyleMask::borderless |
                                                   kit::WindowStyleMask::nonactivatingPanel |
                                                   kit::WindowStyleMask::utilityWindow)
{
    setTitle("Corvana window sharing notice");
    setLevel(kit::WindowLevel::status);
    setOpaque(false);
    setHasShadow(false);
    setBackgroundColor(kit::Color::clear());
    setIgnoresMouseEvents(true);
    setSharingType(kit::WindowSharingType::none);
    setShapeAlphaWithoutCompositor(0.5);
    auto plate = std::make_shared<ToolbarView>(kit::Rect{{0, 0}, {420, 44}});
    plate->setAccessibilityRole(kit::AccessibilityRole::group);
    auto label = kit::TextField::labelWithString(
        foundation::localized("You are sharing a window: others see only that window",
                              "Notice shown when a single window is shared"));
    label->setTextColor(kit::Color::white());
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    plate->addSubview(label);
    setContentView(plate);
    kit::LayoutConstraint::activate({label->centerXAnchor().constraint(plate->centerXAnchor()),
                                     label->centerYAnchor().constraint(plate->centerYAnchor())});
}

// The entry.

ZelkBoard::ZelkBoard()
    : _notice(std::make_shared<std::shared_ptr<WindowSharingNotice>>())
{
}

ZelkBoard::~ZelkBoard()
{
    if (auto notice = std::exchange(*_notice, nullptr))
        notice->orderOut();
}

std::shared_ptr<DrawingWindowController>
ZelkBoard::createDrawingWindowController(WindowType windowType,
                                         const std::shared_ptr<kit::Screen>& drawScreen)
{
    if (!drawScreen) {
        LOG_WARNING("A drawing window needs a display to draw on; none is made");
        return nullptr;
    }
    return DrawingWindowController::create(windowType, drawScreen);
}

void ZelkBoard::showWindowSharingNotification()
{
    auto& notice = *_notice;
    if (!notice)
        notice = std::make_shared<WindowSharingNotice>();
    if (auto screen = kit::Screen::main()) {
        const kit::Rect visible = screen->visibleFrame();
        notice->setFrameOrigin({visible.midX() - notice->frame().size.width / 2,
                                visible.maxY() - notice->frame().size.height - 48});
    }
    notice->orderFrontRegardless();
    // Only the latest showing hides it.
    const auto showing = ++_noticeShowings;
    foundation::DispatchQueue::main().asyncAfter(WindowSharingNotice::kShowDuration,
                                                 [weakSlot = std::weak_ptr(_notice), this, showing] {
                                                     auto slot = weakSlot.lock();
                                                     if (!slot || !*slot || showing != _noticeShowings)
                                                         return;
                                                     (*slot)->orderOut();
                                                     *slot = nullptr;
                                                 });
}

} // namespace board
