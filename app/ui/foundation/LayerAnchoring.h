#pragma once

namespace kit {
class Layer;
}

namespace app {

// Moves the layer's anchor to the centre of its current frame without moving the frame: the position
// becomes the frame's centre and the anchor point (0.5, 0.5), so rotations and scalings pivot there.
void centerAnchorPoint(kit::Layer& layer);

// Makes the middle of the right edge the anchor (1, 0.5) and the centre of the current frame the
// position: the frame moves left by half its width.
void topRightAnchorPoint(kit::Layer& layer);

} // namespace app
