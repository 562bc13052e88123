#pragma once

#include "platform/foundation/Time.h"
#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/AnimationValue.h"
#include "platform/kit/layers/Path.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Animation;

namespace detail {
struct TransactionCompletion;
class LayerAnimationEngine;
} // namespace detail

// Which corners a corner radius rounds, in the layer's own (y-up) coordinates.
enum class CornerMask : unsigned {
    minXMinY = 1,
    maxXMinY = 2,
    minXMaxY = 4,
    maxXMaxY = 8,
    all = 15,
};

// How contents fill the bounds.
enum class ContentsGravity {
    resize,
    resizeAspect,
    resizeAspectFill,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

// A rectangle of the layer tree that the renderer paints: geometry, appearance, contents and
// sublayers, with animations on the media clock.
//
// Geometry is the platform's: `bounds` is the layer's own coordinate space (y up), `position` is where
// the `anchorPoint` (a fraction of the bounds; 0.5, 0.5 by default) sits in the superlayer, and the
// transform turns and scales about that point. `frame` is derived: setting it sets position and bounds
// size for the current anchor point.
//
// Model and presentation. The getters answer the model values, which only setters change;
// animations never write them. `presentation()` answers a copy with every running animation applied at
// the current media time: that is what the renderer paints. A renderer walks the model tree in
// `sublayersInDrawingOrder()` (by `zPosition`, then sublayer order), asks each layer for its
// presentation (or paints the model itself when `hasAnimations()` is false), and paints the
// presentation's values; the copy has no superlayer, no sublayers and no animations of its own, and
// its mask is the model's mask layer (ask it for its own presentation).
//
// Changes. Every change of a model property, of the sublayers, of the contents or of `setNeedsDisplay`
// calls the change handlers of the layer and of its ancestors (a window installs one on its root),
// with the layer that changed; while animations run, the layer is reported each frame.
//
// A view's backing layer (`makeBackingLayer()`) has its anchor at the bottom-left corner, as on the
// platform, and never animates property changes implicitly; other layers in a tree animate changes of
// their animatable properties under the current `Transaction`.
//
// Main thread only.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> make();
    static std::shared_ptr<Layer> makeBackingLayer();
    virtual ~Layer();

    // Geometry.
    Rect bounds() const { return _bounds; }
    void setBounds(const Rect& bounds);
    Point position() const { return _position; }
    void setPosition(Point position);
    Point anchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(Point anchorPoint);
    // The bounds as they lie in the superlayer: the transformed bounds' bounding box.
    Rect frame() const;
    void setFrame(const Rect& frame);
    double zPosition() const { return _zPosition; }
    void setZPosition(double z);
    AffineTransform transform() const { return _transform; }
    void setTransform(const AffineTransform& transform);
    // The transform from the layer's bounds to its superlayer's coordinates (anchor, position, transform).
    AffineTransform transformToSuperlayer() const;

    // Appearance.
    double opacity() const { return _opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return _hidden; }
    void setHidden(bool hidden);
    std::optional<Color> backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(std::optional<Color> color);
    double cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(double radius);
    unsigned maskedCorners() const { return _maskedCorners; }
    void setMaskedCorners(unsigned corners);
    double borderWidth() const { return _borderWidth; }
    void setBorderWidth(double width);
    Color borderColor() const { return _borderColor; }
    void setBorderColor(Color color);
    bool masksToBounds() const { return _masksToBounds; }
    void setMasksToBounds(bool masks);
    // The mask's alpha clips this layer; the mask is in this layer's coordinates and not a sublayer.
    const std::shared_ptr<Layer>& mask() const { return _mask; }
    void setMask(std::shared_ptr<Layer> mask);

