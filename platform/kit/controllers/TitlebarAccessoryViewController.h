#pragma once

#include "platform/kit/WindowTypes.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {

// A view controller whose view is shown in a window's title bar, at the end its layout attribute
// names (`Window::addTitlebarAccessoryViewController`). Its view keeps the width it is given; the
// title bar gives it at most its own height. Main thread only.
class TitlebarAccessoryViewController : public ViewController, public TitlebarAccessory {
public:
    using ViewController::ViewController;

    std::shared_ptr<View> accessoryView() override { return view(); }
    TitlebarAccessoryPosition layoutAttribute() const override { return _layoutAttribute; }
    // Takes effect when the accessory is added to a window.
    void setLayoutAttribute(TitlebarAccessoryPosition position) { _layoutAttribute = position; }

private:
    TitlebarAccessoryPosition _layoutAttribute = TitlebarAccessoryPosition::bottom;
};

} // namespace kit
