#pragma once

#include <memory>

namespace clientcore {
class ContentShareManagerProtocol;
}
namespace kit {
class Screen;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

// The display that holds what this participant shares, first match wins: the shared display; the
// display of the shared application; the display of the shared window (none when the window's display
// is not known); the main display when nothing is shared. A display index that is not in the kit's
// list counts as unknown. Follows the three shared-content states of the core.
std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>>
sharedContentScreen(const clientcore::ContentShareManagerProtocol& contentShareManager);

} // namespace app
