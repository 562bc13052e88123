/*
 * Shows one participant row and turns a mouse release or an accessibility press into opening the
 * conversation. create() builds the subviews and constraints once; setObjectValue() then hands
 * over an entry, and configure() binds the labels, the badge and the fonts to its properties.
 * Because a cell can be given another entry later, configure() first replaces the updater and the
 * scroll subscription of the previous one. The hover highlight follows enter and exit events and
 * is worked out again from the pointer's position whenever the tracking areas are renewed, which
 * also happens on scrolling.
 */
#include "app/chat/DirectMessages/DirectMessageParticipantCellView.h"

#include "app/chat/DirectMessages/DirectMessageListViewModel.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {
constexpr unsigned kTrackingOptions =
    kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingActiveAlways;
// The distance of the labels from the leading edge and of the badge from the trailing edge, where
// it is used with a minus sign.
constexpr kit::CGFloat kMargin = 16;
} // namespace

// --- BadgeContainer and FakeCellButton ----------------------------------------------------------------

void BadgeContainer::draw(const kit::Rect& dirtyRect)
{
    kit::View::draw(dirtyRect);
    if (auto backing = layer())
        centerAnchorPoint(*backing);
}

std::shared_ptr<FakeCellButton> FakeCellButton::create()
{
    // The frame can start at zero, because build() pins all four edges of the button to the cell.
    return SimpleButton::make<FakeCellButton>(kit::Rect::zero());
}

void FakeCellButton::customize()
{
    SimpleButton::customize();
    // Set after the base class has applied its own look. The button covers the whole row from
    // above, so a background in any state would hide the labels.
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
}

void FakeCellButton::mouseDown(const kit::Event&)
{
    // Presses belong to the row.
}

// Takes the button out of mouse hit testing although it lies on top, so clicks reach the cell and
// its mouseUp(). The button's action remains for presses that do not come from the mouse.
kit::View* FakeCellButton::hitTest(kit::Point)
{
    return nullptr;
}

// --- DirectMessageParticipantCellView ---------------------------------------------------------------

std::shared_ptr<DirectMessageParticipantCellView> DirectMessageParticipantCellView::create(kit::CGFloat width)
{
    auto cell = std::make_shared<DirectMessageParticipantCellView>(kit::Rect{{0, 0}, {width, kHeight}});
    // Kept out of the constructor because build() needs shared_from_this(), which works only once
    // a shared pointer owns the cell.
    cell->build();
    return cell;
}

DirectMessageParticipantCellView::DirectMessageParticipantCellView(const kit::Rect& frame)
    : kit::TableCellView(frame)
{
}

