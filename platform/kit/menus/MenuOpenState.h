#pragma once

#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/menus/MenuRowView.h"

#include <memory>
#include <vector>

namespace kit {

// What an open menu shows: its window and one row per visible item, top to bottom.
struct Menu::Open {
    struct Row {
        std::shared_ptr<MenuItem> item;
        std::shared_ptr<detail::MenuRowView> view;
    };
    std::shared_ptr<Window> window;
    std::vector<Row> rows;
    std::shared_ptr<MenuItem> highlighted;
    // The submenu open beside this menu, if any.
    std::shared_ptr<Menu> openSubmenu;
};

} // namespace kit
