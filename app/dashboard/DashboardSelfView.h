#pragma once

#include "app/video/Self_View/UniversalSelfViewModel.h"

#include <memory>

namespace basecore {
class Container;
}
namespace kit {
class View;
class ViewController;
} // namespace kit

namespace app {

class UniversalSelfViewController;

// The user's self view on an out-of-meeting screen: the initial controller of the self view's
// storyboard, given `container` and `meetingType` before its view loads, a child of `parent`, its view
// filling `into`.
std::shared_ptr<UniversalSelfViewController> embedSelfView(kit::ViewController& parent,
                                                           const std::shared_ptr<kit::View>& into,
                                                           std::shared_ptr<basecore::Container> container,
                                                           MeetingType meetingType);

} // namespace app
