/*
 * Ties a popover's life to a button: a press creates and shows it, and the popover's own notices
 * drive `popoverOpen` and the owner's delegate. `_popover` is set from the first show until the
 * did-close notice.
 */
#include "app/ui/controls/PopoverButton.h"

#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controllers/ViewController.h"

namespace app {

std::shared_ptr<PopoverButton> PopoverButton::create(const kit::Rect& frame)
{
    return make<PopoverButton>(frame);
}

std::shared_ptr<PopoverButton> PopoverButton::create(const kit::Coder& coder, std::string title)
{
    return make<PopoverButton>(coder, std::move(title));
}

void PopoverButton::customize()
{
    // `popoverOpen()` returns null until this has run, so a subclass that overrides `customize`
    // must call this version too.
    _popoverOpenOutput = talvo::passThrough(_popoverOpen);
}

void PopoverButton::mouseDown(const kit::Event& event)
{
    // The click action runs inside the base call and may release the last outside reference to the
    // button; this one keeps it alive for `showPopover`.
    auto keepAlive = shared_from_this();
    SimpleButton::mouseDown(event);
    showPopover();
}

void PopoverButton::createPopoverIfNecessary()
{
    if (_popover)
        return;
    const auto& controller = popoverViewController->value();
    if (!controller)
        return;
    auto popover = std::make_shared<kit::Popover>();
    popover->setContentViewController(controller);
    // PopoverDelegate is a separate base of this class, so reaching it from the shared view
    // pointer takes a dynamic cast.
    popover->setDelegate(std::dynamic_pointer_cast<kit::PopoverDelegate>(shared_from_this()));
    popover->setBehavior(kit::PopoverBehavior::semitransient);
    _popover = popover;
}

void PopoverButton::showPopover()
{
    createPopoverIfNecessary();
    // The local copy keeps the popover alive through the call, even if a notice clears `_popover`
    // meanwhile.
    if (auto popover = _popover)
        popover->show(kit::Rect::zero(), *this, popoverDisplayEdge);
}

void PopoverButton::closePopover()
{
    if (auto popover = _popover)
        popover->performClose(std::static_pointer_cast<kit::View>(shared_from_this()));
}

void PopoverButton::popoverWillShow(kit::Popover& /*popover*/)
{
    // Set before the delegate is told, so a listener that reads `popoverOpen` already finds true.
    _popoverOpen->setValue(true);
    if (auto listener = delegate.lock())
        listener->popoverWillShow();
}

void PopoverButton::popoverDidClose(kit::Popover& /*popover*/)
{
    // The closing popover is still running its close: release it on the next turn, not inside it.
    foundation::DispatchQueue::main().async([closing = std::move(_popover)] {});
    // Cleared before anyone is told of the close, so an observer that calls `showPopover` in
    // response gets a new popover, not the closing one.
    _popover = nullptr;
    _popoverOpen->setValue(false);
    if (auto listener = delegate.lock())
        listener->popoverDidClose();
}

bool PopoverButton::popoverShouldDetach(kit::Popover& /*popover*/)
{
    return false;
}

} // namespace app
