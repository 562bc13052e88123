#include "platform/kit/layers/MotionProperty.h"

#include "platform/kit/View.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/Transaction.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>

namespace kit {

namespace {

// Writes to a layer without starting implicit animations: the motion animation is the animation.
template <class Change> void quietly(Change change)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    change();
    Transaction::commit();
}

Layer& layer(void* target)
{
    return *static_cast<Layer*>(target);
}

double keyPathNumber(Layer& l, std::string_view keyPath)
{
    auto value = l.valueForKeyPath(keyPath);
    return value ? numberValue(*value).value_or(0) : 0;
}

MotionProperty layerKeyPath(std::string name, std::string keyPath)
{
    return MotionProperty(
        std::move(name), MotionProperty::TargetKind::layer, 1,
        [keyPath](void* t) { return motionValues(keyPathNumber(layer(t), keyPath)); },
        [keyPath](void* t, const MotionValues& v) {
            quietly([&] { layer(t).setValueForKeyPath(v[0], keyPath); });
        });
}

Color colorOf(const MotionValues& v)
{
    return {std::clamp(v[0], 0.0, 1.0), std::clamp(v[1], 0.0, 1.0), std::clamp(v[2], 0.0, 1.0),
            std::clamp(v[3], 0.0, 1.0)};
}

} // namespace

const MotionProperty& MotionProperty::layerOpacity()
{
    static const MotionProperty property = layerKeyPath("opacity", "opacity");
    return property;
}

const MotionProperty& MotionProperty::layerScaleX()
{
    static const MotionProperty property = layerKeyPath("scaleX", "transform.scale.x");
    return property;
}

const MotionProperty& MotionProperty::layerScaleY()
{
    static const MotionProperty property = layerKeyPath("scaleY", "transform.scale.y");
    return property;
}

const MotionProperty& MotionProperty::layerScaleXY()
{
    static const MotionProperty property(
        "scaleXY", TargetKind::layer, 2,
        [](void* t) {
            return MotionValues{keyPathNumber(layer(t), "transform.scale.x"),
                                keyPathNumber(layer(t), "transform.scale.y"), 0, 0};
        },
        [](void* t, const MotionValues& v) {
            quietly([&] { layer(t).setValueForKeyPath(Size{v[0], v[1]}, "transform.scale"); });
        });
    return property;
}

const MotionProperty& MotionProperty::layerRotation()
{
    static const MotionProperty property = layerKeyPath("rotation", "transform.rotation.z");
    return property;
}

const MotionProperty& MotionProperty::layerTranslationY()
{
    static const MotionProperty property = layerKeyPath("translationY", "transform.translation.y");
    return property;
}

const MotionProperty& MotionProperty::layerPositionX()
{
    static const MotionProperty property = layerKeyPath("positionX", "position.x");
    return property;
}

const MotionProperty& MotionProperty::layerPositionY()
{
    static const MotionProperty property = layerKeyPath("positionY", "position.y");
    return property;
}

const MotionProperty& MotionProperty::layerBackgroundColor()
{
    static const MotionProperty property(
        "backgroundColor", TargetKind::layer, 4,
        [](void* t) { return motionValues(layer(t).backgroundColor().value_or(Color::clear())); },
        [](void* t, const MotionValues& v) { quietly([&] { layer(t).setBackgroundColor(colorOf(v)); }); });
    return property;
}

const MotionProperty& MotionProperty::layerBorderColor()
{
    static const MotionProperty property(
        "borderColor", TargetKind::layer, 4, [](void* t) { return motionValues(layer(t).borderColor()); },
        [](void* t, const MotionValues& v) { quietly([&] { layer(t).setBorderColor(colorOf(v)); }); });
    return property;
}

const MotionProperty& MotionProperty::layerCornerRadius()
{
    static const MotionProperty property = layerKeyPath("cornerRadius", "cornerRadius");
    return property;
}

const MotionProperty& MotionProperty::viewAlpha()
{
    static const MotionProperty property(
        "alpha", TargetKind::view, 1,
        [](void* t) { return motionValues(static_cast<View*>(t)->alphaValue()); },
        [](void* t, const MotionValues& v) { static_cast<View*>(t)->setAlphaValue(v[0]); });
    return property;
}

const MotionProperty& MotionProperty::viewFrame()
{
    static const MotionProperty property(
        "frame", TargetKind::view, 4, [](void* t) { return motionValues(static_cast<View*>(t)->frame()); },
        [](void* t, const MotionValues& v) {
            static_cast<View*>(t)->setFrame(Rect(v[0], v[1], v[2], v[3]));
        });
    return property;
}

const MotionProperty& MotionProperty::constraintConstant()
{
    static const MotionProperty property(
        "constant", TargetKind::constraint, 1,
        [](void* t) { return motionValues(static_cast<LayoutConstraint*>(t)->constant()); },
        [](void* t, const MotionValues& v) {
            auto* constraint = static_cast<LayoutConstraint*>(t);
            constraint->setConstant(v[0]);
            if (View* root = constraint->owner()) {
                while (auto parent = root->superview())
                    root = parent;
                root->layoutSubtreeIfNeeded();
            }
        });
    return property;
}

} // namespace kit
