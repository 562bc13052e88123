/*
 * Grows a menu out of a closed dropdown and shrinks it back by animating the height of a clipping
 * view that lives in the window's content view, not in the dropdown itself. customize() builds the
 * menu and must run first, since the other methods dereference what it creates. A press or an
 * accessibility press opens the menu and lays a mask over the window; a release on the mask, a
 * picked row or Escape closes it with an animation, while hiding the dropdown or leaving the
 * window closes it without one. `_menuIsOpen` and `_clickOffMask` together tell the animations'
 * end handlers whether the opposite move began meanwhile.
 */
#include "app/devices/CameraFakeDropdown.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"

#include <algorithm>

namespace app {

ClickOffMask::ClickOffMask()
    : kit::View(kit::Rect{})
{
    setAccessibilityRole(kit::AccessibilityRole::none);
}

// A menu that is gone or has no window counts as not under the pointer, so a release then closes.
// With a menu frame from x = 100 and 220 wide, 101 is inside, while 100 and 320 are outside.
bool ClickOffMask::isOverMenu(kit::Point location) const
{
    auto menu = cameraFakeDropdownMenu.lock();
    if (!menu || !menu->window())
        return false;
    const kit::Rect frame = menu->convertRectTo(menu->bounds(), nullptr);
    return location.x > frame.minX() && location.x < frame.minX() + frame.width() &&
           location.y > frame.minY() && location.y < frame.minY() + frame.height();
}

// Returning null takes the mask out of the search, so the menu's clipping view beneath it can be
// found instead. isOverMenu() compares in window coordinates, hence the conversion first.
kit::View* ClickOffMask::hitTest(kit::Point point)
{
    // `point` is in the superview's coordinates, the content view's.
    const kit::Point inWindow = superview() ? superview()->convertPointTo(point, nullptr) : point;
    if (isOverMenu(inWindow))
        return nullptr;
    return kit::View::hitTest(point);
}

void ClickOffMask::mouseDown(const kit::Event& /*event*/) {}

void ClickOffMask::mouseUp(const kit::Event& event)
{
    // A press that began outside may be released over the menu; that release must not close it.
    if (isOverMenu(event.locationInWindow())) {
        kit::View::mouseUp(event);
        return;
    }
    if (auto dropdown = parent.lock()) {
        dropdown->animateClose();
        dropdown->removeClickOffMask();
    }
}

// The menu is not built here: customize() calls shared_from_this(), which has no owner to share
// while the constructor runs.
CameraFakeDropdown::CameraFakeDropdown(Construction construction, const kit::Rect& frame, bool pullsDown,
                                       kit::LayoutAttribute menuExpandsFrom)
    : DeviceSelectionDropdown(construction, frame, pullsDown)
    , _menuExpandsFrom(menuExpandsFrom)
{
}

void CameraFakeDropdown::customize()
{
    DeviceSelectionDropdown::customize();
    _menuClippingView = std::make_shared<kit::View>(kit::Rect{});
    _menuClippingView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _menuClippingView->setWantsLayer(true);
    _menuClippingView->layer()->setMasksToBounds(true);
    _menuClippingView->setClipsToBounds(true);
    _menuClippingView->setAccessibilityIdentifier("Camera dropdown menu clipping view");
    _menu = CameraFakeDropdownMenuView::make();
    _menu->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The menu keeps its full height while the clipping view is shorter, so the animation uncovers
    // the rows instead of squeezing them.
    _menu->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::vertical);
    _menuClippingView->setHidden(true);

    std::weak_ptr<CameraFakeDropdown> weakSelf =
        std::static_pointer_cast<CameraFakeDropdown>(shared_from_this());
    // The dropdown owns the menu, so a strong capture would keep both alive for good. The second
    // lock is needed because the dropdown may go away during the delay.
    _menu->events().itemSelected.subscribe(_menuLifetime, [weakSelf] {
        foundation::DispatchQueue::main().asyncAfter(kCloseDelayAfterSelection, [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->animateClose();
                self->removeClickOffMask();
            }
        });
    });

    // Escape closes the menu as a click outside does.
    _menu->events().cancelled.subscribe(_menuLifetime, [weakSelf] {
        // The mask exists only between opening and the start of a close, so Escape during a
        // running close does nothing.
        if (auto self = weakSelf.lock(); self && self->_clickOffMask)
            self->closeMenu();
    });

    _menuClippingView->addSubview(_menu);
    // Only one horizontal edge is pinned. With the default bottom edge, the menu stands still on
    // the clipping view's bottom while the rising top uncovers it.
    kit::LayoutConstraint::activate({
        _menu->leadingAnchor().constraint(_menuClippingView->leadingAnchor()),
        kit::LayoutConstraint::make(_menu, _menuExpandsFrom, kit::LayoutRelation::equal, _menuClippingView,
                                    _menuExpandsFrom, 1, 0),
        _menu->trailingAnchor().constraint(_menuClippingView->trailingAnchor()),
    });
    // Just one of these two may be active at a time: the fixed one carries the animations and the
    // closed state, the matching one holds the open menu. Both at once would demand two different
    // heights, so each switch turns one off before the other on.
    fixedHeightConstraint = _menuClippingView->heightAnchor().constraint(0);
    matchHeightConstraint = _menuClippingView->heightAnchor().constraint(_menu->heightAnchor());
    fixedHeightConstraint->setActive(true);
}

