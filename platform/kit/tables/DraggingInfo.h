#pragma once

#include "platform/foundation/Pasteboard.h"
#include "platform/kit/Geometry.h"

#include <memory>

namespace kit {

class View;

// What a drop would do; raw values are the platform's.
enum DragOperation : unsigned {
    dragOperationNone = 0,
    dragOperationCopy = 1,
    dragOperationLink = 2,
    dragOperationGeneric = 4,
    dragOperationPrivate = 8,
    dragOperationMove = 16,
    dragOperationDelete = 32,
    dragOperationEvery = ~0u,
};

// The drag a destination is asked about: its pasteboard (the drag pasteboard, holding what the source
// wrote), the view it started from, and where the pointer is.
class DraggingInfo final {
public:
    DraggingInfo(std::shared_ptr<foundation::Pasteboard> pasteboard, View* source)
        : _pasteboard(std::move(pasteboard))
        , _source(source)
    {
    }

    const std::shared_ptr<foundation::Pasteboard>& draggingPasteboard() const { return _pasteboard; }
    // The view the drag began in (a table for row drags); null for a drag from another program.
    View* draggingSource() const { return _source; }
    // In the window's coordinates.
    Point draggingLocation() const { return _location; }
    void setDraggingLocation(Point location) { _location = location; }
    unsigned draggingSourceOperationMask() const { return _sourceOperations; }
    void setDraggingSourceOperationMask(unsigned mask) { _sourceOperations = mask; }
    // Whether the dragged image should slide to where the dropped rows land.
    bool animatesToDestination() const { return _animatesToDestination; }
    void setAnimatesToDestination(bool animates) { _animatesToDestination = animates; }

private:
    std::shared_ptr<foundation::Pasteboard> _pasteboard;
    View* _source;
    Point _location;
    unsigned _sourceOperations = dragOperationEvery;
    bool _animatesToDestination = false;
};

} // namespace kit
