#include "platform/kit/layers/GradientLayer.h"

#include <algorithm>

namespace kit {

std::shared_ptr<GradientLayer> GradientLayer::make()
{
    return std::make_shared<GradientLayer>();
}

std::shared_ptr<Layer> GradientLayer::copyLayer() const
{
    return std::shared_ptr<GradientLayer>(new GradientLayer(*this));
}

void GradientLayer::setColors(std::vector<Color> colors)
{
    setPlain(_colors, colors);
}
void GradientLayer::setLocations(std::vector<double> locations)
{
    setPlain(_locations, locations);
}
void GradientLayer::setStartPoint(Point point)
{
    setAnimatable(_startPoint, point, "startPoint");
}
void GradientLayer::setEndPoint(Point point)
{
    setAnimatable(_endPoint, point, "endPoint");
}
void GradientLayer::setType(Type type)
{
    setPlain(_type, type);
}

Color GradientLayer::colorAt(double fraction) const
{
    if (_colors.empty())
        return Color::clear();
    if (_colors.size() == 1)
        return _colors.front();
    std::size_t n = _colors.size();
    // Locations that do not match the colours are ignored, as if none were given.
    auto location = [&](std::size_t i) {
        return _locations.size() == n ? _locations[i] : static_cast<double>(i) / static_cast<double>(n - 1);
    };
    if (fraction <= location(0))
        return _colors.front();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double a = location(i), b = location(i + 1);
        if (fraction <= b) {
            double t = b > a ? (fraction - a) / (b - a) : 1;
            return std::get<Color>(interpolate(_colors[i], _colors[i + 1], std::clamp(t, 0.0, 1.0)));
        }
    }
    return _colors.back();
}

std::optional<AnimationValue> GradientLayer::valueForKeyPath(std::string_view keyPath) const
{
    if (keyPath == "startPoint")
        return _startPoint;
    if (keyPath == "endPoint")
        return _endPoint;
    return Layer::valueForKeyPath(keyPath);
}

bool GradientLayer::setValueForKeyPath(const AnimationValue& value, std::string_view keyPath)
{
    auto point = std::get_if<Point>(&value);
    if (keyPath == "startPoint") {
        if (point)
            setStartPoint(*point);
    } else if (keyPath == "endPoint") {
        if (point)
            setEndPoint(*point);
    } else {
        return Layer::setValueForKeyPath(value, keyPath);
    }
    return true;
}

} // namespace kit
