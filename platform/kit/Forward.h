#pragma once

// Forward declarations of the kit, for headers that only name its types.
namespace kit {

class AnimationContext;
class Application;
class ApplicationDelegate;
class Box;
class ClipView;
class Coder;
class Cursor;
class Event;
class Image;
class ImageView;
class Layer;
class LayoutConstraint;
class LayoutDimension;
class LayoutXAxisAnchor;
class LayoutYAxisAnchor;
class Menu;
class Panel;
class Responder;
class Screen;
class ScrollView;
class StackView;
class TrackingArea;
class TouchBar;
class View;
class ViewController;
class VisualEffectView;
class Window;
class WindowDelegate;
class WindowController;

// Layers and animations.
class Animation;
class AnimationDelegate;
class AnimationGroup;
class AnimationTicker;
class BasicAnimation;
class EmitterCell;
class EmitterLayer;
class GradientLayer;
class KeyframeAnimation;
class MotionAnimation;
class MotionAnimator;
class MotionBasicAnimation;
class MotionProperty;
class MotionSpringAnimation;
class Path;
class ShapeLayer;
class SpringAnimation;
class TimingFunction;
class Transaction;
struct EmitterParticle;

// Drawing, text and the controls that show them.
class AttributedString;
class BezierPath;
class BitmapImageRep;
class Color;
class Font;
class Gradient;
class GraphicsContext;
class ImageRep;
class MutableAttributedString;
class ProgressIndicator;
class Shadow;
class TextAttachment;
class TextField;
class TextLayout;
struct ParagraphStyle;
struct TextAttributes;

struct AffineTransform;
struct EdgeInsets;
struct Point;
struct Rect;
struct Size;

} // namespace kit
