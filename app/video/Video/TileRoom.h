#pragma once

#include "frameworks/talvo/Property.h"
#include "platform/kit/Geometry.h"

#include <memory>

namespace app {

// What stands over the edges of a tiled main video, for its tiles to keep clear of: the self view
// docked in the bottom-right corner (a band of the video's height, of the camera's shape) and the side
// panel's tab bar along the trailing edge. The stage that hosts the video says what holds.
struct TileRoom {
    // The docked self view's height as a fraction of the video's height; 0 while none is docked.
    kit::CGFloat selfViewBand = 0;
    // The docked self view's width to its height.
    kit::CGFloat selfViewAspect = 16.0 / 9.0;
    // The width of the strip along the trailing edge, in points.
    kit::CGFloat trailingStrip = 0;
    bool operator==(const TileRoom&) const = default;
};

using TileRoomProperty = std::shared_ptr<const talvo::Property<TileRoom>>;

} // namespace app
