#pragma once

#include "platform/kit/layers/AnimationValue.h"

namespace app {

// An image that can be given to a layer as its contents. The kit has one image type for bitmaps and
// drawn images alike, so this is the layer's own contents type.
using LayerContentRenderableImage = kit::LayerContents;

} // namespace app
