// The close buttons show their plain image when idle or disabled and their hover image under the
// pointer and while pressed.

#include "tests/app/ui/controls/ButtonTestSupport.h"

#include "app/ui/controls/CloseButton.h"

namespace {

using app::CloseButton;
using app::DialogCloseButton;
using app::SimpleButton;

class CloseButtonTest : public ButtonWindowTest {};

TEST_F(CloseButtonTest, eachStateShowsItsCloseImage)
{
    struct Case {
        const char* name;
        std::shared_ptr<SimpleButton> button;
        const char* plain;
        const char* hover;
        bool squareCorners;
    };
    // Both buttons are made with an empty frame and get their real one from add(). Only the
    // dialog's button is expected to have a fixed corner radius, which is 0.
    const Case cases[] = {
        {"close", SimpleButton::make<CloseButton>(kit::Rect::zero()), "close_button_12px", "close_button_12px_hover",
         false},
        {"dialog close", SimpleButton::make<DialogCloseButton>(kit::Rect::zero()), "close", "close_hover", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = add(c.button, kit::Rect(20, 20, 24, 24));
        const auto plain = kit::Image::named(c.plain);
        const auto hover = kit::Image::named(c.hover);
        // Without this, two failed lookups could compare equal to a missing image and let the
        // checks below pass.
        ASSERT_TRUE(plain && hover);
        EXPECT_EQ(button->image(), plain);
        button->enabledProperty->connect(false);
        EXPECT_EQ(button->image(), plain) << "disabled shows the plain image, not a greyed one";
        button->enabledProperty->connect(true);
        // The middle of the button: 20 + 24 / 2 = 32 on both axes.
        moveTo({32, 32});
        EXPECT_EQ(button->image(), hover);
        EXPECT_EQ(button->cornerRadius.isAutomatic(), !c.squareCorners);
        if (c.squareCorners) {
            EXPECT_EQ(button->cornerRadiusValue(), 0);
        }
        // Leaving restores the plain image, and it also parks the pointer away from the spot where
        // the next case adds its button, which has to start idle.
        moveTo({200, 200});
        EXPECT_EQ(button->image(), plain);
        button->removeFromSuperview();
    }
}

} // namespace
