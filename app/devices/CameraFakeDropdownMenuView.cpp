/*
 * Shows cameras as a scrolling column of rows, each with a live preview, a name and marks for
 * selection and trouble. A property of entries feeds the menu: each change runs reloadRows(),
 * which reuses rows by position and hands each its entry, and a row redraws itself when its
 * entry's selection or its hover state changes. Heights derive from the menu's width, so layout()
 * asks for a new height when that width changes. A click selects the entry and then raises an
 * event on the menu; closing is left to whoever listens.
 */
#include "app/devices/CameraFakeDropdownMenuView.h"

#include "app/devices/DeviceSelectionDropdown.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
constexpr kit::CGFloat kSideInset = 20;
// Part of each row's frame: the row leaves half of it, 1, above its picture and half below.
constexpr kit::CGFloat kRowGap = 2;
constexpr kit::CGFloat kTitleArea = 28; // title line and the space over the first row
constexpr kit::CGFloat kTopInset = 8;   // without the title
constexpr kit::CGFloat kIconSize = 16;
// Rows from the top down.
class FlippedView final : public kit::View {
public:
    FlippedView()
        : kit::View(kit::Rect{})
    {
    }
    // With y growing downwards, row n can be placed at n times the row height and the first row is
    // on top.
    bool isFlipped() const override { return true; }
};
} // namespace

// ---- Row ----

std::shared_ptr<CameraFakeDropdownMenuItemView> CameraFakeDropdownMenuItemView::make()
{
    // setUp() is separate from the constructor because it uses shared_from_this(), which needs the
    // shared pointer to exist already. A row made without make() has no subviews, and its other
    // methods would dereference null.
    auto row = std::make_shared<CameraFakeDropdownMenuItemView>();
    row->setUp();
    return row;
}

CameraFakeDropdownMenuItemView::CameraFakeDropdownMenuItemView()
    : kit::View(kit::Rect{})
{
}

void CameraFakeDropdownMenuItemView::setUp()
{
    setAccessibilityRole(kit::AccessibilityRole::menuItem);
    _borderView = std::make_shared<kit::View>(kit::Rect{});
    _borderView->setWantsLayer(true);
    _borderView->layer()->setMasksToBounds(true);
    addSubview(_borderView);
    _previewView = std::make_shared<kit::View>(kit::Rect{});
    _previewView->setWantsLayer(true);
    _previewView->layer()->setBackgroundColor(kit::Color{0, 0, 0, 1});
    _borderView->addSubview(_previewView);
    // Subviews added later lie on top: the mask dims the preview but not the name and the marks,
    // which follow it.
    _hoverMask = std::make_shared<kit::View>(kit::Rect{});
    _hoverMask->setWantsLayer(true);
    _hoverMask->layer()->setBackgroundColor(kit::Color{0, 0, 0, 0.56});
    _borderView->addSubview(_hoverMask);
    _nameLabel = kit::TextField::labelWithString(std::string());
    _nameLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    _nameLabel->setTextColor(kit::Color::white());
    _nameLabel->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    addShadow(*_nameLabel, kit::Color{0, 0, 0, 1}, 2, {0, -1});
    _borderView->addSubview(_nameLabel);
    _exclamationIndicator =
        std::make_shared<DeviceSelectionIndicatorImage>(kit::Image::named("exclamation_red"));
    _exclamationIndicator->setHidden(true);
    _borderView->addSubview(_exclamationIndicator);
    _checkmark = kit::ImageView::imageView(kit::Image::named("green_checkmark"));
    _checkmark->setAccessibilityLabel(
        foundation::localized("Selected", "accessibility label for dropdown selected checkmark"));
    _checkmark->setHidden(true);
    _borderView->addSubview(_checkmark);

    std::weak_ptr<CameraFakeDropdownMenuItemView> weakSelf =
        std::static_pointer_cast<CameraFakeDropdownMenuItemView>(shared_from_this());
    // Tied to the row's own lifetime, whereas the watch on the selection in setEntry() ends with
    // each entry.
    _hover->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateLook();
    });
    updateLook();
}

