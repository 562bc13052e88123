#pragma once

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/CompositingOperation.h"
#include "platform/kit/drawing/Shadow.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Cairo's context, named without its header so that kit headers stay light.
struct _cairo;

namespace kit {

class BezierPath;

// One text drawn through a context, as a text layout reports it to the context's text observer: the
// box its lines take and the bounding box of what of the context can show (its clip), both in device
// pixels (rows from the top).
struct DrawnText {
    std::string string;
    Rect lines;
    Rect visible;
    // The layout cut the text short on purpose (an ellipsis, or lines beyond the allowed ones).
    bool truncated = false;
};

// Where drawing goes: a Cairo context together with the state the kit keeps beside it (fill and
// stroke colours, compositing operation, shadow, whether the space is flipped, a global alpha).
//
// One context is current at a time (`current()`): the renderer makes one current around each view's
// `draw`, `Image::lockFocus` around drawing into an image. Device space is Cairo's (y down, pixels);
// the user space the context starts in is given by its creator, and `isFlipped()` says whether its y
// axis grows downwards on screen (text and images are drawn upright either way).
//
// Main thread only.
class GraphicsContext {
public:
    // Draws through `cairo` (a reference is taken). `backingScale` is pixels per point, for shadows
    // and for choosing image representations.
    GraphicsContext(_cairo* cairo, bool flipped, CGFloat backingScale = 1);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The current context, or null outside drawing.
    static GraphicsContext* current();
    static void setCurrent(GraphicsContext* context);
    // Makes a context current for its lifetime and then restores the one before.
    class CurrentScope {
    public:
        explicit CurrentScope(GraphicsContext& context);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        GraphicsContext* _previous;
    };
    // Save and restore on the current context; unbalanced restores are ignored.
    static void saveCurrentGraphicsState();
    static void restoreCurrentGraphicsState();

    _cairo* cairo() const { return _cr; }
    CGFloat backingScale() const { return _backingScale; }

    void saveGraphicsState();
    void restoreGraphicsState();

    bool isFlipped() const { return _state.flipped; }
    void setFlipped(bool flipped) { _state.flipped = flipped; }
    CompositingOperation compositingOperation() const { return _state.operation; }
    void setCompositingOperation(CompositingOperation operation) { _state.operation = operation; }
    Color fillColor() const { return _state.fill; }
    void setFillColor(Color color) { _state.fill = color; }
    Color strokeColor() const { return _state.stroke; }
    void setStrokeColor(Color color) { _state.stroke = color; }
    // Multiplies the alpha of everything drawn.
    CGFloat alpha() const { return _state.alpha; }
    void setAlpha(CGFloat alpha) { _state.alpha = alpha; }
    const std::optional<Shadow>& shadow() const { return _state.shadow; }
    void setShadow(std::optional<Shadow> shadow) { _state.shadow = std::move(shadow); }
    // How running animations move what is drawn now, in device space: from where it would stand at
    // rest to where they show it (identity when nothing animates it). The renderer sets it for each
    // view; text under a scale or turn is laid out at rest and moved as a picture, so that the frames
    // of an animation make no glyphs at scales of their own.
    const AffineTransform& animationMotion() const { return _state.animationMotion; }
    void setAnimationMotion(const AffineTransform& motion) { _state.animationMotion = motion; }

    // The user-to-device transform, and changes to it.
    AffineTransform currentTransform() const;
    void setCurrentTransform(const AffineTransform& transform);
    void concat(const AffineTransform& transform);
    void translate(CGFloat tx, CGFloat ty);
    void scale(CGFloat sx, CGFloat sy);
    void rotate(CGFloat radians);

    void clipToRect(const Rect& rect);
    void clipToPath(const BezierPath& path);
    void resetClip();
    // The clip's bounding box in user space.
    Rect clipBoundingBox() const;

    // Painting with the fill colour and the compositing operation (or `operation` where given).
    void fillRect(const Rect& rect);
    void fillRect(const Rect& rect, CompositingOperation operation);
    void fillPath(const BezierPath& path);
    void strokePath(const BezierPath& path);
    void strokeRect(const Rect& rect, CGFloat width = 1);

    // Runs `body`, which paints through `cairo()` within `userBounds`, under the current shadow: the
    // body's alpha, blurred and offset, is painted in the shadow's colour first. Without a visible
    // shadow it only runs `body`.
    void drawWithShadow(const Rect& userBounds, const std::function<void()>& body);

    // Told of every text drawn while it is set, for checks that no text is cut off; null: none.
    using TextObserver = std::function<void(const DrawnText&)>;
    const TextObserver& textObserver() const { return _textObserver; }
    void setTextObserver(TextObserver observer) { _textObserver = std::move(observer); }

    // Sets Cairo's operator from the state (or `operation`) for the next paint.
    void applyOperation(std::optional<CompositingOperation> operation = std::nullopt);

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        CompositingOperation operation = CompositingOperation::sourceOver;
        std::optional<Shadow> shadow;
        CGFloat alpha = 1;
        bool flipped = false;
        AffineTransform animationMotion;
    };
    void setSourceColor(const Color& color);
    void appendPath(const BezierPath& path);

    _cairo* _cr;
    CGFloat _backingScale;
    State _state;
    std::vector<State> _saved;
    TextObserver _textObserver;
};

// Fills with the current context's fill colour and operation (source-over when there is none).
void rectFill(const Rect& rect);
void rectFillUsingOperation(const Rect& rect, CompositingOperation operation);
// A frame of `width` just inside the rectangle.
void frameRect(const Rect& rect, CGFloat width = 1);

} // namespace kit
