#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Event;
class Menu;
class MenuItem;

// Hears a menu open, close and move its highlight. All optional.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    // Before the menu shows: the place to rebuild its items.
    virtual void menuWillOpen(Menu& /*menu*/) {}
    // After the menu closed, however it closed (chosen, dismissed, cancelled), and after the chosen
    // item's action ran.
    virtual void menuDidClose(Menu& /*menu*/) {}
    // The highlight moves to `item` (null: to no item), by the pointer or the keyboard.
    virtual void willHighlight(Menu& /*menu*/, MenuItem* /*item*/) {}
};

// A list of items shown as a pop-up, context or main menu.
//
// `popUp` runs a modal tracking loop on the main thread, in `RunLoopMode::eventTracking`, and returns
// when the menu closes: main-queue blocks and common-mode timers run meanwhile, default-mode timers
// wait until it ends. While it tracks, the menu sees the application's events first (through a local
// monitor): the pointer highlights rows and a release on a row chooses it; custom row views receive
// their mouse events and tracking areas; arrow keys move the highlight, Return chooses, Esc cancels; a
// press outside the menu's windows dismisses it (and is swallowed). The tracking also ends when the
// view it was shown in leaves its window.
//
// Order on closing: the menu's windows go, the chosen item's action runs, then `menuDidClose`.
//
// Main thread only.
class Menu : public std::enable_shared_from_this<Menu> {
public:
    static constexpr CGFloat kRowHeight = 22;
    static constexpr CGFloat kSeparatorHeight = 11;

    explicit Menu(std::string title = {});
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }

    // ---- Items ----
    const std::vector<std::shared_ptr<MenuItem>>& items() const { return _items; }
    int numberOfItems() const { return static_cast<int>(_items.size()); }
    // An item belongs to one menu: adding one that is in a menu already is a programming error.
    void addItem(const std::shared_ptr<MenuItem>& item);
    std::shared_ptr<MenuItem> addItem(std::string title, std::function<void(MenuItem&)> action = {},
                                      std::string keyEquivalent = {});
    void insertItem(const std::shared_ptr<MenuItem>& item, int index);
    void removeItem(const std::shared_ptr<MenuItem>& item);
    void removeItem(int index);
    void removeAllItems();
    std::shared_ptr<MenuItem> item(int index) const;
    // The first item whose title is exactly `title`; null when none.
    std::shared_ptr<MenuItem> item(const std::string& title) const;
    // The first item with the tag, in this menu or its submenus, depth first; null when none.
    std::shared_ptr<MenuItem> itemWithTag(int tag) const;
    // -1 when the item is not in this menu.
    int index(const MenuItem& item) const;
    int indexOfItem(int tag) const;
    // Performs the action of the item at `index`, as choosing it would, without opening the menu.
    void performActionForItem(int index);

    Menu* supermenu() const { return _supermenu; }

    // ---- Enabling ----
    bool autoenablesItems() const { return _autoenables; }
    void setAutoenablesItems(bool autoenables) { _autoenables = autoenables; }
    // Re-validates the items (when auto-enabling); the menu does it itself before showing.
    void update();

    // ---- Delegate ----
    std::shared_ptr<MenuDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(const std::shared_ptr<MenuDelegate>& delegate) { _delegate = delegate; }

    // ---- Showing ----
    CGFloat minimumWidth() const { return _minimumWidth; }
    void setMinimumWidth(CGFloat width) { _minimumWidth = width; }
    // The width rows get: the widest of the minimum, the titles and the custom views.
    CGFloat width() const;
    // Pops the menu up with `positioningItem` (or the first row) at `location`, in `view`'s coordinates
    // (screen coordinates without a view), and tracks it until it closes. True when an item was chosen.
    bool popUp(const MenuItem* positioningItem, Point location, View* view);
    // Pops the menu up at the event's location in its window, as a right click does.
    static void popUpContextMenu(const std::shared_ptr<Menu>& menu, const Event& event, View* view);
    // Ends the tracking of this menu (or the menu tree it is open in); the close callbacks follow.
    void cancelTracking();
    void cancelTrackingWithoutAnimation() { cancelTracking(); }
    // The menu whose tracking loop runs now, if any.
    static Menu* trackingMenu();
    bool isTracking() const;
    // The window showing the menu while it is open; null otherwise.
    std::shared_ptr<Window> window() const;
    MenuItem* highlightedItem() const;
    // The row of an item while the menu is open, in its window's coordinates; empty when not shown.
    Rect rectOfItem(const MenuItem& item) const;

    // ---- Key equivalents ----
    // Finds an enabled item (here or in a submenu) whose key equivalent matches the key event and
    // performs it; true when one did.
    bool performKeyEquivalent(const Event& event);

private:
    friend class MenuItem;
    friend class MenuTracking;
    struct Open;
    std::string _title;
    std::vector<std::shared_ptr<MenuItem>> _items;
    std::weak_ptr<MenuDelegate> _delegate;
    Menu* _supermenu = nullptr;
    CGFloat _minimumWidth = 0;
    std::unique_ptr<Open> _open; // while the menu is shown
    bool _autoenables = true;
};

} // namespace kit
