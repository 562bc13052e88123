#include "app/ui/foundation/Colors.h"

#include <gtest/gtest.h>

#include <utility>

using namespace app;

TEST(Colors, NormalColorDividesTheComponentsBy255AndKeepsAlphaWithoutClamping)
{
    EXPECT_EQ(normalColor(255, 255, 255, 0.5), kit::Color(1, 1, 1, 0.5));
    const kit::Color beyond = normalColor(510, -255, 0, 2);
    EXPECT_DOUBLE_EQ(beyond.redComponent(), 2);
    EXPECT_DOUBLE_EQ(beyond.greenComponent(), -1);
    EXPECT_DOUBLE_EQ(beyond.alphaComponent(), 2);
}

TEST(Colors, MembersAreSharedObjectsAndAliasesAreTheirTargets)
{
    EXPECT_EQ(&Colors::koala(), &Colors::koala());
    const std::pair<const kit::Color*, const kit::Color*> aliases[] = {
        {&Colors::highlightBlue(), &Colors::paradise()},
        {&Colors::highlightPink(), &Colors::watermelon()},
        {&Colors::lightMutedGrey(), &Colors::martinGrey()},
        {&Colors::green(), &Colors::peppermint()},
        {&Colors::red(), &Colors::watermelon()},
        {&Colors::primaryButtonBlueNormal(), &Colors::paradise()},
        {&Colors::primaryButtonPinkNormal(), &Colors::watermelon()},
        {&Colors::primaryButtonPinkHover(), &Colors::watermelonHover()},
        {&Colors::primaryButtonPinkDown(), &Colors::watermelonPressed()},
        {&Colors::dialogInputTextGray(), &Colors::fiftyShadesDarker()},
    };
    for (const auto& [alias, target] : aliases)
        EXPECT_EQ(alias, target);
    EXPECT_NE(&Colors::paradise(), &Colors::paradiseHover());
}

TEST(Colors, ValuesAndDisabledVariants)
{
    EXPECT_EQ(Colors::gradientStart(), normalColor(7, 69, 149, 1));
    EXPECT_EQ(Colors::translucentGreen(), normalColor(48, 202, 119, 0.3));
    EXPECT_EQ(Colors::pseudoDisabledCameraAndMic(), normalColor(206, 147, 164, 0.4));
    const std::pair<const kit::Color*, const kit::Color*> families[] = {
        {&Colors::paradise(), &Colors::paradiseDisabled()},
        {&Colors::peppermint(), &Colors::peppermintDisabled()},
        {&Colors::watermelon(), &Colors::watermelonDisabled()},
        {&Colors::martinGrey(), &Colors::martinGreyDisabled()},
    };
    for (const auto& [base, disabled] : families)
        EXPECT_EQ(*disabled, base->withAlphaComponent(0.4));
    EXPECT_EQ(Colors::watermelonPressed(), normalColor(215, 1, 88, 1));
}
