#pragma once

#include "platform/kit/drawing/Color.h"

namespace app {

// A device-RGB colour from components on the 0–255 scale and an alpha on the 0–1 scale. The
// components are divided by 255 as given: nothing is checked or clamped.
kit::Color normalColor(kit::CGFloat red, kit::CGFloat green, kit::CGFloat blue, kit::CGFloat alpha);

// The application's shared palette. Each colour is made once, on first use, and every later call
// answers the same object; an alias answers the very object of the colour it names (so
// `&Colors::green() == &Colors::peppermint()`). The `Disabled` variants are their base at alpha 0.4.
// Main thread only, like the views that use it.
namespace Colors {

const kit::Color& highlightBlue(); // = paradise
const kit::Color& highlightPink(); // = watermelon
const kit::Color& lightHighlightPink();
const kit::Color& darkGrey();
const kit::Color& mutedGrey();
const kit::Color& lightMutedGrey(); // = martinGrey
const kit::Color& veryLightMutedGrey();
const kit::Color& highlightGreen();
const kit::Color& green(); // = peppermint
const kit::Color& translucentGreen();
const kit::Color& tenPercentTranslucentWhite();
const kit::Color& fifteenPercentTranslucentWhite();
const kit::Color& fiftyPercentTranslucentWhite();
const kit::Color& orange();
const kit::Color& red(); // = watermelon
const kit::Color& gradientStart();
const kit::Color& gradientEnd();
const kit::Color& primaryButtonBlueNormal(); // = paradise
const kit::Color& primaryButtonPinkNormal(); // = watermelon
const kit::Color& primaryButtonPinkHover();  // = watermelonHover
const kit::Color& primaryButtonPinkDown();   // = watermelonPressed
const kit::Color& dialogInputTextGray();     // = fiftyShadesDarker
const kit::Color& paradise();
const kit::Color& paradiseHover();
const kit::Color& paradisePressed();
const kit::Color& paradiseDisabled();
const kit::Color& peppermint();
const kit::Color& peppermintHover();
const kit::Color& peppermintPressed();
const kit::Color& peppermintDisabled();
const kit::Color& watermelon();
const kit::Color& watermelonHover();
const kit::Color& watermelonPressed();
const kit::Color& watermelonDisabled();
const kit::Color& martinGrey();
const kit::Color& martinGreyHover();
const kit::Color& martinGreyPressed();
const kit::Color& martinGreyDisabled();
const kit::Color& koala();
const kit::Color& maxSteel();
const kit::Color& fiftyShadesDarker();
const kit::Color& darkKnight();
const kit::Color& maru();
const kit::Color& veryLightBlue();
const kit::Color& ghost();
const kit::Color& pseudoDisabledCameraAndMic();

} // namespace Colors
} // namespace app
