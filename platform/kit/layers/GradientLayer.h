#pragma once

#include "platform/kit/layers/Layer.h"

#include <vector>

namespace kit {

// A layer that fills its bounds with a gradient between `colors`. `locations` (0–1, rising) place the
// colours along the gradient; without them the colours are spread evenly. The points are in the
// unit square of the bounds (0, 0 the bottom-left corner in y-up coordinates); the default runs from
// (0.5, 0) to (0.5, 1), so the first colour lies along the bottom edge of an unflipped layer. An
// axial gradient runs along the line between the points; a radial one spreads from the start point
// to an ellipse through the end point.
class GradientLayer : public Layer {
public:
    enum class Type { axial, radial };

    static std::shared_ptr<GradientLayer> make();

    const std::vector<Color>& colors() const { return _colors; }
    void setColors(std::vector<Color> colors);
    const std::vector<double>& locations() const { return _locations; }
    void setLocations(std::vector<double> locations);
    Point startPoint() const { return _startPoint; }
    void setStartPoint(Point point);
    Point endPoint() const { return _endPoint; }
    void setEndPoint(Point point);
    Type type() const { return _type; }
    void setType(Type type);

    // The colour at a fraction (0–1) along the gradient, for the renderer and for tests.
    Color colorAt(double fraction) const;

    // Adds "startPoint" and "endPoint".
    std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const override;
    bool setValueForKeyPath(const AnimationValue& value, std::string_view keyPath) override;

    GradientLayer() = default;

protected:
    GradientLayer(const GradientLayer&) = default;
    std::shared_ptr<Layer> copyLayer() const override;

private:
    std::vector<Color> _colors;
    std::vector<double> _locations;
    Point _startPoint{0.5, 0};
    Point _endPoint{0.5, 1};
    Type _type = Type::axial;
};

} // namespace kit
