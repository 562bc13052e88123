/*
 * Keeps one record per view, attached under a private key, and drives a tooltip window from mouse
 * events. Setting a text creates the record, installs the tracking area and the shared mouse hook,
 * and resets the state. The hook then writes the pointer state into the record before it shows or
 * dismisses, because `showCustomToolTip()` decides from that state alone. A view without a record
 * is ignored throughout.
 */
#include "app/ui/foundation/CustomToolTip.h"

#include "app/ui/foundation/CustomToolTipWindow.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"

#include <utility>

namespace app {

namespace {

// Everything a view's tooltip holds, attached to the view so that it goes with it. A window still
// showing when the view goes is closed, so that no tooltip is left floating above everything.
struct CustomToolTipRecord {
    std::optional<std::string> text;
    // Kept so that the same object can be handed to `removeTrackingArea()` later.
    std::shared_ptr<kit::TrackingArea> trackingArea;
    // Empty until a text is set; without it state updates and showing do nothing.
    std::optional<CustomToolTipViewMetadata> metadata;
    std::shared_ptr<CustomToolTipWindow> window;

    ~CustomToolTipRecord()
    {
        if (window)
            window->close();
    }
};

// Only the address matters, as the key; the value is never read.
const char kRecordKey = 0;

CustomToolTipRecord* existingRecord(const kit::View& view)
{
    // The cast relies on `record()` being the one place that stores under this key, always with
    // this type.
    return static_cast<CustomToolTipRecord*>(view.associatedObject(&kRecordKey).get());
}

CustomToolTipRecord& record(kit::View& view)
{
    if (auto* found = existingRecord(view))
        return *found;
    auto made = std::make_shared<CustomToolTipRecord>();
    view.setAssociatedObject(&kRecordKey, made);
    return *made;
}

void handleMouseEvent(kit::View& view, const kit::Event& event)
{
    if (!existingRecord(view))
        return;
    switch (event.type()) {
    case kit::EventType::mouseEntered:
        // `hover` has to be true before the next call, which otherwise returns without showing.
        updateCustomToolTipViewMetadata(view, true, std::nullopt, std::nullopt);
        showCustomToolTip(view);
        break;
    case kit::EventType::mouseExited:
        updateCustomToolTipViewMetadata(view, false, std::nullopt, std::nullopt);
        dismissCustomToolTip(view);
        break;
    case kit::EventType::leftMouseDown:
        // While `down` stays true a new entry shows nothing, so dragging out and back in with the
        // button held brings up no tooltip.
        updateCustomToolTipViewMetadata(view, std::nullopt, true, std::nullopt);
        dismissCustomToolTip(view);
        break;
    case kit::EventType::leftMouseUp:
        updateCustomToolTipViewMetadata(view, std::nullopt, false, std::nullopt);
        dismissCustomToolTip(view);
        break;
    default:
        break;
    }
}

void installHooksOnce()
{
    static const bool installed = [] {
        // The static initialiser runs once per process, however many views get a text.
        kit::View::setSharedMouseEventHook(&handleMouseEvent);
        return true;
    }();
    (void)installed;
}

} // namespace

void setCustomToolTip(kit::View& view, std::optional<std::string> text)
{
    if (!text) {
        if (auto* found = existingRecord(view); found && found->trackingArea)
            view.removeTrackingArea(found->trackingArea);
        return;
    }
    installHooksOnce();
    configureTackingArea(view);
    auto& entry = record(view);
    entry.text = std::move(text);
    // Resets `hover` and `visible` even if a window is up; that window stays in the record, where
    // the next show or dismissal finds it.
    entry.metadata = CustomToolTipViewMetadata{};
}

void configureTackingArea(kit::View& view)
{
    // Creates the record if there is none, so this also works on a view without a text.
    auto& entry = record(view);
    if (entry.trackingArea)
        view.removeTrackingArea(entry.trackingArea);
    unsigned options = kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways |
                       kit::trackingEnabledDuringMouseDrag | kit::trackingInVisibleRect;
    // A tooltip showing now means the pointer is over the view: the new area starts inside, so that
    // leaving still closes the window already showing.
    if (entry.window)
        options |= kit::trackingAssumeInside;
    entry.trackingArea = kit::TrackingArea::make(view.bounds(), options, view.shared_from_this());
    view.addTrackingArea(entry.trackingArea);
}

std::optional<std::string> customToolTip(const kit::View& view)
{
    const auto* found = existingRecord(view);
    return found ? found->text : std::nullopt;
}

std::optional<CustomToolTipViewMetadata> customToolTipViewMetadata(const kit::View& view)
{
    const auto* found = existingRecord(view);
    return found ? found->metadata : std::nullopt;
}

void updateCustomToolTipViewMetadata(kit::View& view, std::optional<bool> hover, std::optional<bool> down,
                                     std::optional<bool> visible)
{
    auto* found = existingRecord(view);
    if (!found || !found->metadata)
        return;
    if (hover)
        found->metadata->hover = *hover;
    if (down)
        found->metadata->down = *down;
    if (visible)
        found->metadata->visible = *visible;
}

std::shared_ptr<CustomToolTipWindow> customToolTipWindow(const kit::View& view)
{
    const auto* found = existingRecord(view);
    return found ? found->window : nullptr;
}

void showCustomToolTip(kit::View& view)
{
    auto* found = existingRecord(view);
    if (!found || !found->text || !found->metadata)
        return;
    const CustomToolTipViewMetadata state = *found->metadata;
    // Needs the pointer inside, no button held and nothing marked as showing.
    if (state.down || !state.hover || state.visible)
        return;
    // A window from before a reset of the state is closed rather than left floating unrecorded.
    if (found->window)
        std::exchange(found->window, nullptr)->close();
    auto window = std::make_shared<CustomToolTipWindow>();
    window->setTooltip(*found->text);
    found->window = window;
    found->metadata->visible = true;
    window->orderFront();

    kit::Rect anchor = kit::Rect::zero();
    // Bounds go to window coordinates, then to the screen. A view outside any window keeps the
    // zero rectangle as its anchor.
    if (kit::Window* host = view.window())
        anchor = host->convertRectToScreen(view.convertRectTo(view.bounds(), nullptr));
    const kit::Size size = window->frame().size;
    // With an anchor whose middle is x 300 and top is y 500, a window 120 wide gets its origin at
    // (240, 504).
    window->setFrame({{anchor.midX() - size.width / 2, anchor.maxY() + 4}, size}, true);
}

void dismissCustomToolTip(kit::View& view)
{
    auto* found = existingRecord(view);
    if (!found || !found->window)
        return;
    // The record lets go of the window before closing it, while the local pointer keeps it alive
    // for `removeChildWindow()` below.
    auto window = std::move(found->window);
    found->window = nullptr;
    window->close();
    if (kit::Window* host = view.window())
        host->removeChildWindow(window);
    // Without this the next entry would take the tooltip as still showing and return early.
    if (found->metadata)
        found->metadata->visible = false;
}

} // namespace app