void CameraFakeDropdownMenuItemView::setEntry(std::shared_ptr<CameraDropdownEntry> entry)
{
    // A reload that leaves this position unchanged ends here, so its live preview is not taken out
    // and put back.
    if (entry == _entry)
        return;
    // Without this the former entry's selection would go on redrawing the row. Passing null does
    // just this much before the row is dropped.
    _entryLifetime.end();
    _entry = std::move(entry);
    if (!_entry)
        return;
    // The preview moves into this row; a row that showed it before lets it go.
    if (const auto& preview = _entry->preview) {
        preview->removeFromSuperview();
        preview->setTranslatesAutoresizingMaskIntoConstraints(false);
        _previewView->addSubview(preview);
        fillTo(preview, _previewView);
    }
    _nameLabel->setStringValue(_entry->name);
    _exclamationIndicator->setHidden(!_entry->showExclamationIndicator);
    // Rows are reused, so the mark and its tooltip are set for every entry; otherwise those of the
    // previous camera would remain.
    _exclamationIndicator->setToolTip(_entry->exclamationIndicatorTooltip.value_or(std::string()));
    std::weak_ptr<CameraFakeDropdownMenuItemView> weakSelf =
        std::static_pointer_cast<CameraFakeDropdownMenuItemView>(shared_from_this());
    _entry->isSelected()->onChange(_entryLifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateLook();
    });
    setNeedsLayout(true);
    updateLook();
}

// Selection wins over hover: a selected row under the pointer keeps the full green border and is
// not dimmed. Without either, only the border's width is reset, as its colour no longer shows.
void CameraFakeDropdownMenuItemView::updateLook()
{
    if (!_entry)
        return;
    const auto& layer = _borderView->layer();
    if (_entry->isSelected()->value()) {
        layer->setBorderColor(Colors::green());
        layer->setBorderWidth(4);
        _checkmark->setHidden(false);
        _hoverMask->setHidden(true);
    } else if (_hover->value()) {
        layer->setBorderColor(Colors::green().withAlphaComponent(0.4));
        layer->setBorderWidth(4);
        _checkmark->setHidden(true);
        _hoverMask->setHidden(false);
    } else {
        layer->setBorderWidth(0);
        _checkmark->setHidden(true);
        _hoverMask->setHidden(true);
    }
    // The marks sit in the picture's top-right corner, the checkmark last.
    const kit::Rect box = _borderView->bounds();
    // In a picture 180 wide and 117 high the first mark goes to x = 156, y = 93. With the
    // checkmark there, the exclamation mark moves 20 to the left, to 136; without it, it takes 156
    // itself.
    kit::CGFloat x = box.width() - 8 - kIconSize;
    const kit::CGFloat y = box.height() - 8 - kIconSize;
    if (!_checkmark->isHidden()) {
        _checkmark->setFrame({{x, y}, {kIconSize, kIconSize}});
        x -= kIconSize + 4;
    }
    _exclamationIndicator->setFrame({{x, y}, {kIconSize, kIconSize}});
}

void CameraFakeDropdownMenuItemView::layout()
{
    kit::View::layout();
    const kit::Rect b = bounds();
    // A row 220 wide and 119 high gets a picture at (20, 1), 180 wide and 117 high. A row narrower
    // than 40 gets width 0, not a negative one.
    const kit::Rect picture{{kSideInset, kRowGap / 2},
                            {std::max<kit::CGFloat>(0, b.width() - 2 * kSideInset),
                             std::max<kit::CGFloat>(0, b.height() - kRowGap)}};
    _borderView->setFrame(picture);
    const kit::Rect inside{{0, 0}, picture.size};
    _previewView->setFrame(inside);
    _hoverMask->setFrame(inside);
    _nameLabel->setFrame({{8, 6}, {std::max<kit::CGFloat>(0, inside.width() - 16), 18}});
    // Has to follow the new frames, because the marks are placed from the border view's bounds.
    updateLook();
}

void CameraFakeDropdownMenuItemView::updateTrackingAreas()
{
    // The old area goes first, or areas would pile up and each crossing of the pointer would be
    // reported more than once.
    if (_trackingArea)
        removeTrackingArea(_trackingArea);
    _trackingArea = kit::TrackingArea::make(bounds(),
                                            kit::trackingMouseEnteredAndExited |
                                                kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
                                            shared_from_this());
    addTrackingArea(_trackingArea);
}

// Takes the press without acting; the row is picked on the release.
void CameraFakeDropdownMenuItemView::mouseDown(const kit::Event& /*event*/) {}

void CameraFakeDropdownMenuItemView::mouseUp(const kit::Event& /*event*/)
{
    click();
}

bool CameraFakeDropdownMenuItemView::accessibilityPerformPress()
{
    click();
    return true;
}

std::string CameraFakeDropdownMenuItemView::accessibilityTitle() const
{
    return _entry ? _entry->name : std::string();
}

void CameraFakeDropdownMenuItemView::click()
{
    // select() may change the list of entries, and reloadRows() may then drop this very row while
    // the method is still running. The extra reference keeps it alive to the end.
    auto keepAlive = shared_from_this();
    if (_entry)
        _entry->select();
    if (auto menu = parent.lock())
        menu->raiseItemSelected();
}

