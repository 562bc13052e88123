#pragma once

// Forward declarations of the kit, for headers that only name its types.
namespace kit {

class AnimationContext;
class Box;
class ClipView;
class Coder;
class Event;
class Image;
class ImageView;
class Layer;
class LayoutConstraint;
class LayoutDimension;
class LayoutXAxisAnchor;
class LayoutYAxisAnchor;
class Responder;
class Screen;
class ScrollView;
class StackView;
class TouchBar;
class View;
class ViewController;
class VisualEffectView;
class Window;
class WindowController;

struct AffineTransform;
struct EdgeInsets;
struct Point;
struct Rect;
struct Size;

} // namespace kit
