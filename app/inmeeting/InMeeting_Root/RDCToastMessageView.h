#pragma once

#include "platform/kit/View.h"

#include <memory>

namespace kit {
class TextField;
}

namespace app {

// The remote-control toast: one white line on a dark rounded card. Made with `create`.
class RDCToastMessageView final : public kit::View {
public:
    static std::shared_ptr<RDCToastMessageView> create();
    RDCToastMessageView();

    const std::shared_ptr<kit::TextField>& messageLabel() const { return _messageLabel; }

private:
    std::shared_ptr<kit::TextField> _messageLabel;
};

} // namespace app
