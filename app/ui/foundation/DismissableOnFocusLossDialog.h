#pragma once

#include "platform/kit/View.h"

namespace app {

// The surface of a dialog that its owner closes when the keyboard focus moves elsewhere: it accepts
// first responder and keeps mouse downs on it to itself (they go no further up the chain). It closes
// nothing itself; watching the focus is the owning screen's work. Main thread only.
class DismissableOnFocusLossDialog : public kit::View {
public:
    using kit::View::View;

    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const kit::Event& /*event*/) override {}
};

} // namespace app