void CameraFakeDropdownMenuItemView::mouseEntered(const kit::Event& /*event*/)
{
    // Nothing is drawn here: the change of value runs updateLook() through the watch made in
    // setUp().
    _hover->setValue(true);
}

void CameraFakeDropdownMenuItemView::mouseExited(const kit::Event& /*event*/)
{
    _hover->setValue(false);
}

// ---- Menu ----

kit::CGFloat CameraFakeDropdownMenuView::rowHeight(kit::CGFloat menuWidth)
{
    // The picture's width, the row less both side insets, is divided by 1.778 and 16 is added: 220
    // gives 180 / 1.778 + 16, about 117.2. At width 0 the sum is negative, so the floor of 1
    // applies.
    return std::max<kit::CGFloat>(1, (menuWidth - 40) / 1.778 + 16);
}

kit::CGFloat CameraFakeDropdownMenuView::menuHeight(kit::CGFloat menuWidth, std::size_t rows,
                                                    bool titleHidden)
{
    const auto visible = static_cast<kit::CGFloat>(std::min(rows, kMaximumVisibleRows));
    // The constants match layout(): 28 for the title plus 7 under the rows is 35, and 8 plus 7 is
    // 15 without it. Two rows at width 220 with the title make 2 * 119.2 + 35, about 273.5. Rows
    // beyond the maximum add nothing, and an empty list leaves 35 or 15.
    return (rowHeight(menuWidth) + kRowGap) * visible + (titleHidden ? 15 : 35);
}

std::shared_ptr<CameraFakeDropdownMenuView> CameraFakeDropdownMenuView::make()
{
    auto menu = std::make_shared<CameraFakeDropdownMenuView>();
    menu->setUp();
    return menu;
}

// intrinsicContentSize() works from the current width, so until the first layout pass the height
// is reckoned for 220 rather than 0.
CameraFakeDropdownMenuView::CameraFakeDropdownMenuView()
    : kit::View(kit::Rect{{0, 0}, {220, 100}})
{
}

void CameraFakeDropdownMenuView::setUp()
{
    setWantsLayer(true);
    setAccessibilityRole(kit::AccessibilityRole::menu);
    setAccessibilityLabel(foundation::localized("Cameras", "accessibility label of the camera menu"));
    _backgroundView = std::make_shared<kit::View>(kit::Rect{});
    _backgroundView->setWantsLayer(true);
    _backgroundView->layer()->setCornerRadius(4);
    _backgroundView->layer()->setBackgroundColor(normalColor(232, 236, 240, 0.5));
    addSubview(_backgroundView);
    _topLabel =
        kit::TextField::labelWithString(foundation::localized("Select a camera", "title of the camera menu"));
    _topLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    _topLabel->setTextColor(Colors::fiftyShadesDarker());
    addSubview(_topLabel);
    // Four rows show at once; more scroll.
    _rowsView = std::make_shared<FlippedView>();
    _scrollView = std::make_shared<kit::ScrollView>();
    _scrollView->setHasVerticalScroller(true);
    _scrollView->setAutohidesScrollers(true);
    _scrollView->setDocumentView(_rowsView);
    addSubview(_scrollView);
    // Comes last because it needs both the menu's layer and the background view.
    applyAppearance();
}

void CameraFakeDropdownMenuView::setMenuAppearance(CameraFakeDropdownMenuViewAppearance appearance)
{
    _appearance = appearance;
    applyAppearance();
}

void CameraFakeDropdownMenuView::applyAppearance()
{
    const auto& own = layer();
    if (_appearance == CameraFakeDropdownMenuViewAppearance::RoundedWithWhiteBackground) {
        own->setBackgroundColor(kit::Color::white());
        own->setBorderColor(Colors::veryLightMutedGrey());
        own->setBorderWidth(1);
        own->setCornerRadius(2);
        _backgroundView->setHidden(true);
    } else {
        own->setBackgroundColor(kit::Color::white().withAlphaComponent(0.6));
        own->setCornerRadius(4);
        _backgroundView->setHidden(false);
    }
}

void CameraFakeDropdownMenuView::hideTitle()
{
    // Makes the menu 20 lower, 15 instead of 35 around the rows, and moves the rows up by the same
    // 20. So both the outer height and the inner placement are renewed.
    _titleHidden = true;
    _topLabel->setHidden(true);
    invalidateIntrinsicContentSize();
    setNeedsLayout(true);
}

