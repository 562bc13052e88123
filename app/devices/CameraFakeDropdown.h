#pragma once

#include "app/devices/CameraFakeDropdownMenuView.h"
#include "app/devices/DeviceSelectionDropdown.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

class CameraFakeDropdown;

// Lies over the window's content while the camera menu is open: a release outside the menu closes it;
// inside the menu's frame it lets the pointer through, so the row under it gets the press and the
// release.
class ClickOffMask final : public kit::View {
public:
    ClickOffMask();
    std::weak_ptr<CameraFakeDropdown> parent;
    std::weak_ptr<CameraFakeDropdownMenuView> cameraFakeDropdownMenu;

    // Strictly inside the menu's frame, in window coordinates (its edge counts as outside).
    bool isOverMenu(kit::Point locationInWindow) const;
    kit::View* hitTest(kit::Point point) override;
    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
};

// The camera dropdown: closed, a device dropdown; clicked, the camera menu of live pictures grows out
// of it (0.2 s) inside a clipping view, over a click-off mask. It closes 0.5 s after a row is clicked,
// on a click outside, on Escape, or on `closeMenu()`; at once when the dropdown is hidden or leaves its
// window. `willOpen` is raised as the menu starts opening (and for a
// click on the disabled control), `didClose` when it has closed; it never raises `valueSelected`.
class CameraFakeDropdown : public DeviceSelectionDropdown {
public:
    static constexpr double kAnimationDuration = 0.2;
    static constexpr double kCloseDelayAfterSelection = 0.5;
    static constexpr kit::CGFloat kMinimumMenuWidth = 220;

    CameraFakeDropdown(Construction construction, const kit::Rect& frame, bool pullsDown = false,
                       kit::LayoutAttribute menuExpandsFrom = kit::LayoutAttribute::bottom);

    const std::shared_ptr<CameraFakeDropdownMenuView>& cameraFakeDropdownMenu() const { return _menu; }
    const std::shared_ptr<kit::View>& menuClippingView() const { return _menuClippingView; }
    const std::shared_ptr<ClickOffMask>& clickOffMask() const { return _clickOffMask; }
    bool menuIsOpen() const { return _menuIsOpen; }
    kit::LayoutAttribute menuExpandsFrom() const { return _menuExpandsFrom; }
    // The camera entries of the menu.
    void setCameraEntries(std::shared_ptr<const talvo::Property<CameraEntryList>> entries);

    virtual void openMenu();
    virtual void closeMenu();
    void removeClickOffMask();

    void customize() override;
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
    void viewDidMoveToWindow() override;
    void viewDidHide() override;
    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    bool accessibilityPerformPress() override;

    virtual std::shared_ptr<kit::View> getParentView();
    virtual void constrainMenu(const std::shared_ptr<kit::View>& menu);
    virtual void animateOpen();
    virtual void animateClose();
    virtual kit::CGFloat initialAnimationHeight() const { return 0; }
    // How high the menu may grow above the dropdown's bottom edge inside the window.
    kit::CGFloat roomForMenu() const;

protected:
    std::shared_ptr<kit::LayoutConstraint> fixedHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> matchHeightConstraint;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> placementConstraints;

private:
    // Without an animation: the dropdown left its window or was hidden while its menu showed.
    void closeAtOnce();

    kit::LayoutAttribute _menuExpandsFrom;
    std::shared_ptr<CameraFakeDropdownMenuView> _menu;
    std::shared_ptr<kit::View> _menuClippingView;
    std::shared_ptr<ClickOffMask> _clickOffMask;
    bool _menuIsOpen = false;
    talvo::Lifetime _menuLifetime;
};

} // namespace app
