#pragma once

#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/AnimationValue.h"

#include <memory>
#include <string>

namespace kit {

// One kind of particle an emitter layer sends out, and how each one moves and changes over its life.
// A "range" widens a value to value ± range for each particle (an emission range widens the direction
// to ± half of it); a "speed" changes a value per second of a particle's age.
//
// Directions: the emission longitude is the angle in the layer's plane from the layer's −y axis,
// turning towards +x: 0 sends particles towards −y, π towards +y. Accelerations are in points per
// second squared in the layer's (y-up) coordinates.
class EmitterCell final {
public:
    static std::shared_ptr<EmitterCell> make() { return std::make_shared<EmitterCell>(); }

    std::string name;
    bool isEnabled = true;
    // Particles per second, times the layer's multiplier.
    double birthRate = 0;
    double lifetime = 0;
    double lifetimeRange = 0;
    double velocity = 0;
    double velocityRange = 0;
    double xAcceleration = 0;
    double yAcceleration = 0;
    double emissionLongitude = 0;
    double emissionRange = 0;
    // Radians per second.
    double spin = 0;
    double spinRange = 0;
    double scale = 1;
    double scaleRange = 0;
    double scaleSpeed = 0;
    Color color{1, 1, 1, 1};
    double redRange = 0, greenRange = 0, blueRange = 0, alphaRange = 0;
    double redSpeed = 0, greenSpeed = 0, blueSpeed = 0, alphaSpeed = 0;
    LayerContents contents;
    double contentsScale = 1;
};

} // namespace kit
