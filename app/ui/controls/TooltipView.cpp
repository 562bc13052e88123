/*
 * Assembles a tooltip from a small pointer and a white box holding a label, placed entirely by
 * constraints. Both `create` overloads construct the view and then call `setUp()`, which reads the
 * arrow direction once to decide which edge the pointer takes. Pointer, box and label form an
 * unbroken chain between the top and bottom edges, so the label's size determines the size of the
 * whole view.
 */
#include "app/ui/controls/TooltipView.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<TooltipView> TooltipView::create(ArrowDirection arrowDirection)
{
    auto view = std::make_shared<TooltipView>(Token{}, arrowDirection, kit::Rect::zero());
    view->setUp();
    return view;
}

std::shared_ptr<TooltipView> TooltipView::create(const kit::Coder& coder)
{
    auto view = std::make_shared<TooltipView>(Token{}, ArrowDirection::up, coder.frame);
    // The constructor takes only the frame from the coder, so these attributes are carried over
    // one by one.
    view->setIdentifier(coder.identifier);
    view->setTag(coder.tag);
    view->setHidden(coder.hidden);
    view->setUp();
    return view;
}

TooltipView::TooltipView(Token, ArrowDirection arrowDirection, const kit::Rect& frame)
    : kit::View(frame)
    , _arrowDirection(arrowDirection)
{
}

TooltipView::~TooltipView() = default;

void TooltipView::setUp()
{
    _arrow = std::make_shared<ContextualPointer>(_arrowDirection);
    _arrow->setTranslatesAutoresizingMaskIntoConstraints(false);

    _labelContainer = std::make_shared<kit::View>();
    _labelContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Comes before `layer()` is used, because a view has a layer only after asking for one.
    _labelContainer->setWantsLayer(true);
    _labelContainer->layer()->setBackgroundColor(kit::Color::white());
    _labelContainer->layer()->setCornerRadius(2);

    _label = QVXLabel::create();
    _label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    _label->setAlignment(kit::TextAlignment::center);

    setTranslatesAutoresizingMaskIntoConstraints(false);
    // The shadow reaches past the bounds.
    setClipsToBounds(false);

    addSubview(_arrow);
    auto centre = _arrow->centerXAnchor().constraint(centerXAnchor());
    // Set before activation, so the constraint takes part in the layout at this strength from the
    // start.
    centre->setPriority(kit::LayoutPriority(400));
    // Any direction other than `down` is laid out with the pointer on top.
    const bool pointsDown = _arrowDirection == ArrowDirection::down;
    kit::LayoutConstraint::activate({
        _arrow->widthAnchor().constraint(8),
        _arrow->heightAnchor().constraint(4),
        centre,
        pointsDown ? _arrow->bottomAnchor().constraint(bottomAnchor())
                   : _arrow->topAnchor().constraint(topAnchor()),
    });

    addSubview(_labelContainer);
    // The box fills what the pointer leaves free: from the view's top to the pointer when it
    // points down, from the pointer to the view's bottom otherwise.
    kit::LayoutConstraint::activate({
        _labelContainer->leadingAnchor().constraint(leadingAnchor()),
        _labelContainer->trailingAnchor().constraint(trailingAnchor()),
        pointsDown ? _labelContainer->topAnchor().constraint(topAnchor())
                   : _labelContainer->topAnchor().constraint(_arrow->bottomAnchor()),
        pointsDown ? _labelContainer->bottomAnchor().constraint(_arrow->topAnchor())
                   : _labelContainer->bottomAnchor().constraint(bottomAnchor()),
    });

    _labelContainer->addSubview(_label);
    // These insets carry the label's size outwards. A label of 60 × 15 points gives a box of 76 ×
    // 23, and with the 4-point pointer a view of 76 × 27.
    kit::LayoutConstraint::activate({
        _label->topAnchor().constraint(_labelContainer->topAnchor(), 4),
        _label->bottomAnchor().constraint(_labelContainer->bottomAnchor(), -4),
        _label->leadingAnchor().constraint(_labelContainer->leadingAnchor(), 8),
        _label->trailingAnchor().constraint(_labelContainer->trailingAnchor(), -8),
    });

    _label->color->connect(normalColor(72, 80, 92, 1));
    // Put on the whole view and not on the box, so that the shadow takes in the pointer too.
    addShadow(*this, normalColor(28, 28, 29, 0.26), 4, {0, -2});
}

} // namespace app
