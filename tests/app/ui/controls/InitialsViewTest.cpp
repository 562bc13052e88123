/*
 * Checks a round grey view with a white label, first through its layout values and then through
 * the drawn pixels. The corner radius is set only during drawing, so the renderer must run before
 * the radius is read, and once more before the pixels are.
 */
#include "app/ui/controls/InitialsView.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

using namespace app;

TEST(InitialsView, GreyDiscWithAWhiteLabelAsWideAsTheView)
{
    foundation::TestClock clock;
    auto view = InitialsView::create(kit::Rect{{0, 0}, {40, 40}});
    ASSERT_TRUE(view->label);
    EXPECT_TRUE(view->label->stringValue().empty()) << "the owner sets the text";
    // Far too long for 40 points, so the width check below shows that the view limits the label
    // and not the other way round.
    view->label->setStringValue("Bartholomew Featherstonehaugh");
    view->layoutSubtreeIfNeeded();

    EXPECT_DOUBLE_EQ(view->label->frame().width(), 40) << "a long text is held to the view's width";
    EXPECT_DOUBLE_EQ(view->label->frame().midY(), 20);
    EXPECT_EQ(view->label->lineBreakMode(), kit::LineBreakMode::byTruncatingMiddle);
    EXPECT_EQ(view->label->font(), kit::Font::requiredNamed("ProximaNova-Bold", 11));
    EXPECT_EQ(view->label->textColor(), kit::Color::white());
    EXPECT_EQ(view->layer()->backgroundColor(), normalColor(216, 216, 216, 1));

    render::WindowRenderer renderer(std::static_pointer_cast<kit::View>(view), 1);
    renderer.display();
    EXPECT_DOUBLE_EQ(view->layer()->cornerRadius(), 20) << "half the height, set while drawing";
    renderer.display(); // the radius set by the first drawing shapes the frames from then on
    const auto& bitmap = *renderer.bitmap();
    // About 27 from the centre at (20, 20), so outside the radius of 20. Either a transparent or a
    // nearly white pixel passes.
    const kit::Color corner = bitmap.colorAt(1, 1);
    EXPECT_TRUE(corner.alphaComponent() < 0.1 || corner.redComponent() > 0.97)
        << "outside the disc: " << corner.redComponent() << " " << corner.alphaComponent();
    // Straight above or below the centre at a distance of 17: inside the disc, but away from the
    // label's letters in the middle.
    const kit::Color edge = bitmap.colorAt(20, 3);
    EXPECT_NEAR(edge.redComponent(), 216.0 / 255, 0.02);
    EXPECT_NEAR(edge.alphaComponent(), 1, 0.02);
}
