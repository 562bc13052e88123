#pragma once

#include "app/devices/DeviceSelectionViewModel.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/View.h"

#include <memory>
#include <vector>

namespace kit {
class ImageView;
class ScrollView;
class TextField;
} // namespace kit

namespace app {

class CameraFakeDropdownMenuView;
class DeviceSelectionIndicatorImage;

enum class CameraFakeDropdownMenuViewAppearance {
    RoundedWithTranslucentBackground,
    RoundedWithWhiteBackground
};

class CameraFakeDropdownMenuViewEvents final {
public:
    // A row was clicked (after it asked for its camera).
    basecore::Event itemSelected;
    basecore::Event noLongerFirstResponder;
    // Escape (the cancel action) reached the menu while it had the keyboard.
    basecore::Event cancelled;
};

// One camera of the menu: its live picture (green border and checkmark when selected, a faint border
// and a dark mask under the pointer), its name and its problem mark. A release selects the camera.
class CameraFakeDropdownMenuItemView final : public kit::View {
public:
    static std::shared_ptr<CameraFakeDropdownMenuItemView> make();
    CameraFakeDropdownMenuItemView();

    std::weak_ptr<CameraFakeDropdownMenuView> parent;
    const std::shared_ptr<CameraDropdownEntry>& entry() const { return _entry; }
    // Shows that entry (once per entry).
    void setEntry(std::shared_ptr<CameraDropdownEntry> entry);

    const std::shared_ptr<kit::View>& borderView() const { return _borderView; }
    const std::shared_ptr<kit::View>& hoverMask() const { return _hoverMask; }
    const std::shared_ptr<kit::TextField>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<DeviceSelectionIndicatorImage>& exclamationIndicator() const
    {
        return _exclamationIndicator;
    }
    const std::shared_ptr<kit::ImageView>& checkmark() const { return _checkmark; }
    const std::shared_ptr<talvo::StoredProperty<bool>>& hover() const { return _hover; }

    void layout() override;
    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void updateTrackingAreas() override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;
    std::string accessibilityTitle() const override;

private:
    void setUp();
    void updateLook();
    void click();

    std::shared_ptr<kit::View> _borderView;
    std::shared_ptr<kit::View> _previewView;
    std::shared_ptr<kit::View> _hoverMask;
    std::shared_ptr<kit::TextField> _nameLabel;
    std::shared_ptr<DeviceSelectionIndicatorImage> _exclamationIndicator;
    std::shared_ptr<kit::ImageView> _checkmark;
    std::shared_ptr<CameraDropdownEntry> _entry;
    std::shared_ptr<talvo::StoredProperty<bool>> _hover =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    talvo::Lifetime _lifetime;
    talvo::Lifetime _entryLifetime;
};

// The camera dropdown's menu: a title over one row per camera, each with the camera's live picture.
// Rows are as high as the width allows a 16:9 picture; the menu shows at most four rows. Clicks
// outside the rows are swallowed. Main thread only.
class CameraFakeDropdownMenuView final : public kit::View {
public:
    static constexpr std::size_t kMaximumVisibleRows = 4;
    static std::shared_ptr<CameraFakeDropdownMenuView> make();
    CameraFakeDropdownMenuView();

    // (width - 40) / 1.778 + 16, at least 1.
    static kit::CGFloat rowHeight(kit::CGFloat menuWidth);
    // The menu's height for a row count: four rows at most, plus 35 with the title, 15 without.
    static kit::CGFloat menuHeight(kit::CGFloat menuWidth, std::size_t rows, bool titleHidden);

    const CameraFakeDropdownMenuViewEvents& events() const { return _events; }
    void raiseItemSelected() { _events.itemSelected.trigger(); }
    CameraFakeDropdownMenuViewAppearance menuAppearance() const { return _appearance; }
    void setMenuAppearance(CameraFakeDropdownMenuViewAppearance appearance);
    void hideTitle();
    bool titleHidden() const { return _titleHidden; }
    // The most the menu may grow to (the room its window leaves it); the rows scroll within it. 0: no
    // limit but the four rows.
    void setMaximumHeight(kit::CGFloat height);
    // The rows follow this list.
    void setEntries(std::shared_ptr<const talvo::Property<CameraEntryList>> entries);
    const std::vector<std::shared_ptr<CameraFakeDropdownMenuItemView>>& rows() const { return _rows; }
    // Layout passes run (benchmarks).
    std::size_t layoutPasses() const { return _layoutPasses; }

    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }
    kit::Size intrinsicContentSize() const override;
    void layout() override;
    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void viewDidMoveToWindow() override;
    void cancelOperation(const std::any& sender) override;

private:
    void setUp();
    void reloadRows();
    void applyAppearance();

    std::shared_ptr<kit::View> _backgroundView;
    std::shared_ptr<kit::TextField> _topLabel;
    std::shared_ptr<kit::ScrollView> _scrollView;
    std::shared_ptr<kit::View> _rowsView;
    std::vector<std::shared_ptr<CameraFakeDropdownMenuItemView>> _rows;
    std::shared_ptr<const talvo::Property<CameraEntryList>> _entries;
    CameraFakeDropdownMenuViewAppearance _appearance =
        CameraFakeDropdownMenuViewAppearance::RoundedWithTranslucentBackground;
    CameraFakeDropdownMenuViewEvents _events;
    bool _titleHidden = false;
    kit::CGFloat _laidOutWidth = -1;
    kit::CGFloat _maximumHeight = 0;
    std::size_t _layoutPasses = 0;
    talvo::Lifetime _entriesLifetime;
};

} // namespace app