void CameraFakeDropdown::setCameraEntries(std::shared_ptr<const talvo::Property<CameraEntryList>> entries)
{
    _menu->setEntries(std::move(entries));
}

std::shared_ptr<kit::View> CameraFakeDropdown::getParentView()
{
    return window() ? window()->contentView() : nullptr;
}

// Both lower bounds on the width hold, so the larger decides: a dropdown 180 wide gets a menu of
// at least 220, one 300 wide at least 300. No top edge is set, as the height constraints decide
// that.
void CameraFakeDropdown::constrainMenu(const std::shared_ptr<kit::View>& menu)
{
    auto self = shared_from_this();
    placementConstraints = {
        menu->leadingAnchor().constraint(leadingAnchor()),
        menu->bottomAnchor().constraint(bottomAnchor()),
        menu->widthAnchor().constraintGreaterThanOrEqual(widthAnchor()),
        menu->widthAnchor().constraintGreaterThanOrEqual(kMinimumMenuWidth),
    };
    kit::LayoutConstraint::activate(placementConstraints);
}

// In an unflipped content view 600 high, a dropdown whose lower edge is at 100 has 500 above that
// edge, so 492 for the menu. In a flipped view maxY() is that same distance.
kit::CGFloat CameraFakeDropdown::roomForMenu() const
{
    // The menu's bottom edge stays on the dropdown's; it may grow up to a margin below the content's
    // top, so that no row lies outside the window.
    constexpr kit::CGFloat kMarginToWindowTop = 8;
    const auto parent = window() ? window()->contentView() : nullptr;
    if (!parent)
        return 0;
    const kit::Rect frame = convertRectTo(bounds(), parent.get());
    const kit::CGFloat room = parent->isFlipped() ? frame.maxY() : parent->bounds().height() - frame.minY();
    // Never 0 here, because the menu takes a maximum height of 0 as no limit.
    return std::max<kit::CGFloat>(1, room - kMarginToWindowTop);
}

void CameraFakeDropdown::viewDidMoveToWindow()
{
    if (!window())
        closeAtOnce();
    // The old placement ties the menu to its former surroundings, so it goes before the menu is
    // moved. The new one comes after addSubview(), since constraints between two views need a
    // common ancestor.
    kit::LayoutConstraint::deactivate(placementConstraints);
    placementConstraints.clear();
    if (auto parentView = getParentView()) {
        parentView->addSubview(_menuClippingView);
        constrainMenu(_menuClippingView);
    } else {
        _menuClippingView->removeFromSuperview();
    }
}

void CameraFakeDropdown::mouseDown(const kit::Event& /*event*/)
{
    if (isEnabled())
        openMenu();
    else
        mutableEvents().willOpen.trigger();
}

void CameraFakeDropdown::mouseUp(const kit::Event& /*event*/) {}

// Unlike a click, a press on the disabled control raises no `willOpen`.
bool CameraFakeDropdown::accessibilityPerformPress()
{
    if (!isEnabled())
        return false;
    openMenu();
    return true;
}

void CameraFakeDropdown::openMenu()
{
    // The mask, not `_menuIsOpen`, guards against a second opening: a menu still shrinking is open
    // by the flag but has no mask, and may be opened again.
    if (_clickOffMask)
        return;
    mutableEvents().willOpen.trigger();
    _menuIsOpen = true;
    // The limit and the layout pass come before animateOpen(), which reads the menu's height as
    // its target.
    _menu->setMaximumHeight(roomForMenu());
    _menu->layoutSubtreeIfNeeded();
    animateOpen();
    if (window() && window()->contentView()) {
        const auto& content = window()->contentView();
        _clickOffMask = std::make_shared<ClickOffMask>();
        _clickOffMask->setTranslatesAutoresizingMaskIntoConstraints(false);
        _clickOffMask->parent = std::static_pointer_cast<CameraFakeDropdown>(shared_from_this());
        _clickOffMask->cameraFakeDropdownMenu = _menu;
        content->addSubview(_clickOffMask);
        kit::LayoutConstraint::activate({
            _clickOffMask->leadingAnchor().constraint(content->leadingAnchor()),
            _clickOffMask->trailingAnchor().constraint(content->trailingAnchor()),
            _clickOffMask->topAnchor().constraint(content->topAnchor()),
            _clickOffMask->bottomAnchor().constraint(content->bottomAnchor()),
        });
    }
}

