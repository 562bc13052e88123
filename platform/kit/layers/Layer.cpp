#include "platform/kit/layers/Layer.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/LayerTransformParts.h"
#include "platform/kit/layers/Transaction.h"

#include <algorithm>

namespace kit {

std::shared_ptr<Layer> Layer::make()
{
    return std::make_shared<Layer>();
}

std::shared_ptr<Layer> Layer::makeBackingLayer()
{
    auto layer = std::make_shared<Layer>();
    layer->_isBackingLayer = true;
    layer->_anchorPoint = {0, 0};
    return layer;
}

Layer::Layer() = default;
Layer::Layer(const Layer&) = default;
Layer::~Layer()
{
    // Animations that die with their layer have ended too: their delegates and transactions hear so.
    for (auto& entry : _animations)
        stopEntry(entry, false);
}

std::shared_ptr<Layer> Layer::copyLayer() const
{
    return std::shared_ptr<Layer>(new Layer(*this));
}

void Layer::didChange()
{
    if (_isPresentation)
        return;
    std::shared_ptr<Layer> holder;
    for (Layer* layer = this; layer;) {
        if (layer->_changeHandler)
            layer->_changeHandler(*this);
        holder = layer->_superlayer.lock();
        layer = holder.get();
    }
}

// Geometry.

void Layer::setBounds(const Rect& bounds)
{
    setAnimatable(_bounds, bounds, "bounds");
}
void Layer::setPosition(Point position)
{
    setAnimatable(_position, position, "position");
}
void Layer::setAnchorPoint(Point anchorPoint)
{
    setAnimatable(_anchorPoint, anchorPoint, "anchorPoint");
}
void Layer::setZPosition(double z)
{
    setAnimatable(_zPosition, z, "zPosition");
}
void Layer::setTransform(const AffineTransform& transform)
{
    setAnimatable(_transform, transform, "transform");
}

AffineTransform Layer::transformToSuperlayer() const
{
    Point anchor{_bounds.origin.x + _anchorPoint.x * _bounds.size.width,
                 _bounds.origin.y + _anchorPoint.y * _bounds.size.height};
    return AffineTransform::translation(-anchor.x, -anchor.y)
        .appending(_transform)
        .appending(AffineTransform::translation(_position.x, _position.y));
}

Rect Layer::frame() const
{
    return transformToSuperlayer().transform(_bounds);
}

void Layer::setFrame(const Rect& frame)
{
    Rect f = frame.standardized();
    setPosition({f.origin.x + _anchorPoint.x * f.size.width, f.origin.y + _anchorPoint.y * f.size.height});
    setBounds(Rect(_bounds.origin, f.size));
}

// Appearance.

void Layer::setOpacity(double opacity)
{
    setAnimatable(_opacity, opacity, "opacity");
}
void Layer::setHidden(bool hidden)
{
    setPlain(_hidden, hidden);
}
void Layer::setBackgroundColor(std::optional<Color> color)
{
    // Animating from or to no colour blends with the clear colour.
    setAnimatable(_backgroundColor, color, "backgroundColor");
}
void Layer::setCornerRadius(double radius)
{
    setAnimatable(_cornerRadius, radius, "cornerRadius");
}
void Layer::setMaskedCorners(unsigned corners)
{
    setPlain(_maskedCorners, corners);
}
void Layer::setBorderWidth(double width)
{
    setAnimatable(_borderWidth, width, "borderWidth");
}
void Layer::setBorderColor(Color color)
{
    setAnimatable(_borderColor, color, "borderColor");
}
void Layer::setMasksToBounds(bool masks)
{
    setPlain(_masksToBounds, masks);
}
void Layer::setMask(std::shared_ptr<Layer> mask)
{
    setPlain(_mask, mask);
}
void Layer::setShadowColor(Color color)
{
    setAnimatable(_shadowColor, color, "shadowColor");
}
void Layer::setShadowOpacity(double opacity)
{
    setAnimatable(_shadowOpacity, opacity, "shadowOpacity");
}
void Layer::setShadowOffset(Size offset)
{
    setAnimatable(_shadowOffset, offset, "shadowOffset");
}
void Layer::setShadowRadius(double radius)
{
    setAnimatable(_shadowRadius, radius, "shadowRadius");
}
void Layer::setShadowPath(std::optional<Path> path)
{
    setPlain(_shadowPath, path);
}
void Layer::setContents(LayerContents contents)
{
    setPlain(_contents, contents);
}
void Layer::setContentsCrossfade(LayerContents from, double progress)
{
    _contentsFadeFrom = std::move(from);
    _contentsFadeProgress = _contentsFadeFrom ? std::clamp(progress, 0.0, 1.0) : 1;
    didChange();
}
void Layer::setContentsGravity(ContentsGravity gravity)
{
    setPlain(_contentsGravity, gravity);
}
void Layer::setContentsScale(double scale)
{
    setPlain(_contentsScale, scale);
}
void Layer::setShouldRasterize(bool rasterize)
{
    setPlain(_shouldRasterize, rasterize);
}
void Layer::setRasterizationScale(double scale)
{
    setPlain(_rasterizationScale, scale);
}

void Layer::setNeedsDisplay()
{
    _needsDisplay = true;
    didChange();
}

// The tree.

std::vector<std::shared_ptr<Layer>> Layer::sublayersInDrawingOrder() const
{
    auto ordered = _sublayers;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->_zPosition < b->_zPosition; });
    return ordered;
}