    // Shadow: drawn only while the opacity is above 0. Defaults: black, opacity 0, offset (0, −3),
    // radius 3, no path (the shadow follows the layer's drawn alpha).
    Color shadowColor() const { return _shadowColor; }
    void setShadowColor(Color color);
    double shadowOpacity() const { return _shadowOpacity; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return _shadowOffset; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return _shadowRadius; }
    void setShadowRadius(double radius);
    const std::optional<Path>& shadowPath() const { return _shadowPath; }
    void setShadowPath(std::optional<Path> path);

    // Contents.
    const LayerContents& contents() const { return _contents; }
    void setContents(LayerContents contents);
    // On a presentation whose contents are being animated from one image to another: the image fading
    // out and how far the new contents have faded in (1, and none, otherwise). The renderer draws the
    // old contents at 1 − progress beneath the new ones at progress.
    const LayerContents& contentsCrossfadeFrom() const { return _contentsFadeFrom; }
    double contentsCrossfadeProgress() const { return _contentsFadeProgress; }
    // Written by contents animations into a presentation copy.
    void setContentsCrossfade(LayerContents from, double progress);
    ContentsGravity contentsGravity() const { return _contentsGravity; }
    void setContentsGravity(ContentsGravity gravity);
    double contentsScale() const { return _contentsScale; }
    void setContentsScale(double scale);
    bool shouldRasterize() const { return _shouldRasterize; }
    void setShouldRasterize(bool rasterize);
    double rasterizationScale() const { return _rasterizationScale; }
    void setRasterizationScale(double scale);
    // Asks for the contents to be drawn again; the renderer reads and clears it.
    void setNeedsDisplay();
    bool needsDisplay() const { return _needsDisplay; }
    void clearNeedsDisplay() { _needsDisplay = false; }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    bool isBackingLayer() const { return _isBackingLayer; }

    // The tree. Adding a layer that has a superlayer moves it; adding a layer to itself or to one of
    // its own sublayers is a programming error.
    std::shared_ptr<Layer> superlayer() const { return _superlayer.lock(); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return _sublayers; }
    // Sublayers in drawing order: by zPosition, equal ones in sublayer order.
    std::vector<std::shared_ptr<Layer>> sublayersInDrawingOrder() const;
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling);
    void replaceSublayer(const std::shared_ptr<Layer>& old, const std::shared_ptr<Layer>& replacement);
    void setSublayers(std::vector<std::shared_ptr<Layer>> layers);
    void removeFromSuperlayer();

    // Animations. `add` adds a copy, replacing (and stopping, unfinished) any animation under the same
    // key; no key adds one more under a key of its own. An animation whose begin time is 0 begins now.
    // Animations still running when the layer is destroyed stop unfinished.
    void add(const std::shared_ptr<Animation>& animation, std::optional<std::string> key = std::nullopt);
    // The copy running under `key`, or null. Changing it changes nothing that runs.
    std::shared_ptr<Animation> animation(std::string_view key) const;
    std::vector<std::string> animationKeys() const;
    // True while any animation is attached, keyed or not (without any, a renderer may skip the presentation
    // copy and paint the model).
    bool hasAnimations() const { return !_animations.empty(); }
    void removeAnimation(std::string_view key);
    void removeAllAnimations();

    // Presentation.
    std::shared_ptr<Layer> presentation() const;
    std::shared_ptr<Layer> presentation(foundation::TimeInterval mediaTime) const;
    bool isPresentation() const { return _isPresentation; }
    // For a presentation copy, the layer it shows; for a model layer, itself.
    std::shared_ptr<Layer> modelLayer() const;

    // Animatable values by key path: "position", "position.x", "position.y", "bounds", "bounds.size",
    // "anchorPoint", "zPosition", "transform", "transform.rotation" (= ".z"), "transform.scale" (a
    // number, or a size for both axes), "transform.scale.x", "transform.scale.y",
    // "transform.translation" (a size), "transform.translation.x", "transform.translation.y",
    // "opacity", "hidden", "backgroundColor", "cornerRadius", "borderWidth", "borderColor",
    // "shadowColor", "shadowOpacity", "shadowOffset", "shadowRadius", "contents",
    // "rasterizationScale"; subclasses add theirs. The transform's parts are read from its
    // decomposition into translation, rotation and scale. An unknown key path gives none (and a set
    // returns false); a value of the wrong kind is ignored.
    virtual std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const;
    virtual bool setValueForKeyPath(const AnimationValue& value, std::string_view keyPath);

    // Change handlers run with the layer that changed, for this layer and its descendants.
    using ChangeHandler = std::function<void(Layer& changed)>;
    void setChangeHandler(ChangeHandler handler) { _changeHandler = std::move(handler); }
    const ChangeHandler& changeHandler() const { return _changeHandler; }

    Layer();

