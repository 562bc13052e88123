/*
 * Draws a grey background with rounded ends behind a centred white label. Both create overloads
 * construct the view and then run setUp, which builds the layer colour, the label and its
 * constraints; draw afterwards keeps the corner radius in step with the height.
 */
#include "app/ui/controls/InitialsView.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<InitialsView> InitialsView::create(const kit::Rect& frame)
{
    auto view = std::make_shared<InitialsView>(Construction{}, frame);
    // Runs after construction, when a shared pointer already owns the view; shared_from_this would
    // not yet work inside the constructor.
    view->setUp();
    return view;
}

std::shared_ptr<InitialsView> InitialsView::create(const kit::Coder& coder)
{
    auto view = std::make_shared<InitialsView>(Construction{}, coder);
    view->setUp();
    return view;
}

InitialsView::InitialsView(Construction, const kit::Rect& frame)
    : kit::View(frame)
{
}

InitialsView::InitialsView(Construction, const kit::Coder& coder)
    : kit::View(coder)
{
}

void InitialsView::setUp()
{
    // The layer has to be requested first, because the next statement dereferences it.
    setWantsLayer(true);
    layer()->setBackgroundColor(normalColor(216, 216, 216, 1));

    label = QVXLabel::create(kit::Rect::zero());
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 11));
    label->setAlignment(kit::TextAlignment::center);
    label->color->connect(kit::Color::white());
    label->setLineBreakMode(kit::LineBreakMode::byTruncatingMiddle);
    addSubview(label);

    // With the centring, the two at-least edges make the label exactly as wide as the view.
    kit::LayoutConstraint::activate({
        label->centerXAnchor().constraint(centerXAnchor()),
        label->centerYAnchor().constraint(centerYAnchor()),
        label->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor()),
        label->trailingAnchor().constraintGreaterThanOrEqual(trailingAnchor()),
    });
}

void InitialsView::draw(const kit::Rect& dirtyRect)
{
    kit::View::draw(dirtyRect);
    // Half the height, worked out again at each draw so that it follows a resize: a view 40 by 40
    // gets a radius of 20 and shows as a circle, a wider one as a capsule.
    if (layer())
        layer()->setCornerRadius(bounds().height() / 2);
}

} // namespace app
