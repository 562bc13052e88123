#include "app/inmeeting/InMeeting_Root/RDCToastMessageView.h"

#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<RDCToastMessageView> RDCToastMessageView::create()
{
    auto toast = std::make_shared<RDCToastMessageView>();
    toast->addSubview(toast->_messageLabel);
    kit::LayoutConstraint::activate({
        toast->_messageLabel->leadingAnchor().constraint(toast->leadingAnchor(), 24),
        toast->trailingAnchor().constraint(toast->_messageLabel->trailingAnchor(), 24),
        toast->_messageLabel->topAnchor().constraint(toast->topAnchor(), 14),
        toast->bottomAnchor().constraint(toast->_messageLabel->bottomAnchor(), 14),
    });
    return toast;
}

RDCToastMessageView::RDCToastMessageView()
    : _messageLabel(kit::TextField::labelWithString(""))
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::fromBytes(28, 28, 29, 0.9));
    _messageLabel->setTextColor(kit::Color::white());
    _messageLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
    _messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
}

} // namespace app