protected:
    Layer(const Layer&);
    Layer& operator=(const Layer&) = delete;

    // A copy of this layer of the same class, for presentation; subclasses copy themselves.
    virtual std::shared_ptr<Layer> copyLayer() const;

    // The common setter: does nothing when equal; otherwise, on a model layer, starts an implicit
    // animation of `keyPath` where one applies, stores the value and reports the change.
    template <class T> void setAnimatable(T& field, const T& value, std::string_view keyPath)
    {
        if (field == value)
            return;
        std::optional<AnimationValue> before;
        if (!_isPresentation && !keyPath.empty())
            before = implicitFromValue(keyPath);
        field = value;
        if (before)
            addImplicitAnimation(keyPath, *before);
        didChange();
    }
    template <class T> void setPlain(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        didChange();
    }
    void didChange();

private:
    friend class detail::LayerAnimationEngine;

    struct AnimationEntry;
    std::optional<AnimationValue> implicitFromValue(std::string_view keyPath) const;
    void addImplicitAnimation(std::string_view keyPath, const AnimationValue& from);
    bool acceptsImplicitAnimations() const;
    void attach(const std::shared_ptr<Layer>& layer, std::size_t index);
    void stopEntry(AnimationEntry& entry, bool finished);
    // Delivers due start and stop callbacks and drops finished animations; true while any still runs.
    bool advanceAnimations(foundation::TimeInterval now);

    Rect _bounds;
    Point _position;
    Point _anchorPoint{0.5, 0.5};
    double _zPosition = 0;
    AffineTransform _transform;
    double _opacity = 1;
    bool _hidden = false;
    std::optional<Color> _backgroundColor;
    double _cornerRadius = 0;
    unsigned _maskedCorners = static_cast<unsigned>(CornerMask::all);
    double _borderWidth = 0;
    Color _borderColor{0, 0, 0, 1};
    bool _masksToBounds = false;
    std::shared_ptr<Layer> _mask;
    Color _shadowColor{0, 0, 0, 1};
    double _shadowOpacity = 0;
    Size _shadowOffset{0, -3};
    double _shadowRadius = 3;
    std::optional<Path> _shadowPath;
    LayerContents _contents;
    LayerContents _contentsFadeFrom;
    double _contentsFadeProgress = 1;
    ContentsGravity _contentsGravity = ContentsGravity::resize;
    double _contentsScale = 1;
    bool _shouldRasterize = false;
    double _rasterizationScale = 1;
    bool _needsDisplay = false;
    std::string _name;
    bool _isBackingLayer = false;

    std::weak_ptr<Layer> _superlayer;
    std::vector<std::shared_ptr<Layer>> _sublayers;
    ChangeHandler _changeHandler;

    struct AnimationEntry {
        std::string key;
        std::shared_ptr<Animation> animation;
        std::vector<std::shared_ptr<detail::TransactionCompletion>> completions;
        bool started = false;
        bool stopped = false;
    };
    std::vector<AnimationEntry> _animations;
    std::uint64_t _nextAnimationKey = 0;
    bool _tracked = false; // stepped by the animation engine

    bool _isPresentation = false;
    std::weak_ptr<Layer> _model;
};

} // namespace kit
