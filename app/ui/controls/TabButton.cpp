/*
 * Draws a text tab whose title colour and bottom bar follow the tag selected in its group.
 * `customize()` clears the simple button's paddings and corner radius, adds the bar, and connects
 * the title colours to a property derived from `selectedButtonTag`. That derivation does two jobs:
 * it returns the title colours and repaints the bar on the way.
 */
#include "app/ui/controls/TabButton.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/VisualFormat.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<TabButton> TabButton::create(const kit::Rect& frame)
{
    return make<TabButton>(frame);
}

std::shared_ptr<TabButton> TabButton::create(const kit::Coder& coder, std::string title)
{
    return make<TabButton>(coder, std::move(title));
}

const kit::Color& TabButton::colorTextNormal()
{
    static const kit::Color color = normalColor(86, 98, 113, 1);
    return color;
}

const kit::Color& TabButton::colorTextSelected()
{
    return Colors::highlightBlue();
}

void TabButton::customize()
{
    paddingX = 0;
    paddingY = 0;
    textLeadingPadding = 0;
    cornerRadius = CornerRadius::manual(0);
    setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));

    auto bar = std::make_shared<BackgroundFillView>();
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    bar->setBackgroundColor(colorTextSelected());
    bar->setNeedsDisplay(true);
    addSubview(bar);
    const kit::VisualFormatViews views{{"horizontalBar", bar}};
    // The bar spans the full width and, by the next format, stands 4 points high on the bottom
    // edge.
    addConstraints(kit::constraintsWithVisualFormat("H:|[horizontalBar]|", {}, views));
    addConstraints(kit::constraintsWithVisualFormat("V:[horizontalBar(4)]|", {}, views));
    _horizontalBar = bar;

    // The function below ends up held by the tab's own `textColor`, so a strong pointer to the tab
    // would form a cycle and keep it alive for good. The bar does not own the tab and can be
    // captured directly.
    std::weak_ptr<TabButton> weak = std::static_pointer_cast<TabButton>(shared_from_this());
    textColor->connect(talvo::DerivedProperty<ButtonStateSet<kit::Color>>::createWithEquality(
        {}, selectedButtonTag, [weak, bar](int selectedTag) {
            auto tab = weak.lock();
            // With tabs tagged 1 and 2 and a selected tag of 2, the second tab takes this branch
            // and the first falls through to the clear bar. Both branches set the bar, since a tab
            // moves between them.
            if (tab && selectedTag == tab->tag()) {
                bar->setBackgroundColor(colorTextSelected());
                return ButtonStateSet<kit::Color>::all(colorTextSelected());
            }
            bar->setBackgroundColor(kit::Color::clear());
            return ButtonStateSet<kit::Color>::all(colorTextNormal());
        }));
    text->connect(storyboardTitle);
}

} // namespace app
