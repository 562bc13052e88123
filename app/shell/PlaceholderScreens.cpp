#include "app/shell/PlaceholderScreens.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/View.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app::placeholder {

PlaceholderScreenViewController::PlaceholderScreenViewController(std::string caption)
    : _caption(std::move(caption))
{
}

void PlaceholderScreenViewController::loadView()
{
    auto view = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(Colors::darkGrey());
    auto label = QVXLabel::create();
    label->text->connect(_caption);
    label->color->connect(Colors::fiftyPercentTranslucentWhite());
    if (auto font = kit::Font::named("ProximaNova-Semibold", 24))
        label->setFont(*font);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(label);
    kit::LayoutConstraint::activate({label->centerXAnchor().constraint(view->centerXAnchor()),
                                     label->centerYAnchor().constraint(view->centerYAnchor())});
    setView(view);
}

} // namespace app::placeholder
