#include "platform/kit/layers/ShapeLayer.h"

namespace kit {

std::shared_ptr<ShapeLayer> ShapeLayer::make()
{
    return std::make_shared<ShapeLayer>();
}

std::shared_ptr<Layer> ShapeLayer::copyLayer() const
{
    return std::shared_ptr<ShapeLayer>(new ShapeLayer(*this));
}

void ShapeLayer::setPath(std::optional<Path> path)
{
    setPlain(_path, path);
}
void ShapeLayer::setFillColor(std::optional<Color> color)
{
    setAnimatable(_fillColor, color, "fillColor");
}
void ShapeLayer::setFillRule(FillRule rule)
{
    setPlain(_fillRule, rule);
}
void ShapeLayer::setStrokeColor(std::optional<Color> color)
{
    setAnimatable(_strokeColor, color, "strokeColor");
}
void ShapeLayer::setLineWidth(double width)
{
    setAnimatable(_lineWidth, width, "lineWidth");
}
void ShapeLayer::setLineCap(LineCap cap)
{
    setPlain(_lineCap, cap);
}
void ShapeLayer::setLineJoin(LineJoin join)
{
    setPlain(_lineJoin, join);
}
void ShapeLayer::setMiterLimit(double limit)
{
    setAnimatable(_miterLimit, limit, "miterLimit");
}
void ShapeLayer::setLineDashPattern(std::vector<double> pattern)
{
    setPlain(_lineDashPattern, pattern);
}
void ShapeLayer::setLineDashPhase(double phase)
{
    setAnimatable(_lineDashPhase, phase, "lineDashPhase");
}
void ShapeLayer::setStrokeStart(double start)
{
    setAnimatable(_strokeStart, start, "strokeStart");
}
void ShapeLayer::setStrokeEnd(double end)
{
    setAnimatable(_strokeEnd, end, "strokeEnd");
}

std::optional<AnimationValue> ShapeLayer::valueForKeyPath(std::string_view keyPath) const
{
    if (keyPath == "strokeStart")
        return _strokeStart;
    if (keyPath == "strokeEnd")
        return _strokeEnd;
    if (keyPath == "lineWidth")
        return _lineWidth;
    if (keyPath == "lineDashPhase")
        return _lineDashPhase;
    if (keyPath == "miterLimit")
        return _miterLimit;
    if (keyPath == "fillColor")
        return _fillColor.value_or(Color::clear());
    if (keyPath == "strokeColor")
        return _strokeColor.value_or(Color::clear());
    return Layer::valueForKeyPath(keyPath);
}

bool ShapeLayer::setValueForKeyPath(const AnimationValue& value, std::string_view keyPath)
{
    auto number = numberValue(value);
    auto color = std::get_if<Color>(&value);
    if (keyPath == "strokeStart") {
        if (number)
            setStrokeStart(*number);
    } else if (keyPath == "strokeEnd") {
        if (number)
            setStrokeEnd(*number);
    } else if (keyPath == "lineWidth") {
        if (number)
            setLineWidth(*number);
    } else if (keyPath == "lineDashPhase") {
        if (number)
            setLineDashPhase(*number);
    } else if (keyPath == "miterLimit") {
        if (number)
            setMiterLimit(*number);
    } else if (keyPath == "fillColor") {
        if (color)
            setFillColor(*color);
    } else if (keyPath == "strokeColor") {
        if (color)
            setStrokeColor(*color);
    } else {
        return Layer::setValueForKeyPath(value, keyPath);
    }
    return true;
}

} // namespace kit
