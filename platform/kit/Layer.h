#pragma once

// The layer tree lives with the layers and animations; this name stays for the views that include it.
#include "platform/kit/layers/Layer.h"