// Meant to run once per cell: it creates and adds every subview, so a second call would add a
// second set.
void DirectMessageParticipantCellView::build()
{
    setIdentifier(std::string(identifier));
    _fakeCellButton = FakeCellButton::create();
    _badgeContainer = std::make_shared<BadgeContainer>();
    _badge = kit::TextField::labelWithString("");
    _badge->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
    _badge->setTextColor(kit::Color::white());
    _badge->setAlignment(kit::TextAlignment::center);
    _nameTextField = kit::TextField::labelWithString("");
    _nameTextField->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    _nameTextField->setTextColor(Colors::fiftyShadesDarker());
    _nameTextField->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _previewMessageTextField = kit::TextField::labelWithString("");
    _previewMessageTextField->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _previewMessageTextField->setTextColor(Colors::maxSteel());
    _previewMessageTextField->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _topDividerLine = std::make_shared<BackgroundFillView>();
    _topDividerLine->setBackgroundColor(Colors::veryLightMutedGrey());
    auto bottomDivider = std::make_shared<BackgroundFillView>();
    bottomDivider->setBackgroundColor(Colors::veryLightMutedGrey());

    // The button comes last and so lies above the other subviews.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_nameTextField, _previewMessageTextField, _badgeContainer,
                                                 _topDividerLine, bottomDivider, _fakeCellButton}) {
        // Otherwise the constraints made from the autoresizing mask would conflict with those
        // activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    _badge->setTranslatesAutoresizingMaskIntoConstraints(false);
    _badgeContainer->addSubview(_badge);
    _badge->setWantsLayer(true);
    // The layer has to be requested before the next two lines use it.
    _badgeContainer->setWantsLayer(true);
    _badgeContainer->layer()->setBackgroundColor(Colors::watermelon());
    // Half the badge's height of 16, which gives round ends, and a circle at the minimum width of
    // 16.
    _badgeContainer->layer()->setCornerRadius(8);
    // Left out of the activated set below; configure() switches it on while the preview is empty.
    // The preview's centre stays 8 below the cell's centre and the name ends at the preview's top.
    // With both labels 16 high, the preview spans 0 to 16 below the centre and the name the 16
    // above it; at height zero the name spans 8 above to 8 below and is centred.
    _previewMessageZeroHeightConstraint = _previewMessageTextField->heightAnchor().constraint(0);

    // The badge grows with its text plus 4 on each side: text 20 wide gives 28. Text 5 wide would
    // give 13, so the minimum of 16 applies, the label is stretched to 8 and its centred alignment
    // keeps the digit in the middle.
    kit::LayoutConstraint::activate({
        _topDividerLine->topAnchor().constraint(topAnchor()),
        _topDividerLine->leadingAnchor().constraint(leadingAnchor()),
        _topDividerLine->trailingAnchor().constraint(trailingAnchor()),
        _topDividerLine->heightAnchor().constraint(1),
        bottomDivider->bottomAnchor().constraint(bottomAnchor()),
        bottomDivider->leadingAnchor().constraint(leadingAnchor()),
        bottomDivider->trailingAnchor().constraint(trailingAnchor()),
        bottomDivider->heightAnchor().constraint(1),
        _nameTextField->leadingAnchor().constraint(leadingAnchor(), kMargin),
        _nameTextField->trailingAnchor().constraintLessThanOrEqual(_badgeContainer->leadingAnchor(), -8),
        _nameTextField->bottomAnchor().constraint(_previewMessageTextField->topAnchor()),
        _previewMessageTextField->leadingAnchor().constraint(_nameTextField->leadingAnchor()),
        _previewMessageTextField->trailingAnchor().constraintLessThanOrEqual(_badgeContainer->leadingAnchor(),
                                                                             -8),
        _nameTextField->topAnchor().constraintGreaterThanOrEqual(topAnchor(), 4),
        _previewMessageTextField->bottomAnchor().constraintLessThanOrEqual(bottomAnchor(), -4),
        _previewMessageTextField->centerYAnchor().constraint(centerYAnchor(), 8),
        _badgeContainer->trailingAnchor().constraint(trailingAnchor(), -kMargin),
        _badgeContainer->centerYAnchor().constraint(centerYAnchor()),
        _badgeContainer->heightAnchor().constraint(16),
        _badgeContainer->widthAnchor().constraintGreaterThanOrEqual(16),
        _badge->leadingAnchor().constraint(_badgeContainer->leadingAnchor(), 4),
        _badge->trailingAnchor().constraint(_badgeContainer->trailingAnchor(), -4),
        _badge->centerYAnchor().constraint(_badgeContainer->centerYAnchor()),
        _fakeCellButton->topAnchor().constraint(topAnchor()),
        _fakeCellButton->bottomAnchor().constraint(bottomAnchor()),
        _fakeCellButton->leadingAnchor().constraint(leadingAnchor()),
        _fakeCellButton->trailingAnchor().constraint(trailingAnchor()),
    });
    // The press target of assistive tools; the mouse goes to the row.
    std::weak_ptr<DirectMessageParticipantCellView> weak =
        std::static_pointer_cast<DirectMessageParticipantCellView>(shared_from_this());
    // The cell owns the button and the button its action, so a strong capture would keep the cell
    // alive for good. The model is null until the first entry arrives.
    _fakeCellButton->setAction([weak](kit::Control&) {
        auto self = weak.lock();
        if (self && self->_model)
            self->_model->select();
    });
}

void DirectMessageParticipantCellView::setObjectValue(std::any value)
{
    kit::TableCellView::setObjectValue(value);
    // An empty value leaves the present entry and its bindings in place.
    if (!value.has_value())
        return;
    // This form of any_cast gives null on a wrong type instead of throwing. The type must match
    // exactly: the value has to hold a shared pointer to a non-const entry. A null entry is fatal
    // as well.
    const auto* entry = std::any_cast<std::shared_ptr<DirectMessageParticipantEntry>>(&value);
    if (!entry || !*entry)
        foundation::fatalError("A direct-message row's object value is not a participant entry");
    _model = *entry;
    configure(_model);
}

