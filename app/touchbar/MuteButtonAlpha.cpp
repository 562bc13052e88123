/*
 * Checks the enabled flag first, so disabled with pseudo-disabled gives 0.8, not 0.6.
 */
#include "app/touchbar/MuteButtonAlpha.h"

namespace app {

double muteButtonAlpha(bool enabled, bool pseudoDisabled)
{
    if (!enabled)
        return 0.8;
    return pseudoDisabled ? 0.6 : 1.0;
}

} // namespace app
