// The modal tracking loop of pop-up and context menus.
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/menus/MenuOpenState.h"

#include <algorithm>
#include <optional>

namespace kit {

namespace {

// The menu window's content: rows from the top.
class MenuContentView final : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

} // namespace

// One tracking session: the root menu and the submenus open from it, innermost last.
class MenuTracking final {
public:
    static MenuTracking*& current()
    {
        static MenuTracking* session = nullptr;
        return session;
    }

    bool run(Menu& root, Point screenTopLeft, View* anchor);
    void finish(std::shared_ptr<MenuItem> chosen)
    {
        if (_done)
            return;
        _done = true;
        _chosen = std::move(chosen);
        foundation::RunLoop::main().stop();
    }
    bool contains(const Menu& menu) const
    {
        return std::any_of(_stack.begin(), _stack.end(), [&](const auto& m) { return m.get() == &menu; });
    }
    Menu& root() const { return *_stack.front(); }

private:
    void open(Menu& menu, Point screenTopLeft, std::optional<CGFloat> flipLeftTo = std::nullopt);
    static Rect placeOnScreen(Rect frame, std::optional<CGFloat> flipLeftTo);
    void close(Menu& menu, bool notify);
    void closeSubmenusOf(Menu& menu);
    void highlight(Menu& menu, const std::shared_ptr<MenuItem>& item);
    std::optional<Event> handle(const Event& event);
    void handleKey(const Event& event);
    Menu& keyboardMenu() const;
    void enterSubmenu(Menu& menu);
    Menu* menuOfWindow(const Window* window) const;
    const Menu::Open::Row* rowAt(const Menu& menu, Point locationInWindow) const;
    void moveHighlight(Menu& menu, int step);
    void choose(Menu& menu, const std::shared_ptr<MenuItem>& item);

