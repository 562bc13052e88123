#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <vector>

namespace kit {

class BezierPath;

// A run of colours at locations 0–1, drawn linearly or radially into the current graphics context.
class Gradient {
public:
    // From `starting` at 0 to `ending` at 1.
    Gradient(Color starting, Color ending);
    // Colours spread evenly when `locations` is empty; otherwise one location per colour, sorted.
    explicit Gradient(std::vector<Color> colors, std::vector<CGFloat> locations = {});

    const std::vector<Color>& colors() const { return _colors; }
    const std::vector<CGFloat>& locations() const { return _locations; }
    // The colour at `location`, interpolated between the stops; clamped at the ends.
    Color interpolatedColor(CGFloat location) const;

    // Fills `rect` along `angle` degrees, counter-clockwise from the x axis in the user space: 90 runs
    // from the bottom up, and 270 puts the start colour on top in an unflipped view. The gradient
    // spans the rectangle's extent in that direction.
    void draw(const Rect& rect, CGFloat angle) const;
    // The same, clipped to `path` and spanning its bounds.
    void draw(const BezierPath& path, CGFloat angle) const;
    // From `start` to `end`, extended past both ends with the end colours.
    void drawLinear(Point start, Point end) const;
    // From the circle (`startCenter`, `startRadius`) to (`endCenter`, `endRadius`).
    void drawRadial(Point startCenter, CGFloat startRadius, Point endCenter, CGFloat endRadius) const;
    // Radially from the centre of `rect` out to its corner.
    void drawRadial(const Rect& rect) const;

private:
    void paintLinear(Point start, Point end) const;

    std::vector<Color> _colors;
    std::vector<CGFloat> _locations;
};

} // namespace kit
