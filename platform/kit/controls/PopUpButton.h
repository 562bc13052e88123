#pragma once

#include "platform/kit/controls/Button.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class Menu;
class MenuItem;

// A button that pops up its menu. In pop-up mode it shows the selected item's title, and choosing an
// item selects it, runs the item's own action and then sends the button's action. In pull-down mode
// the first item is the button's title and choosing an item selects nothing.
//
// Selecting from code (`selectItem`, `selectItemAtIndex`, `selectItemWithTitle`) sends nothing.
class PopUpButton : public Button {
public:
    explicit PopUpButton(const Rect& frame = Rect::zero(), bool pullsDown = false);
    ~PopUpButton() override;

    const std::shared_ptr<Menu>& menu() const { return _menu; }
    void setMenu(std::shared_ptr<Menu> menu);
    bool pullsDown() const { return _pullsDown; }
    void setPullsDown(bool pullsDown);

    void addItem(std::string title);
    void addItems(const std::vector<std::string>& titles);
    void insertItem(std::string title, int index);
    void removeItem(int index);
    void removeAllItems();
    int numberOfItems() const;
    std::vector<std::string> itemTitles() const;
    std::shared_ptr<MenuItem> item(int index) const;
    std::shared_ptr<MenuItem> lastItem() const;
    int indexOfItem(const std::string& title) const;

    std::shared_ptr<MenuItem> selectedItem() const;
    // -1 when nothing is selected.
    int indexOfSelectedItem() const;
    std::string titleOfSelectedItem() const;
    void selectItem(const MenuItem* item);
    void selectItemAtIndex(int index);
    // False, and nothing selected, when no item has the title.
    bool selectItemWithTitle(const std::string& title);

    // Named by the selected item's title (a pull-down: the button's title); a press opens the menu.
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::popUpButton; }
    std::string accessibilityTitle() const override;
    bool selectItemWithTag(int tag);

    // What choosing an item from the menu does, as the open menu calls it.
    void choose(MenuItem& item);

protected:
    void didClick() override;

private:
    void syncTitle();

    std::shared_ptr<Menu> _menu;
    std::weak_ptr<MenuItem> _selected;
    bool _pullsDown = false;
};

} // namespace kit
