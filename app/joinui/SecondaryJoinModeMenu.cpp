/*
 * Builds and opens the drop-down of join modes from whatever `joinModeOptions` and `delegate` hold
 * at that moment. Rows copy both while they are built, so a later change shows only in the next
 * menu. The last menu built stays in `_menu`, which is how `dismiss` finds it.
 */
#include "app/joinui/SecondaryJoinModeMenu.h"

#include "app/joinui/SecondaryJoinModesListItem.h"
#include "app/ui/foundation/Nibbed.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

namespace app {

SecondaryJoinModeMenu::SecondaryJoinModeMenu()
    : joinModeOptions(
          std::make_shared<talvo::StoredProperty<std::vector<SecondaryJoinModes>>>(usualSecondaryJoinModes()))
{
    // Both nibs must be known before `buildMenu` instantiates them; a further menu object repeats
    // the calls harmlessly, as each returns early once its name is registered.
    SecondaryJoinModesListItem::registerNib();
    SecondaryJoinModesListTitle::registerNib();
}

SecondaryJoinModeMenu::~SecondaryJoinModeMenu() = default;

void SecondaryJoinModeMenu::includeAllJoinModes()
{
    joinModeOptions->setValue(
        std::vector<SecondaryJoinModes>(kAllSecondaryJoinModes.begin(), kAllSecondaryJoinModes.end()));
}

std::shared_ptr<kit::Menu> SecondaryJoinModeMenu::buildMenu()
{
    auto menu = std::make_shared<kit::Menu>();
    auto title = std::make_shared<kit::MenuItem>();
    title->setView(instantiateFromNib<SecondaryJoinModesListTitle>());
    menu->addItem(title);
    for (const auto mode : joinModeOptions->value()) {
        auto row = instantiateFromNib<SecondaryJoinModesListItem>();
        row->joinMode = mode;
        row->setIconImage(kit::Image::named(icon(mode)));
        row->setPrimaryText(primaryText(mode));
        row->setSecondaryText(secondaryText(mode));
        row->delegate = delegate;
        auto item = std::make_shared<kit::MenuItem>();
        item->setView(row);
        menu->addItem(item);
    }
    _menu = menu;
    return menu;
}

void SecondaryJoinModeMenu::attachToView(kit::View& view, std::optional<kit::Point> point)
{
    // `buildMenu` stores the menu before `popUp` blocks, so a row's delegate can call `dismiss`
    // while it is open. Without a point, a view 30 high opens it at (-1, 35).
    auto menu = buildMenu();
    const kit::Point at = point.value_or(kit::Point{-1, view.frame().size.height + 5});
    menu->popUp(nullptr, at, &view);
}

void SecondaryJoinModeMenu::dismiss()
{
    if (_menu)
        _menu->cancelTracking();
}

} // namespace app