void CameraFakeDropdown::closeMenu()
{
    // animateClose() is virtual; the second call takes the mask away even if an override leaves
    // it, and does nothing otherwise.
    animateClose();
    removeClickOffMask();
}

void CameraFakeDropdown::removeClickOffMask()
{
    if (_clickOffMask) {
        _clickOffMask->removeFromSuperview();
        _clickOffMask.reset();
    }
}

void CameraFakeDropdown::animateOpen()
{
    std::weak_ptr<CameraFakeDropdown> weakSelf =
        std::static_pointer_cast<CameraFakeDropdown>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [weakSelf](kit::AnimationContext& context) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            context.setDuration(kAnimationDuration);
            self->matchHeightConstraint->setActive(false);
            self->fixedHeightConstraint->setActive(true);
            self->fixedHeightConstraint->setConstant(self->initialAnimationHeight());
            self->_menuClippingView->setHidden(false);
            // Keyboard focus moves to the menu as it grows, so that Escape reaches its
            // cancelOperation().
            self->fixedHeightConstraint->animator().setConstant(self->_menu->intrinsicContentSize().height);
            if (auto* window = self->window())
                window->makeFirstResponder(self->_menu.get());
        },
        [weakSelf] {
            auto self = weakSelf.lock();
            // A close that began meanwhile owns the constraints.
            if (!self || !self->_menuIsOpen || !self->_clickOffMask)
                return;
            // From now on the clipping view follows the menu, for instance when cameras are added
            // while it is open.
            self->fixedHeightConstraint->setActive(false);
            self->matchHeightConstraint->setActive(true);
        });
}

void CameraFakeDropdown::viewDidHide()
{
    DeviceSelectionDropdown::viewDidHide();
    // Hidden with its page (the side panel closed), the dropdown takes its menu and the mask along: the
    // menu lies in the window's content, where nothing else would take it away.
    closeAtOnce();
}

// Also cuts short a running animated close: the flag is still set then, so `didClose` is raised
// here, and the animation's end handler finds the flag cleared and returns. The event is thus
// raised once.
void CameraFakeDropdown::closeAtOnce()
{
    removeClickOffMask();
    if (!_menuIsOpen)
        return;
    _menuIsOpen = false;
    matchHeightConstraint->setActive(false);
    fixedHeightConstraint->setConstant(initialAnimationHeight());
    fixedHeightConstraint->setActive(true);
    _menuClippingView->setHidden(true);
    mutableEvents().didClose.trigger();
}

void CameraFakeDropdown::animateClose()
{
    // The mask goes as the close begins, whatever began it: from then on every click reaches what it
    // lands on.
    removeClickOffMask();
    std::weak_ptr<CameraFakeDropdown> weakSelf =
        std::static_pointer_cast<CameraFakeDropdown>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [weakSelf](kit::AnimationContext& context) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            context.setDuration(kAnimationDuration);
            // Read before the switch, because the fixed constraint may hold another height. If the
            // menu grew from 300 to 400 while open, shrinking would otherwise jump to 300 first.
            const kit::CGFloat current = self->_menuClippingView->frame().height();
            self->matchHeightConstraint->setActive(false);
            self->fixedHeightConstraint->setConstant(current);
            self->fixedHeightConstraint->setActive(true);
            self->fixedHeightConstraint->animator().setConstant(self->initialAnimationHeight());
        },
        [weakSelf] {
            auto self = weakSelf.lock();
            // Closed at once meanwhile, or opened again.
            if (!self || !self->_menuIsOpen || self->_clickOffMask)
                return;
            self->_menuClippingView->setHidden(true);
            // Cleared only at the end, so menuIsOpen() stays true while the menu shrinks. A second
            // close, such as the delayed one after a row click followed by a click outside, finds
            // it cleared and raises nothing.
            self->_menuIsOpen = false;
            self->mutableEvents().didClose.trigger();
            if (auto* window = self->window())
                window->makeFirstResponder(self.get());
        });
}

void CameraFakeDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    // The order gives showEmptyState() the last word over what the base class sets for the same
    // entry.
    DeviceSelectionDropdown::updateClosedDropdown(entry);
    showEmptyState(entry, "device_type_camera");
}

} // namespace app