void DirectMessageParticipantCellView::configure(const std::shared_ptr<DirectMessageParticipantEntry>& entry)
{
    std::weak_ptr<DirectMessageParticipantCellView> weak =
        std::static_pointer_cast<DirectMessageParticipantCellView>(shared_from_this());
    // Assigning a new lifetime ends the subscription to the previous entry's scroll event.
    _scrollSubscription = talvo::Lifetime();
    // Scrolling moves rows under a resting pointer, so the highlight has to be worked out again
    // without a mouse movement.
    entry->events().scrolled.subscribe(_scrollSubscription, [weak] {
        if (auto self = weak.lock())
            self->updateTrackingAreas();
    });
    // Drops the bindings to the previous entry; otherwise its later changes would overwrite the
    // labels of the new one. The callbacks may capture this because the cell owns the updater, and
    // they keep the entry alive for as long as they exist.
    _updater = talvo::TalvoUpdater();
    _updater.keepUpToDate({entry->name()}, [this, entry] {
        _nameTextField->setStringValue(entry->name()->value());
        _fakeCellButton->setAccessibilityLabel(entry->name()->value());
    });
    // Text and height change together, so an empty preview takes no space and the name moves to
    // the middle.
    _updater.keepUpToDate({entry->previewMessage()}, [this, entry] {
        _previewMessageTextField->setStringValue(entry->previewMessage()->value());
        _previewMessageZeroHeightConstraint->setActive(entry->previewMessage()->value().empty());
    });
    _updater.keepUpToDate({entry->unreadMessageCount()},
                          [this, entry] { _badge->setStringValue(entry->unreadMessageCount()->value()); });
    bindVisibility(_updater, _badgeContainer, entry->badgeContainerVisible());
    _updater.keepUpToDate({entry->participantLeftMeeting()}, [this, entry] {
        _previewMessageTextField->setFont(kit::Font::requiredNamed(
            entry->participantLeftMeeting()->value() ? "ProximaNova-RegularIt" : "ProximaNova-Regular", 13));
    });
}

void DirectMessageParticipantCellView::prepareForReuse()
{
    // Clears just the texts; the entry and its bindings stay until configure() replaces them.
    kit::TableCellView::prepareForReuse();
    _previewMessageTextField->setStringValue("");
    _badge->setStringValue("");
    _nameTextField->setStringValue("");
}

void DirectMessageParticipantCellView::draw(const kit::Rect& dirtyRect)
{
    kit::TableCellView::draw(dirtyRect);
    // Painted after the base class's drawing and behind the subviews, so the labels stay readable.
    // It fills the full bounds, matching the area that setHighlight() marks for redrawing.
    if (_highlight) {
        Colors::ghost().setFill();
        kit::BezierPath::rect(bounds()).fill();
    }
}

void DirectMessageParticipantCellView::setHighlight(bool highlight)
{
    // updateTrackingAreas() reports the state again on every scroll event, so an unchanged state
    // must not cause a redraw.
    if (_highlight == highlight)
        return;
    _highlight = highlight;
    setNeedsDisplay(bounds());
}

// Also called with an empty event from updateTrackingAreas(), so neither this method nor
// mouseExited() may rely on the event's contents.
void DirectMessageParticipantCellView::mouseEntered(const kit::Event&)
{
    setHighlight(true);
}

void DirectMessageParticipantCellView::mouseExited(const kit::Event&)
{
    setHighlight(false);
}

void DirectMessageParticipantCellView::mouseDown(const kit::Event&)
{
    // The release decides.
}

void DirectMessageParticipantCellView::mouseUp(const kit::Event& event)
{
    // A null view means that the point is in window coordinates. Releasing outside the row cancels
    // the click.
    const auto point = convertPointFrom(event.locationInWindow(), nullptr);
    if (!bounds().contains(point))
        return;
    // Opening the conversation can take this list off the screen and release the cell, yet
    // mouseExited() is still called on it afterwards.
    auto keepAlive = shared_from_this();
    if (_model)
        _model->select();
    // Clears the highlight at once, without waiting for an exit event that may not come if the
    // view goes away.
    mouseExited(kit::Event());
}

void DirectMessageParticipantCellView::updateTrackingAreas()
{
    kit::TableCellView::updateTrackingAreas();
    auto self = std::static_pointer_cast<DirectMessageParticipantCellView>(shared_from_this());
    // Without the removal, each scroll event would add another area to the cell.
    if (_trackingArea)
        removeTrackingArea(_trackingArea);
    _trackingArea = kit::TrackingArea::make(bounds(), kTrackingOptions, self);
    addTrackingArea(_trackingArea);
    // A pointer already at rest inside or outside the new area need not produce an event, so its
    // position decides the highlight. Without a window there is no position to ask for, and the
    // highlight stays as it is.
    if (auto* host = window()) {
        const auto point = convertPointFrom(host->mouseLocationOutsideOfEventStream(), nullptr);
        if (bounds().contains(point))
            mouseEntered(kit::Event());
        else
            mouseExited(kit::Event());
    }
    // The button's area is made from its present bounds, so it too has to be renewed when the
    // layout changes.
    _fakeCellButton->trackingArea->connect(
        kit::TrackingArea::make(_fakeCellButton->bounds(), kTrackingOptions, _fakeCellButton));
}

} // namespace app