void CameraFakeDropdownMenuView::setEntries(std::shared_ptr<const talvo::Property<CameraEntryList>> entries)
{
    // Ends the watch on the former property first, or its changes would keep reloading the rows.
    // Null stops there and leaves the rows as they are.
    _entriesLifetime.end();
    _entries = std::move(entries);
    if (!_entries)
        return;
    std::weak_ptr<CameraFakeDropdownMenuView> weakSelf =
        std::static_pointer_cast<CameraFakeDropdownMenuView>(shared_from_this());
    _entries->onChange(_entriesLifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->reloadRows();
    });
    reloadRows();
}

void CameraFakeDropdownMenuView::reloadRows()
{
    // A copy, so the loops below work on one fixed list even if the property changes while rows
    // are being filled.
    const CameraEntryList entries = _entries ? _entries->value() : CameraEntryList{};
    // Rows are added and dropped at the end only: going from 5 cameras to 3 drops the last two,
    // and the first three then take the entries at their positions.
    while (_rows.size() > entries.size()) {
        _rows.back()->setEntry(nullptr);
        _rows.back()->removeFromSuperview();
        _rows.pop_back();
    }
    while (_rows.size() < entries.size()) {
        auto row = CameraFakeDropdownMenuItemView::make();
        row->parent = std::static_pointer_cast<CameraFakeDropdownMenuView>(shared_from_this());
        _rowsView->addSubview(row);
        _rows.push_back(std::move(row));
    }
    for (std::size_t index = 0; index < entries.size(); ++index)
        _rows[index]->setEntry(entries[index]);
    invalidateIntrinsicContentSize();
    // No real width equals -1, so the next layout() asks for the height again even if the width
    // has stayed the same.
    _laidOutWidth = -1;
    setNeedsLayout(true);
}

void CameraFakeDropdownMenuView::setMaximumHeight(kit::CGFloat height)
{
    if (height == _maximumHeight)
        return;
    // Zero or less means no limit. With a limit of 492, a menu that would be 512 high becomes 492
    // and the remainder is reached by scrolling.
    _maximumHeight = height;
    invalidateIntrinsicContentSize();
    setNeedsLayout(true);
}

kit::Size CameraFakeDropdownMenuView::intrinsicContentSize() const
{
    const kit::CGFloat height = menuHeight(bounds().width(), _rows.size(), _titleHidden);
    // The width is left to the constraints around the menu; only the height is asked for, and it
    // depends on that width.
    return {kit::kNoIntrinsicMetric, _maximumHeight > 0 ? std::min(height, _maximumHeight) : height};
}

void CameraFakeDropdownMenuView::layout()
{
    ++_layoutPasses;
    kit::View::layout();
    const kit::Rect b = bounds();
    _backgroundView->setFrame(b);
    _topLabel->setFrame({{kSideInset, 8}, {std::max<kit::CGFloat>(0, b.width() - 2 * kSideInset), 18}});
    const kit::CGFloat top = _titleHidden ? kTopInset : kTitleArea;
    const kit::CGFloat height = rowHeight(b.width());
    // At the full height of 273.5 for two rows, 273.5 - 28 - 7 leaves 238.5, just the two rows, so
    // nothing scrolls.
    _scrollView->setFrame({{0, top}, {b.width(), std::max<kit::CGFloat>(0, b.height() - top - 7)}});
    // Counts every row, not only the visible ones; the difference from the scroll view's height is
    // what can be scrolled.
    _rowsView->setFrame({{0, 0}, {b.width(), static_cast<kit::CGFloat>(_rows.size()) * (height + kRowGap)}});
    for (std::size_t index = 0; index < _rows.size(); ++index)
        _rows[index]->setFrame(
            {{0, static_cast<kit::CGFloat>(index) * (height + kRowGap)}, {b.width(), height + kRowGap}});
    // The rows' height follows the width: a new width asks for a new height, the same width does not
    // (so a pass at one size starts no further pass).
    if (b.width() != _laidOutWidth) {
        _laidOutWidth = b.width();
        invalidateIntrinsicContentSize();
    }
}

// Presses and releases on the title or the margins end here, so they neither pick a camera nor
// close the menu.
void CameraFakeDropdownMenuView::mouseDown(const kit::Event& /*event*/) {}

void CameraFakeDropdownMenuView::mouseUp(const kit::Event& /*event*/) {}

void CameraFakeDropdownMenuView::viewDidMoveToWindow()
{
    kit::View::viewDidMoveToWindow();
    // A view outside a window cannot hold the keyboard focus, so leaving the window is reported as
    // losing it.
    if (!window())
        _events.noLongerFirstResponder.trigger();
}

void CameraFakeDropdownMenuView::cancelOperation(const std::any& /*sender*/)
{
    // Only reports the wish to cancel. The menu does not hide itself, as its owner runs the
    // animation and removes the mask.
    _events.cancelled.trigger();
}

} // namespace app
