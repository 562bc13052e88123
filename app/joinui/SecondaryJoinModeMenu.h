#pragma once

#include "app/joinui/SecondaryJoinModes.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Menu;
class View;
} // namespace kit

namespace app {

// The drop-down of the other join modes that every join screen keeps, one per screen. Each opening
// builds a fresh menu: the title row, then one row per mode of `joinModeOptions`, each telling the
// delegate of that moment. Main thread only.
class SecondaryJoinModeMenu final {
public:
    SecondaryJoinModeMenu();
    ~SecondaryJoinModeMenu();

    std::weak_ptr<SecondaryJoinModesListItemDelegate> delegate;
    // Starts as `usualSecondaryJoinModes()`.
    const std::shared_ptr<talvo::StoredProperty<std::vector<SecondaryJoinModes>>> joinModeOptions;

    // All four modes, computer audio first; owners set `joinModeOptions` back themselves.
    void includeAllJoinModes();
    // Builds a new menu and opens it in `view` at `point`, else just below the view's left edge;
    // returns when the menu closes.
    void attachToView(kit::View& view, std::optional<kit::Point> point = std::nullopt);
    // Closes the menu of the last opening, if it is open.
    void dismiss();

    // The menu the next opening shows (title row and mode rows), kept as the last one.
    std::shared_ptr<kit::Menu> buildMenu();
    const std::shared_ptr<kit::Menu>& menu() const { return _menu; }

private:
    std::shared_ptr<kit::Menu> _menu;
};

} // namespace app
