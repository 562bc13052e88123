#pragma once

#include "platform/kit/layers/Layer.h"

#include <optional>
#include <vector>

namespace kit {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };
enum class FillRule { nonZero, evenOdd };

// A layer that fills and strokes a path in its own coordinates. `strokeStart` and `strokeEnd` (0–1,
// animatable) draw only that stretch of the path's length, which is how spinners grow and retract an
// arc. Defaults: opaque black fill, no stroke, line width 1.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make();

    const std::optional<Path>& path() const { return _path; }
    void setPath(std::optional<Path> path);
    std::optional<Color> fillColor() const { return _fillColor; }
    void setFillColor(std::optional<Color> color);
    FillRule fillRule() const { return _fillRule; }
    void setFillRule(FillRule rule);
    std::optional<Color> strokeColor() const { return _strokeColor; }
    void setStrokeColor(std::optional<Color> color);
    double lineWidth() const { return _lineWidth; }
    void setLineWidth(double width);
    LineCap lineCap() const { return _lineCap; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return _lineJoin; }
    void setLineJoin(LineJoin join);
    double miterLimit() const { return _miterLimit; }
    void setMiterLimit(double limit);
    const std::vector<double>& lineDashPattern() const { return _lineDashPattern; }
    void setLineDashPattern(std::vector<double> pattern);
    double lineDashPhase() const { return _lineDashPhase; }
    void setLineDashPhase(double phase);
    double strokeStart() const { return _strokeStart; }
    void setStrokeStart(double start);
    double strokeEnd() const { return _strokeEnd; }
    void setStrokeEnd(double end);

    // Adds "strokeStart", "strokeEnd", "lineWidth", "fillColor", "strokeColor", "lineDashPhase",
    // "miterLimit".
    std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const override;
    bool setValueForKeyPath(const AnimationValue& value, std::string_view keyPath) override;

    ShapeLayer() = default;

protected:
    ShapeLayer(const ShapeLayer&) = default;
    std::shared_ptr<Layer> copyLayer() const override;

private:
    std::optional<Path> _path;
    std::optional<Color> _fillColor = Color{0, 0, 0, 1};
    FillRule _fillRule = FillRule::nonZero;
    std::optional<Color> _strokeColor;
    double _lineWidth = 1;
    LineCap _lineCap = LineCap::butt;
    LineJoin _lineJoin = LineJoin::miter;
    double _miterLimit = 10;
    std::vector<double> _lineDashPattern;
    double _lineDashPhase = 0;
    double _strokeStart = 0;
    double _strokeEnd = 1;
};

} // namespace kit
