#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Menu;
class StatusBar;
class StatusItem;

// Lengths of status items; raw values are the platform's.
inline constexpr CGFloat kVariableStatusItemLength = -1;
inline constexpr CGFloat kSquareStatusItemLength = -2;

// The button of a status item: an image and/or a title. A click opens the item's menu, or runs the
// button's action when the item has none.
class StatusBarButton final : public View {
public:
    StatusBarButton();
    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image);
    const std::string& title() const { return _title; }
    void setTitle(std::string title);
    const std::function<void()>& action() const { return _action; }
    void setAction(std::function<void()> action) { _action = std::move(action); }
    bool appearsDisabled() const { return _appearsDisabled; }
    void setAppearsDisabled(bool disabled);
    bool isHighlighted() const { return _highlighted; }
    void highlight(bool highlighted) { _highlighted = highlighted; }
    void mouseDown(const Event& event) override;
    // What a click does.
    void performClick();

private:
    friend class StatusItem;
    std::weak_ptr<StatusItem> _item;
    std::shared_ptr<Image> _image;
    std::string _title;
    std::function<void()> _action;
    bool _appearsDisabled = false;
    bool _highlighted = false;
};

// One item of the system status bar: a length, a button and an optional menu. Here a model: the
// display layer puts visible items in the desktop's tray.
class StatusItem final : public std::enable_shared_from_this<StatusItem> {
public:
    explicit StatusItem(CGFloat length);
    CGFloat length() const { return _length; }
    void setLength(CGFloat length);
    // The width the item takes in a bar of `thickness`: the length, the thickness when square, or the
    // button's content when variable.
    CGFloat width(CGFloat thickness) const;
    const std::shared_ptr<StatusBarButton>& button() const { return _button; }
    const std::shared_ptr<Menu>& menu() const { return _menu; }
    void setMenu(std::shared_ptr<Menu> menu);
    bool isVisible() const { return _visible; }
    void setVisible(bool visible);
    const std::string& autosaveName() const { return _autosaveName; }
    void setAutosaveName(std::string name) { _autosaveName = std::move(name); }
    // The bar holding the item; null once removed.
    StatusBar* statusBar() const { return _bar; }

private:
    friend class StatusBar;
    static std::shared_ptr<StatusItem> make(CGFloat length);
    std::shared_ptr<StatusBarButton> _button;
    std::shared_ptr<Menu> _menu;
    std::string _autosaveName;
    StatusBar* _bar = nullptr;
    CGFloat _length;
    bool _visible = true;
};

// The desktop's status bar (the tray), holding status items in the order made.
class StatusBar final {
public:
    static StatusBar& system();
    // Called (on the main thread) after an item was added or removed, or an item's image, title,
    // disabled look, length, menu or visibility was set: the display layer's cue to bring the desktop's
    // tray in line. Changes inside an item's menu do not call it.
    static void setChangeHandler(std::function<void()> handler);
    static void notifyChanged();
    CGFloat thickness() const { return 22; }
    std::shared_ptr<StatusItem> statusItem(CGFloat length);
    void removeStatusItem(const std::shared_ptr<StatusItem>& item);
    const std::vector<std::shared_ptr<StatusItem>>& items() const { return _items; }
    void removeAllForTesting();

private:
    std::vector<std::shared_ptr<StatusItem>> _items;
};

} // namespace kit
