/*
 * Covers the microphone images of the self view and the gradient behind the call controls. Five
 * boolean inputs are set on a full and a minimised microphone, and the images they pick are
 * compared with named ones. The button test drives such inputs through the button's own states,
 * and the gradient test renders a view and samples its pixels.
 */
#include "app/callcontrols/Toolbar/PrimaryControlGradientView.h"
#include "app/devices/AnimatedMic/SelfViewAnimatedMicViews.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

namespace {

using app::AnimatedMicView;

struct MicInputs {
    bool pseudoDisabled, enabled, localMuted, remoteMuted, hover;
};

// The same two microphones serve for all rows, so the five inputs are set together; one left out
// would keep its value from the row before.
void setInputs(AnimatedMicView& mic, const MicInputs& in)
{
    mic.pseudoDisabled->connect(in.pseudoDisabled);
    mic.enabled->connect(in.enabled);
    mic.localMuted->connect(in.localMuted);
    mic.remoteMuted->connect(in.remoteMuted);
    mic.hover->connect(in.hover);
}

TEST(SelfViewMicTest, EachVariantChoosesItsOwnImageFirstMatchingRowWins)
{
    struct Row {
        MicInputs in;
        const char* full;    // empty: the tinted pseudo-disabled microphone
        const char* minimal; // the minimised view has no pseudo-disabled look
    };
    // Rows set several flags at once to fix the priority. With local mute, remote mute and hover
    // all on, local mute wins; without it the moderator's mute beats hover. A disabled microphone
    // under hover looks pseudo-disabled in full but hovered when minimised.
    const Row rows[] = {
        {{true, true, true, false, false}, "", "selfviewmini_mic_off"},
        {{false, false, false, false, true}, "", "selfviewmini_mic_hover"},
        {{false, true, true, true, true}, "selfview_mic_off", "selfviewmini_mic_off"},
        {{false, true, false, true, true}, "selfview_mic_moderator_off", "selfviewmini_mic_moderator_off"},
        {{false, true, false, false, true}, "selfview_mic_hover", "selfviewmini_mic_hover"},
        {{false, true, false, false, false}, "selfview_mic", "selfviewmini_mic"},
    };
    auto full = app::SelfViewAnimatedMicView::create();
    auto minimal = app::SelfViewMinimizedAnimatedMicView::create();
    for (const Row& row : rows) {
        setInputs(*full, row.in);
        setInputs(*minimal, row.in);
        SCOPED_TRACE(row.minimal);
        const auto& shown = full->imageView()->image();
        ASSERT_TRUE(shown);
        if (*row.full)
            EXPECT_EQ(shown, kit::Image::named(row.full));
        else
            EXPECT_NE(shown, kit::Image::named("mic_pseudo_disabled")) << "tinted, not the plain image";
        // Without this check a misspelt name could give null on both sides of the comparison
        // below, and the row would pass.
        ASSERT_TRUE(kit::Image::named(row.minimal));
        EXPECT_EQ(minimal->imageView()->image(), kit::Image::named(row.minimal));
    }
}

TEST(SelfViewMicTest, TheButtonFeedsBothMicrophonesAndSwapsThemAtOnceWhenMinimised)
{
    foundation::TestClock clock;
    auto button = app::SelfViewIndicatingAudioCallControlButton::create(kit::Rect(0, 0, 40, 40));
    const auto& full = button->animatedMicView();
    const auto& minimal = button->animatedMinimizedMicView();
    EXPECT_FALSE(full->isHidden());
    EXPECT_TRUE(minimal->isHidden());
    // The test does not advance the clock, so the swap has to happen within this call and not
    // through a timer.
    button->minimized->connect(true);
    EXPECT_TRUE(full->isHidden());
    EXPECT_FALSE(minimal->isHidden());

    button->level->connect(7);
    button->inSecondaryState->connect(true);
    for (const std::shared_ptr<AnimatedMicView>& mic :
         {std::shared_ptr<AnimatedMicView>(full), std::shared_ptr<AnimatedMicView>(minimal)}) {
        EXPECT_EQ(mic->level->value(), 7);
        EXPECT_TRUE(mic->localMuted->value());
        EXPECT_TRUE(mic->levelView()->isHidden()) << "muting hides the bar";
    }
    EXPECT_EQ(minimal->imageView()->image(), kit::Image::named("selfviewmini_mic_off"));
    // Local mute outranks the moderator's, so it is cleared first; otherwise the image would stay
    // selfview_mic_off.
    button->inSecondaryState->connect(false);
    button->inTertiaryState->connect(true);
    EXPECT_EQ(full->imageView()->image(), kit::Image::named("selfview_mic_moderator_off"));
}

TEST(PrimaryControlGradientViewTest, DarkAtTheTopFadingToClearAtTheBottom)
{
    auto view = std::make_shared<app::PrimaryControlGradientView>(kit::Rect(0, 0, 20, 100));
    EXPECT_FALSE(view->gradient()) << "made at the first draw";
    render::WindowRenderer renderer(std::static_pointer_cast<kit::View>(view), 1);
    renderer.setBackgroundColor(kit::Color::white());
    renderer.display();
    EXPECT_TRUE(view->gradient());
    const auto& bitmap = renderer.bitmap();
    // Row 0 is the top and row 99 the last of the 100 pixel high view. Black at half opacity over
    // white gives 0.5 * 0 + 0.5 * 1 = 0.5, the red value expected at the top.
    const auto top = bitmap->colorAt(10, 0);
    const auto middle = bitmap->colorAt(10, 50);
    const auto bottom = bitmap->colorAt(10, 99);
    EXPECT_NEAR(top.redComponent(), 0.5, 0.03) << "black at half opacity over white";
    EXPECT_GT(middle.redComponent(), top.redComponent());
    EXPECT_NEAR(bottom.redComponent(), 1.0, 0.03) << "clear at the bottom edge";
}

} // namespace
