#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kit {
class View;
}

namespace app {

class CustomToolTipWindow;

// What the tooltip of one view knows: the pointer is inside it (`hover`), the primary button was
// pressed in it and not yet released (`down`), its tooltip window shows (`visible`).
struct CustomToolTipViewMetadata {
    bool hover = false;
    bool down = false;
    bool visible = false;
};

// Drawn tooltips on any view. Setting a text installs a tracking area over the view's visible part
// (entered and exited, always active, also during drags), records the text and starts a fresh state,
// even while a tooltip shows. From then on the mouse hooks every view shares (after the event has been
// passed on) show a `CustomToolTipWindow` centred 4 points above the view the moment the pointer
// enters, and close it when the pointer leaves or a button goes down; a release does not bring it
// back, only the next entry does. A view class that handles one of these events itself without calling
// its base gets no tooltip work for that event.
//
// Setting none removes the tracking area only; the text and state stay until the next text. All of it
// is attached to the view and released with it, the showing window included (it is closed then).
//
// Main thread only.
void setCustomToolTip(kit::View& view, std::optional<std::string> text);
std::optional<std::string> customToolTip(const kit::View& view);
// Replaces the view's tooltip tracking area, if it has one, by a new one over its visible part; the
// first step of setting a text.
void configureTackingArea(kit::View& view);

// The state of the view's tooltip; none for a view that never had a text.
std::optional<CustomToolTipViewMetadata> customToolTipViewMetadata(const kit::View& view);
// Replaces the fields given, when the view has a state.
void updateCustomToolTipViewMetadata(kit::View& view, std::optional<bool> hover, std::optional<bool> down,
                                     std::optional<bool> visible);
// The window now showing the view's tooltip, if any.
std::shared_ptr<CustomToolTipWindow> customToolTipWindow(const kit::View& view);

void showCustomToolTip(kit::View& view);
void dismissCustomToolTip(kit::View& view);

} // namespace app