    std::vector<std::shared_ptr<Menu>> _stack;
    std::vector<std::shared_ptr<Menu>> _closedDuring; // opened submenus that still owe menuDidClose
    std::shared_ptr<MenuItem> _chosen;
    std::weak_ptr<View> _anchor;
    bool _hadAnchorWindow = false;
    bool _done = false;
};

// Keeps a menu on the screen it opens on: one that would run past the right edge opens leftwards
// from `flipLeftTo` (a submenu, beside its row) or moves left; one past the bottom moves up.
Rect MenuTracking::placeOnScreen(Rect frame, std::optional<CGFloat> flipLeftTo)
{
    std::shared_ptr<Screen> target;
    const Point topLeft{frame.minX(), frame.maxY()};
    for (const auto& screen : Screen::screens())
        if (screen->frame().contains(topLeft) || screen->frame().contains({topLeft.x, topLeft.y - 1}))
            target = screen;
    if (!target)
        target = Screen::main();
    if (!target)
        return frame;
    const Rect visible = target->visibleFrame();
    if (frame.maxX() > visible.maxX())
        frame.origin.x = flipLeftTo ? *flipLeftTo - frame.width() : visible.maxX() - frame.width();
    frame.origin.x = std::max(frame.origin.x, visible.minX());
    if (frame.minY() < visible.minY())
        frame.origin.y = std::min(visible.minY(), visible.maxY() - frame.height());
    return frame;
}

void MenuTracking::open(Menu& menu, Point screenTopLeft, std::optional<CGFloat> flipLeftTo)
{
    auto self = menu.shared_from_this();
    if (auto delegate = menu.delegate())
        delegate->menuWillOpen(menu);
    menu.update();

    auto state = std::make_unique<Menu::Open>();
    const CGFloat width = menu.width();
    CGFloat y = 0;
    for (const auto& item : menu.items()) {
        if (item->isHidden())
            continue;
        std::shared_ptr<detail::MenuRowView> row;
        if (item->view()) {
            row = std::static_pointer_cast<detail::MenuRowView>(item->_viewRow);
            row->setFrame({{0, y}, {width, item->view()->frame().size.height}});
            row->addSubview(item->view());
        } else {
            const CGFloat height = item->isSeparatorItem() ? Menu::kSeparatorHeight : Menu::kRowHeight;
            row = std::make_shared<detail::MenuRowView>(item, Size{width, height});
            row->setFrame({{0, y}, {width, height}});
            row->showItem(*item, item->isEffectivelyEnabled());
        }
        y += row->frame().size.height;
        state->rows.push_back({item, row});
    }
    auto content = std::make_shared<MenuContentView>(Rect{{0, 0}, {width, y}});
    for (const auto& row : state->rows)
        content->addSubview(row.view);
    auto window =
        Window::make(placeOnScreen({{screenTopLeft.x, screenTopLeft.y - y}, {width, y}}, flipLeftTo));
    window->setLevel(WindowLevel::popUpMenu);
    window->setAccessibilityRole(AccessibilityRole::menu);
    window->setReleasedWhenClosed(false);
    window->setContentView(content);
    state->window = window;
    menu._open = std::move(state);
    _stack.push_back(self);
    window->orderFront();
}

void MenuTracking::closeSubmenusOf(Menu& menu)
{
    if (!menu._open || !menu._open->openSubmenu)
        return;
    auto submenu = menu._open->openSubmenu;
    close(*submenu, true);
}

void MenuTracking::close(Menu& menu, bool notify)
{
    auto keepAlive = menu.shared_from_this();
    closeSubmenusOf(menu);
    if (!menu._open)
        return;
    auto state = std::move(menu._open);
    if (state->highlighted)
        state->highlighted->setHighlighted(false);
    // Custom views leave their rows (the item keeps the row for the next showing), so each showing
    // moves them to a superview again.
    for (auto& row : state->rows)
        if (row.item->view()) {
            row.item->view()->removeFromSuperview();
            row.view->removeFromSuperview();
        }
    state->window->close();
    state->window->setContentView(nullptr);
    std::erase(_stack, keepAlive);
    if (Menu* super = menu.supermenu(); super && super->_open && super->_open->openSubmenu == keepAlive)
        super->_open->openSubmenu = nullptr;
    if (notify) {
        if (auto delegate = menu.delegate())
            delegate->menuDidClose(menu);
    } else {
        _closedDuring.push_back(keepAlive);
    }
}

void MenuTracking::highlight(Menu& menu, const std::shared_ptr<MenuItem>& item)
{
    auto& state = *menu._open;
    if (state.highlighted == item)
        return;
    if (auto delegate = menu.delegate())
        delegate->willHighlight(menu, item.get());
    if (!menu._open)
        return; // the delegate closed the menu
    if (state.highlighted)
        state.highlighted->setHighlighted(false);
    for (auto& row : state.rows)
        row.view->setHighlighted(row.item == item);
    state.highlighted = item;
    if (item)
        item->setHighlighted(true);
    if (state.openSubmenu && (!item || item->submenu() != state.openSubmenu))
        closeSubmenusOf(menu);
    if (item && item->submenu() && !state.openSubmenu && item->isEffectivelyEnabled()) {
        const Rect row = menu.rectOfItem(*item);
        const Rect onScreen = state.window->convertRectToScreen(row);
        state.openSubmenu = item->submenu();
        open(*item->submenu(),
             {onScreen.origin.x + onScreen.size.width, onScreen.origin.y + onScreen.size.height},
             state.window->frame().minX());
    }
}

Menu* MenuTracking::menuOfWindow(const Window* window) const
{
    for (const auto& menu : _stack)
        if (menu->_open && menu->_open->window.get() == window)
            return menu.get();
    return nullptr;
}

const Menu::Open::Row* MenuTracking::rowAt(const Menu& menu, Point locationInWindow) const
{
    for (const auto& row : menu._open->rows) {
        const Rect rect = row.view->convertRectTo(row.view->bounds(), nullptr);
        if (rect.contains(locationInWindow))
            return &row;
    }
    return nullptr;
}

void MenuTracking::choose(Menu& menu, const std::shared_ptr<MenuItem>& item)
{
    if (!item || item->isSeparatorItem() || !item->isEffectivelyEnabled())
        return;
    if (item->submenu()) {
        highlight(menu, item);
        return;
    }
    finish(item);
}

void MenuTracking::moveHighlight(Menu& menu, int step)
{
    auto& rows = menu._open->rows;
    if (rows.empty())
        return;
    int at = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item == menu._open->highlighted)
            at = static_cast<int>(i);
    const int count = static_cast<int>(rows.size());
    for (int tries = 0; tries < count; ++tries) {
        at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
        auto& item = rows[static_cast<std::size_t>(at)].item;
        if (!item->isSeparatorItem() && item->isEffectivelyEnabled()) {
            highlight(menu, item);
            return;
        }
    }
}

// The keyboard walks the innermost menu with a highlighted row (the root while none has one): a
// submenu opened by its row's highlight is entered with Right or Return, and left with Left.
Menu& MenuTracking::keyboardMenu() const
{
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if ((*it)->_open && (*it)->_open->highlighted)
            return **it;
    return *_stack.front();
}

void MenuTracking::enterSubmenu(Menu& menu)
{
    auto item = menu._open->highlighted;
    if (!item || !item->submenu() || !item->isEffectivelyEnabled())
        return;
    if (!item->submenu()->_open) {
        // Left closed it: the row opens it again.
        highlight(menu, nullptr);
        highlight(menu, item);
    }
    if (item->submenu()->_open)
        moveHighlight(*item->submenu(), 1);
}

void MenuTracking::handleKey(const Event& event)
{
    Menu& menu = keyboardMenu();
    switch (event.keyCode()) {
    case KeyCode::downArrow:
        moveHighlight(menu, 1);
        break;
    case KeyCode::upArrow:
        moveHighlight(menu, -1);
        break;
    case KeyCode::rightArrow:
        enterSubmenu(menu);
        break;
    case KeyCode::leftArrow:
        if (&menu != _stack.front().get())
            close(menu, true);
        break;
    case KeyCode::returnKey:
    case KeyCode::keypadEnter:
    case KeyCode::space:
        if (auto item = menu._open->highlighted) {
            if (item->submenu())
                enterSubmenu(menu);
            else
                choose(menu, item);
        }
        break;
    case KeyCode::escape:
        finish(nullptr);
        break;
    default:
        break;
    }
}

