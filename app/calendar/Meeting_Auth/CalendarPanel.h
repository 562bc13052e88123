#pragma once

#include <memory>
#include <string>

namespace kit {
class TextField;
class View;
} // namespace kit

namespace app {

class RoundedBackgroundFillView;

// The frame of the calendar panels the signed-in dashboard embeds once and shows while the flow asks
// (the selection, the extension prompt, the fetching of meetings): the dimmed dashboard, and on it a
// white rounded card of `width` points, centred, with its title at the top. The caller lays out the
// rest of the card below `title` and closes the card's height with a constraint to its bottom.
struct CalendarPanel {
    std::shared_ptr<kit::View> root;
    std::shared_ptr<RoundedBackgroundFillView> card;
    std::shared_ptr<kit::TextField> title;

    static CalendarPanel make(double width, std::string title, std::string identifier);
};

} // namespace app
