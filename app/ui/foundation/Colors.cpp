#include "app/ui/foundation/Colors.h"

namespace app {

kit::Color normalColor(kit::CGFloat red, kit::CGFloat green, kit::CGFloat blue, kit::CGFloat alpha)
{
    return kit::Color::deviceRGB(red / 255, green / 255, blue / 255, alpha);
}

namespace Colors {

const kit::Color& highlightBlue()
{
    return paradise();
}

const kit::Color& highlightPink()
{
    return watermelon();
}

const kit::Color& lightHighlightPink()
{
    static const kit::Color color = normalColor(255, 94, 132, 1);
    return color;
}

const kit::Color& darkGrey()
{
    static const kit::Color color = normalColor(72, 80, 92, 1);
    return color;
}

const kit::Color& mutedGrey()
{
    static const kit::Color color = normalColor(186, 193, 202, 1);
    return color;
}

const kit::Color& lightMutedGrey()
{
    return martinGrey();
}

const kit::Color& veryLightMutedGrey()
{
    static const kit::Color color = normalColor(242, 243, 245, 1);
    return color;
}

const kit::Color& highlightGreen()
{
    static const kit::Color color = normalColor(0, 203, 121, 1);
    return color;
}

const kit::Color& green()
{
    return peppermint();
}

const kit::Color& translucentGreen()
{
    static const kit::Color color = normalColor(48, 202, 119, 0.3);
    return color;
}

const kit::Color& tenPercentTranslucentWhite()
{
    static const kit::Color color = normalColor(255, 255, 255, 0.1);
    return color;
}

const kit::Color& fifteenPercentTranslucentWhite()
{
    static const kit::Color color = normalColor(255, 255, 255, 0.15);
    return color;
}

const kit::Color& fiftyPercentTranslucentWhite()
{
    static const kit::Color color = normalColor(255, 255, 255, 0.5);
    return color;
}

const kit::Color& orange()
{
    static const kit::Color color = normalColor(245, 166, 35, 1);
    return color;
}

const kit::Color& red()
{
    return watermelon();
}

const kit::Color& gradientStart()
{
    static const kit::Color color = normalColor(7, 69, 149, 1);
    return color;
}

const kit::Color& gradientEnd()
{
    static const kit::Color color = normalColor(101, 137, 164, 1);
    return color;
}

const kit::Color& primaryButtonBlueNormal()
{
    return paradise();
}

const kit::Color& primaryButtonPinkNormal()
{
    return watermelon();
}

const kit::Color& primaryButtonPinkHover()
{
    return watermelonHover();
}

const kit::Color& primaryButtonPinkDown()
{
    return watermelonPressed();
}

const kit::Color& dialogInputTextGray()
{
    return fiftyShadesDarker();
}

const kit::Color& paradise()
{
    static const kit::Color color = normalColor(0, 167, 244, 1);
    return color;
}

const kit::Color& paradiseHover()
{
    static const kit::Color color = normalColor(38, 180, 245, 1);
    return color;
}

const kit::Color& paradisePressed()
{
    static const kit::Color color = normalColor(0, 157, 228, 1);
    return color;
}

const kit::Color& paradiseDisabled()
{
    static const kit::Color color = normalColor(0, 167, 244, 0.4);
    return color;
}

const kit::Color& peppermint()
{
    static const kit::Color color = normalColor(48, 202, 119, 1);
    return color;
}

const kit::Color& peppermintHover()
{
    static const kit::Color color = normalColor(55, 219, 131, 1);
    return color;
}

const kit::Color& peppermintPressed()
{
    static const kit::Color color = normalColor(1, 187, 104, 1);
    return color;
}

const kit::Color& peppermintDisabled()
{
    static const kit::Color color = normalColor(48, 202, 119, 0.4);
    return color;
}

const kit::Color& watermelon()
{
    static const kit::Color color = normalColor(254, 58, 104, 1);
    return color;
}

const kit::Color& watermelonHover()
{
    static const kit::Color color = normalColor(255, 80, 134, 1);
    return color;
}

const kit::Color& watermelonPressed()
{
    static const kit::Color color = normalColor(215, 1, 88, 1);
    return color;
}

const kit::Color& watermelonDisabled()
{
    static const kit::Color color = normalColor(254, 58, 104, 0.4);
    return color;
}

const kit::Color& martinGrey()
{
    static const kit::Color color = normalColor(203, 210, 218, 1);
    return color;
}

const kit::Color& martinGreyHover()
{
    static const kit::Color color = normalColor(227, 234, 239, 1);
    return color;
}

const kit::Color& martinGreyPressed()
{
    static const kit::Color color = normalColor(213, 222, 228, 1);
    return color;
}

const kit::Color& martinGreyDisabled()
{
    static const kit::Color color = normalColor(203, 210, 218, 0.4);
    return color;
}

const kit::Color& koala()
{
    static const kit::Color color = normalColor(133, 139, 147, 1);
    return color;
}

const kit::Color& maxSteel()
{
    static const kit::Color color = normalColor(161, 178, 195, 1);
    return color;
}

const kit::Color& fiftyShadesDarker()
{
    static const kit::Color color = normalColor(86, 98, 113, 1);
    return color;
}

const kit::Color& darkKnight()
{
    static const kit::Color color = normalColor(74, 74, 74, 1);
    return color;
}

const kit::Color& maru()
{
    static const kit::Color color = normalColor(28, 28, 29, 1);
    return color;
}

const kit::Color& veryLightBlue()
{
    static const kit::Color color = normalColor(233, 236, 243, 1);
    return color;
}

const kit::Color& ghost()
{
    static const kit::Color color = normalColor(246, 248, 250, 1);
    return color;
}

const kit::Color& pseudoDisabledCameraAndMic()
{
    static const kit::Color color = normalColor(206, 147, 164, 0.4);
    return color;
}

} // namespace Colors
} // namespace app
