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
class View;
class VisualEffectView;
class Window;

struct AffineTransform;
struct EdgeInsets;
struct Point;
struct Rect;
struct Size;

} // namespace kit
