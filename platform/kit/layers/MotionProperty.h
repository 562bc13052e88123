#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kit {

class Layer;
class LayoutConstraint;
class View;

// Up to four numbers that a motion animation moves together (a scale's x and y, a frame's origin and
// size, a colour's components).
using MotionValues = std::array<double, 4>;

// What a motion animation drives: the kind of object, how many numbers, and how to read and write
// them on the object itself. Writing sets the model value (a layer's, without implicit animation), so
// whatever an animation reached stays when it is removed.
class MotionProperty final {
public:
    enum class TargetKind { layer, view, constraint };

    using Reader = std::function<MotionValues(void* target)>;
    using Writer = std::function<void(void* target, const MotionValues&)>;

    MotionProperty(std::string name, TargetKind kind, int count, Reader read, Writer write)
        : _name(std::move(name))
        , _kind(kind)
        , _count(count)
        , _read(std::move(read))
        , _write(std::move(write))
    {
    }

    // Layer: opacity, the transform's scale (x, y, both), rotation about z and y translation, position
    // x and y, background and border colours (a layer without a background colour reads as clear) and
    // corner radius.
    static const MotionProperty& layerOpacity();
    static const MotionProperty& layerScaleX();
    static const MotionProperty& layerScaleY();
    static const MotionProperty& layerScaleXY();
    static const MotionProperty& layerRotation();
    static const MotionProperty& layerTranslationY();
    static const MotionProperty& layerPositionX();
    static const MotionProperty& layerPositionY();
    static const MotionProperty& layerBackgroundColor();
    static const MotionProperty& layerBorderColor();
    static const MotionProperty& layerCornerRadius();
    // View: alpha and frame.
    static const MotionProperty& viewAlpha();
    static const MotionProperty& viewFrame();
    // Constraint: its constant; the tree it sits in is laid out again after each step.
    static const MotionProperty& constraintConstant();

    const std::string& name() const { return _name; }
    TargetKind kind() const { return _kind; }
    int count() const { return _count; }
    MotionValues read(void* target) const { return _read(target); }
    void write(void* target, const MotionValues& values) const { _write(target, values); }

private:
    std::string _name;
    TargetKind _kind;
    int _count;
    Reader _read;
    Writer _write;
};

// Conversions for the values of the properties above.
inline MotionValues motionValues(double value)
{
    return {value, 0, 0, 0};
}
inline MotionValues motionValues(Size size)
{
    return {size.width, size.height, 0, 0};
}
inline MotionValues motionValues(Point point)
{
    return {point.x, point.y, 0, 0};
}
inline MotionValues motionValues(const Rect& rect)
{
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}
inline MotionValues motionValues(Color color)
{
    return {color.redComponent(), color.greenComponent(), color.blueComponent(), color.alphaComponent()};
}

} // namespace kit