std::optional<Event> MenuTracking::handle(const Event& event)
{
    if (_done)
        return event;
    if (event.isKey()) {
        if (event.type() == EventType::keyDown)
            handleKey(event);
        return std::nullopt;
    }
    auto window = event.window();
    Menu* menu = window ? menuOfWindow(window.get()) : nullptr;
    if (!menu) {
        if (event.isMouseDown())
            finish(nullptr);
        return std::nullopt; // the rest of the screen waits while the menu is up
    }
    const Menu::Open::Row* row = rowAt(*menu, event.locationInWindow());
    const auto type = event.type();
    if (type == EventType::mouseMoved || event.isMouseDrag()) {
        highlight(*menu, row && !row->item->isSeparatorItem() && row->item->isEffectivelyEnabled() ? row->item
                                                                                                   : nullptr);
        return event;
    }
    if (row && row->item->view())
        return event; // custom rows handle their own clicks
    if (event.isMouseUp() && row)
        choose(*menu, row->item);
    return event.isMouseUp() || event.isMouseDown() ? std::nullopt : std::optional<Event>(event);
}

bool MenuTracking::run(Menu& root, Point screenTopLeft, View* anchor)
{
    if (anchor) {
        _anchor = anchor->weak_from_this();
        _hadAnchorWindow = anchor->window() != nullptr;
    }
    current() = this;
    open(root, screenTopLeft);
    auto monitor =
        Event::addLocalMonitorForEvents(kAnyEventMask, [this](const Event& event) { return handle(event); });
    auto& loop = foundation::RunLoop::main();
    // The menu closes when the view it was shown for leaves its window (or the window goes).
    auto observer = loop.addObserver([this] {
        if (!_hadAnchorWindow || _done)
            return;
        auto anchor = _anchor.lock();
        if (!anchor || !anchor->window() || !anchor->window()->isVisible())
            finish(nullptr);
    });
    while (!_done) {
        if (!loop.runMode(foundation::RunLoopMode::eventTracking, std::nullopt) && !_done) {
            LOG_ERROR("menu \"{}\" is tracking with nothing left that could end it; closing it",
                      root.title());
            finish(nullptr);
        } else if (!_done && loop.isStoppingAll()) {
            finish(nullptr); // the application is quitting
        }
    }
    loop.removeObserver(observer);
    Event::removeMonitor(monitor);
    current() = nullptr;

    // Windows go first, then the chosen item's action, then the close callbacks, innermost first.
    std::vector<std::shared_ptr<Menu>> toNotify = _closedDuring;
    while (!_stack.empty()) {
        auto menu = _stack.back();
        close(*menu, false);
        toNotify.push_back(menu);
    }
    if (_chosen)
        _chosen->performAction();
    for (const auto& menu : toNotify)
        if (auto delegate = menu->delegate())
            delegate->menuDidClose(*menu);
    return _chosen != nullptr;
}

bool Menu::popUp(const MenuItem* positioningItem, Point location, View* view)
{
    foundation::precondition(MenuTracking::current() == nullptr, "a menu pops up while another one tracks");
    auto keepAlive = shared_from_this();
    Point screen = location;
    if (view) {
        const Point inWindow = view->convertPointTo(location, nullptr);
        screen = view->window() ? view->window()->convertPointToScreen(inWindow) : inWindow;
    }
    if (positioningItem) {
        // The positioning item's row goes under the location: move the top up by the rows above it.
        CGFloat above = 0;
        for (const auto& item : _items) {
            if (item.get() == positioningItem)
                break;
            if (!item->isHidden())
                above += item->view() ? item->view()->frame().size.height
                                      : (item->isSeparatorItem() ? kSeparatorHeight : kRowHeight);
        }
        screen.y += above;
    }
    MenuTracking tracking;
    return tracking.run(*this, screen, view);
}

void Menu::popUpContextMenu(const std::shared_ptr<Menu>& menu, const Event& event, View* view)
{
    foundation::precondition(menu != nullptr, "no context menu to show");
    Point location = event.locationInWindow();
    if (view)
        location = view->convertPointFrom(location, nullptr);
    menu->popUp(nullptr, location, view);
}

void Menu::cancelTracking()
{
    if (MenuTracking* session = MenuTracking::current(); session && session->contains(*this))
        session->finish(nullptr);
}

Menu* Menu::trackingMenu()
{
    MenuTracking* session = MenuTracking::current();
    return session ? &session->root() : nullptr;
}

bool Menu::isTracking() const
{
    MenuTracking* session = MenuTracking::current();
    return session && session->contains(*this);
}

} // namespace kit
