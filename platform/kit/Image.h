#pragma once

// The kit's picture type lives with the drawing code; this header keeps the short include path.
#include "platform/kit/drawing/Image.h"
