#include "platform/kit/events/Cursor.h"

#include "platform/foundation/Log.h"

#include <array>
#include <vector>

namespace kit {

namespace {

constexpr std::array<const char*, 14> kShapeNames{
    "arrow",     "iBeam",           "pointingHand",        "openHand",   "closedHand",
    "crosshair", "resizeLeftRight", "resizeUpDown",        "resizeLeft", "resizeRight",
    "resizeUp",  "resizeDown",      "operationNotAllowed", "image"};

struct CursorState {
    std::vector<std::shared_ptr<Cursor>> stack;
    std::function<void(const std::shared_ptr<Cursor>&)> changed;
    int hideCount = 0;
    int beeps = 0;
    std::function<void()> beepHandler;
};

CursorState& state()
{
    static CursorState cursors;
    return cursors;
}

void showTop(const std::shared_ptr<Cursor>& before)
{
    auto now = Cursor::current();
    if (now != before && state().changed)
        state().changed(now);
}

} // namespace

Cursor::Cursor(std::shared_ptr<Image> image, Point hotSpot)
    : _shape(Shape::image)
    , _image(std::move(image))
    , _hotSpot(hotSpot)
{
}

std::shared_ptr<Cursor> Cursor::make(std::shared_ptr<Image> image, Point hotSpot)
{
    return std::shared_ptr<Cursor>(new Cursor(std::move(image), hotSpot));
}

std::shared_ptr<Cursor> Cursor::standard(Shape shape)
{
    // A private constructor: make_shared cannot reach it.
    return std::shared_ptr<Cursor>(new Cursor(shape));
}

#define KIT_STANDARD_CURSOR(name, shape)                                                                     \
    const std::shared_ptr<Cursor>& Cursor::name()                                                            \
    {                                                                                                        \
        static const std::shared_ptr<Cursor> cursor = standard(Shape::shape);                                \
        return cursor;                                                                                       \
    }
KIT_STANDARD_CURSOR(arrow, arrow)
KIT_STANDARD_CURSOR(iBeam, iBeam)
KIT_STANDARD_CURSOR(pointingHand, pointingHand)
KIT_STANDARD_CURSOR(openHand, openHand)
KIT_STANDARD_CURSOR(closedHand, closedHand)
KIT_STANDARD_CURSOR(crosshair, crosshair)
KIT_STANDARD_CURSOR(resizeLeftRight, resizeLeftRight)
KIT_STANDARD_CURSOR(resizeUpDown, resizeUpDown)
KIT_STANDARD_CURSOR(resizeLeft, resizeLeft)
KIT_STANDARD_CURSOR(resizeRight, resizeRight)
KIT_STANDARD_CURSOR(resizeUp, resizeUp)
KIT_STANDARD_CURSOR(resizeDown, resizeDown)
KIT_STANDARD_CURSOR(operationNotAllowed, operationNotAllowed)
#undef KIT_STANDARD_CURSOR

std::string Cursor::name() const
{
    return kShapeNames[static_cast<std::size_t>(_shape)];
}

std::shared_ptr<Cursor> Cursor::named(std::string_view name)
{
    // The image shape has no standard cursor behind its name.
    for (std::size_t index = 0; index + 1 < kShapeNames.size(); ++index)
        if (name == kShapeNames[index])
            return standardShape(static_cast<Shape>(index));
    LOG_WARNING("No standard cursor is named \"{}\"", name);
    return nullptr;
}

const std::shared_ptr<Cursor>& Cursor::standardShape(Shape shape)
{
    switch (shape) {
    case Shape::arrow:
        return arrow();
    case Shape::iBeam:
        return iBeam();
    case Shape::pointingHand:
        return pointingHand();
    case Shape::openHand:
        return openHand();
    case Shape::closedHand:
        return closedHand();
    case Shape::crosshair:
        return crosshair();
    case Shape::resizeLeftRight:
        return resizeLeftRight();
    case Shape::resizeUpDown:
        return resizeUpDown();
    case Shape::resizeLeft:
        return resizeLeft();
    case Shape::resizeRight:
        return resizeRight();
    case Shape::resizeUp:
        return resizeUp();
    case Shape::resizeDown:
        return resizeDown();
    case Shape::operationNotAllowed:
    case Shape::image:
        break;
    }
    return operationNotAllowed();
}

std::shared_ptr<Cursor> Cursor::current()
{
    auto& stack = state().stack;
    return stack.empty() ? arrow() : stack.back();
}

void Cursor::set()
{
    auto before = current();
    auto& stack = state().stack;
    if (stack.empty())
        stack.push_back(shared_from_this());
    else
        stack.back() = shared_from_this();
    showTop(before);
}

void Cursor::push()
{
    auto before = current();
    state().stack.push_back(shared_from_this());
    showTop(before);
}

void Cursor::pop()
{
    auto before = current();
    auto& stack = state().stack;
    if (stack.empty()) {
        LOG_DEBUG("Cursor::pop with nothing pushed");
        return;
    }
    stack.pop_back();
    showTop(before);
}

void Cursor::hide()
{
    ++state().hideCount;
}
void Cursor::unhide()
{
    if (state().hideCount > 0)
        --state().hideCount;
}
bool Cursor::isHidden()
{
    return state().hideCount > 0;
}

void Cursor::setChangeHandler(std::function<void(const std::shared_ptr<Cursor>&)> handler)
{
    state().changed = std::move(handler);
}

void Cursor::reset()
{
    state().stack.clear();
    state().hideCount = 0;
}

void beep()
{
    ++state().beeps;
    LOG_DEBUG("beep");
    if (state().beepHandler)
        state().beepHandler();
}

void setBeepHandler(std::function<void()> handler)
{
    state().beepHandler = std::move(handler);
}

int beepCount()
{
    return state().beeps;
}

} // namespace kit
