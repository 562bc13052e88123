#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/popovers/Popover.h"

#include <memory>
#include <string>

namespace kit {
class ViewController;
}

namespace app {

// Told when a popover button's popover is about to show and when it has closed.
class PopoverButtonDelegate {
public:
    virtual ~PopoverButtonDelegate() = default;
    virtual void popoverWillShow() = 0;
    virtual void popoverDidClose() = 0;
};

// A button that opens a popover beside itself when clicked, showing the view controller its owner
// puts in `popoverViewController`, and publishes whether it is open.
//
// A press runs the button's usual click tracking (the action goes on a release inside), then opens the
// popover whatever happened: wherever the mouse was released, the popover shows. A new popover
// (semi-transient: a press elsewhere in the window closes it; never detachable) is made at every
// opening from the view controller present then, and dropped when it closes. Without a view controller
// nothing shows and nothing changes.
class PopoverButton : public SimpleButton, public kit::PopoverDelegate {
public:
    static std::shared_ptr<PopoverButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<PopoverButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    const std::shared_ptr<talvo::StoredProperty<std::shared_ptr<kit::ViewController>>> popoverViewController =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<kit::ViewController>>>(nullptr);
    // The edge of the button beside which the popover opens; the right-hand one by default.
    kit::RectEdge popoverDisplayEdge = kit::RectEdge::maxX;
    // Held weakly.
    std::weak_ptr<PopoverButtonDelegate> delegate;

    // Whether the popover is open: true from its will-show notice to its did-close notice.
    std::shared_ptr<const talvo::Property<bool>> popoverOpen() const { return _popoverOpenOutput; }
    // The popover of the current opening, if any.
    const std::shared_ptr<kit::Popover>& popover() const { return _popover; }

    void customize() override;
    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const kit::Event& event) override;

    // Shows the popover (made now if needed) beside the button at `popoverDisplayEdge`; again while
    // open, it shows the same popover again.
    void showPopover();
    // Closes the popover as the user would; nothing without one.
    void closePopover();

    // Subclasses that animate themselves here call these to keep `popoverOpen` true to the popover.
    void popoverWillShow(kit::Popover& popover) override;
    void popoverDidClose(kit::Popover& popover) override;
    bool popoverShouldDetach(kit::Popover& popover) override;

private:
    void createPopoverIfNecessary();

    std::shared_ptr<const talvo::Property<bool>> _popoverOpenOutput;
    const std::shared_ptr<talvo::StoredProperty<bool>> _popoverOpen =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<kit::Popover> _popover;
};

} // namespace app
