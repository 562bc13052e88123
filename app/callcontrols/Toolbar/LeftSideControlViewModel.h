#pragma once

#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
class HighlightManagerProtocol;
class SmartMeetingManagerProtocol;
} // namespace clientcore

namespace app {

class PrimaryControlUIManagerProtocol;

// The control beside the call-control bar: its Add Highlight button shows during a smart meeting, and
// the control fades with the other in-meeting controls. While the pointer is over it the controls stay
// shown; its hover stops counting when the model goes. Main thread only.
class LeftSideControlViewModel final {
public:
    explicit LeftSideControlViewModel(const std::shared_ptr<basecore::Container>& container);
    ~LeftSideControlViewModel();

    std::shared_ptr<const talvo::Property<bool>> controlsVisible() const { return _controlsVisible; }
    std::shared_ptr<const talvo::Property<bool>> highlightButtonVisible() const
    {
        return _highlightButtonVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> controlsHovered() const { return _controlsHovered; }

    void highlightClicked();
    void mouseEntered() { _controlsHovered->setValue(true); }
    void mouseExited() { _controlsHovered->setValue(false); }

private:
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> _smartMeetingManager;
    std::shared_ptr<clientcore::HighlightManagerProtocol> _highlightManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<const talvo::Property<bool>> _controlsVisible;
    std::shared_ptr<const talvo::Property<bool>> _highlightButtonVisible;
    std::shared_ptr<talvo::StoredProperty<bool>> _controlsHovered =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
