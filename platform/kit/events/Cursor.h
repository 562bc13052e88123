#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kit {

// A pointer shape. The standard shapes are shared objects compared by identity; a cursor made from an
// image carries the image and its hot spot. Which cursor shows is global: `set()` replaces it,
// `push()`/`pop()` stack it, and the window sets the cursor of the cursor rectangle under the pointer
// (see `View::addCursorRect`). The display layer shows `current()` and hears of every change.
class Cursor final : public std::enable_shared_from_this<Cursor> {
public:
    enum class Shape {
        arrow,
        iBeam,
        pointingHand,
        openHand,
        closedHand,
        crosshair,
        resizeLeftRight,
        resizeUpDown,
        resizeLeft,
        resizeRight,
        resizeUp,
        resizeDown,
        operationNotAllowed,
        image,
    };

    // A cursor drawn from an image; the hot spot is in the image's coordinates, from its top left.
    static std::shared_ptr<Cursor> make(std::shared_ptr<Image> image, Point hotSpot);

    static const std::shared_ptr<Cursor>& arrow();
    static const std::shared_ptr<Cursor>& iBeam();
    static const std::shared_ptr<Cursor>& pointingHand();
    static const std::shared_ptr<Cursor>& openHand();
    static const std::shared_ptr<Cursor>& closedHand();
    static const std::shared_ptr<Cursor>& crosshair();
    static const std::shared_ptr<Cursor>& resizeLeftRight();
    static const std::shared_ptr<Cursor>& resizeUpDown();
    static const std::shared_ptr<Cursor>& resizeLeft();
    static const std::shared_ptr<Cursor>& resizeRight();
    static const std::shared_ptr<Cursor>& resizeUp();
    static const std::shared_ptr<Cursor>& resizeDown();
    static const std::shared_ptr<Cursor>& operationNotAllowed();

    Shape shape() const { return _shape; }
    const std::shared_ptr<Image>& image() const { return _image; }
    Point hotSpot() const { return _hotSpot; }
    // "arrow", "pointingHand", …; "image" for an image cursor.
    std::string name() const;
    // The standard cursor of that name (the inverse of `name()`); null, logged, for any other name.
    static std::shared_ptr<Cursor> named(std::string_view name);

    // The cursor showing now.
    static std::shared_ptr<Cursor> current();
    // Shows this cursor (replacing the top of the stack).
    void set();
    // Shows this cursor until the matching `pop()`.
    void push();
    static void pop();

    static void hide();
    static void unhide();
    static bool isHidden();

    // The display layer's hook: told of each change of the cursor showing.
    static void setChangeHandler(std::function<void(const std::shared_ptr<Cursor>&)> handler);
    // Back to the arrow with an empty stack (tests).
    static void reset();

private:
    explicit Cursor(Shape shape)
        : _shape(shape)
    {
    }
    Cursor(std::shared_ptr<Image> image, Point hotSpot);
    static std::shared_ptr<Cursor> standard(Shape shape);
    static const std::shared_ptr<Cursor>& standardShape(Shape shape);
    Shape _shape;
    std::shared_ptr<Image> _image;
    Point _hotSpot;
};

// The system's alert sound. Headless it counts the beeps, so tests can see a refused action.
void beep();
int beepCount();
// The display layer's hook: sounds each beep on the desktop.
void setBeepHandler(std::function<void()> handler);

} // namespace kit