void Layer::attach(const std::shared_ptr<Layer>& layer, std::size_t index)
{
    foundation::precondition(layer != nullptr, "Layer: adding a null sublayer");
    for (auto ancestor = shared_from_this(); ancestor; ancestor = ancestor->superlayer())
        foundation::precondition(ancestor != layer, "Layer: adding a layer inside itself");
    auto keep = layer; // removing it from its old place may drop the last other reference
    if (auto old = layer->superlayer()) {
        auto& siblings = old->_sublayers;
        auto it = std::find(siblings.begin(), siblings.end(), layer);
        if (it != siblings.end()) {
            if (old.get() == this && static_cast<std::size_t>(it - siblings.begin()) < index)
                --index;
            siblings.erase(it);
        }
        if (old.get() != this)
            old->didChange();
    }
    index = std::min(index, _sublayers.size());
    _sublayers.insert(_sublayers.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->_superlayer = weak_from_this();
    keep->didChange();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer)
{
    attach(layer, _sublayers.size());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index)
{
    attach(layer, index);
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling)
{
    auto it = std::find(_sublayers.begin(), _sublayers.end(), sibling);
    attach(layer, it == _sublayers.end() ? 0 : static_cast<std::size_t>(it - _sublayers.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling)
{
    auto it = std::find(_sublayers.begin(), _sublayers.end(), sibling);
    attach(layer, it == _sublayers.end() ? _sublayers.size()
                                         : static_cast<std::size_t>(it - _sublayers.begin()) + 1);
}

void Layer::replaceSublayer(const std::shared_ptr<Layer>& old, const std::shared_ptr<Layer>& replacement)
{
    auto it = std::find(_sublayers.begin(), _sublayers.end(), old);
    if (it == _sublayers.end())
        return;
    std::size_t index = static_cast<std::size_t>(it - _sublayers.begin());
    old->removeFromSuperlayer();
    if (replacement)
        attach(replacement, index);
}

void Layer::setSublayers(std::vector<std::shared_ptr<Layer>> layers)
{
    auto old = _sublayers;
    for (const auto& layer : old)
        layer->removeFromSuperlayer();
    for (const auto& layer : layers)
        addSublayer(layer);
    didChange();
}

void Layer::removeFromSuperlayer()
{
    auto parent = superlayer();
    if (!parent)
        return;
    auto keep = shared_from_this();
    std::erase(parent->_sublayers, keep);
    _superlayer.reset();
    parent->didChange();
}

std::shared_ptr<Layer> Layer::modelLayer() const
{
    if (_isPresentation)
        return _model.lock();
    return std::const_pointer_cast<Layer>(shared_from_this());
}

// Key paths.

std::optional<AnimationValue> Layer::valueForKeyPath(std::string_view keyPath) const
{
    if (keyPath == "position")
        return _position;
    if (keyPath == "position.x")
        return _position.x;
    if (keyPath == "position.y")
        return _position.y;
    if (keyPath == "bounds")
        return _bounds;
    if (keyPath == "bounds.size")
        return _bounds.size;
    if (keyPath == "anchorPoint")
        return _anchorPoint;
    if (keyPath == "zPosition")
        return _zPosition;
    if (keyPath == "opacity")
        return _opacity;
    if (keyPath == "hidden")
        return _hidden ? 1.0 : 0.0;
    if (keyPath == "backgroundColor")
        return _backgroundColor.value_or(Color::clear());
    if (keyPath == "cornerRadius")
        return _cornerRadius;
    if (keyPath == "borderWidth")
        return _borderWidth;
    if (keyPath == "borderColor")
        return _borderColor;
    if (keyPath == "shadowColor")
        return _shadowColor;
    if (keyPath == "shadowOpacity")
        return _shadowOpacity;
    if (keyPath == "shadowOffset")
        return _shadowOffset;
    if (keyPath == "shadowRadius")
        return _shadowRadius;
    if (keyPath == "contents")
        return _contents;
    if (keyPath == "rasterizationScale")
        return _rasterizationScale;
    if (keyPath == "transform")
        return _transform;
    if (keyPath.starts_with("transform."))
        return detail::transformPart(_transform, keyPath.substr(10));
    return std::nullopt;
}

bool Layer::setValueForKeyPath(const AnimationValue& value, std::string_view keyPath)
{
    auto number = numberValue(value);
    auto point = std::get_if<Point>(&value);
    auto size = std::get_if<Size>(&value);
    auto rect = std::get_if<Rect>(&value);
    auto color = std::get_if<Color>(&value);
    if (keyPath == "position") {
        if (point)
            setPosition(*point);
    } else if (keyPath == "position.x") {
        if (number)
            setPosition({*number, _position.y});
    } else if (keyPath == "position.y") {
        if (number)
            setPosition({_position.x, *number});
    } else if (keyPath == "bounds") {
        if (rect)
            setBounds(*rect);
    } else if (keyPath == "bounds.size") {
        if (size)
            setBounds(Rect(_bounds.origin, *size));
    } else if (keyPath == "anchorPoint") {
        if (point)
            setAnchorPoint(*point);
    } else if (keyPath == "zPosition") {
        if (number)
            setZPosition(*number);
    } else if (keyPath == "opacity") {
        if (number)
            setOpacity(*number);
    } else if (keyPath == "hidden") {
        if (number)
            setHidden(*number >= 0.5);
    } else if (keyPath == "backgroundColor") {
        if (color)
            setBackgroundColor(*color);
    } else if (keyPath == "cornerRadius") {
        if (number)
            setCornerRadius(*number);
    } else if (keyPath == "borderWidth") {
        if (number)
            setBorderWidth(*number);
    } else if (keyPath == "borderColor") {
        if (color)
            setBorderColor(*color);
    } else if (keyPath == "shadowColor") {
        if (color)
            setShadowColor(*color);
    } else if (keyPath == "shadowOpacity") {
        if (number)
            setShadowOpacity(*number);
    } else if (keyPath == "shadowOffset") {
        if (size)
            setShadowOffset(*size);
    } else if (keyPath == "shadowRadius") {
        if (number)
            setShadowRadius(*number);
    } else if (keyPath == "contents") {
        if (auto contents = std::get_if<LayerContents>(&value))
            setContents(*contents);
    } else if (keyPath == "rasterizationScale") {
        if (number)
            setRasterizationScale(*number);
    } else if (keyPath == "transform") {
        if (auto transform = std::get_if<AffineTransform>(&value))
            setTransform(*transform);
    } else if (keyPath.starts_with("transform.")) {
        auto transform = detail::withTransformPart(_transform, keyPath.substr(10), value);
        if (!transform)
            return false;
        setTransform(*transform);
    } else {
        return false;
    }
    return true;
}

// Implicit animations.

bool Layer::acceptsImplicitAnimations() const
{
    return !_isPresentation && !_isBackingLayer && !_superlayer.expired() && !Transaction::disableActions() &&
           Transaction::animationDuration() > 0;
}

std::optional<AnimationValue> Layer::implicitFromValue(std::string_view keyPath) const
{
    if (!acceptsImplicitAnimations())
        return std::nullopt;
    return presentation()->valueForKeyPath(keyPath);
}

void Layer::addImplicitAnimation(std::string_view keyPath, const AnimationValue& from)
{
    auto animation = BasicAnimation::make(std::string(keyPath));
    animation->fromValue = from;
    animation->duration = Transaction::animationDuration();
    animation->timingFunction = Transaction::animationTimingFunction();
    add(animation, std::string(keyPath));
}

} // namespace kit
