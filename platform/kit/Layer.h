#pragma once

#include "platform/kit/Geometry.h"

#include <memory>

namespace kit {

// The backing layer of a layer-backed view. Only its frame here; the layer model (contents, colours,
// transforms, sublayers, animations) comes with the drawing layer.
class Layer {
public:
    virtual ~Layer() = default;
    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }

    Rect frame() const { return _frame; }
    void setFrame(const Rect& frame) { _frame = frame; }

private:
    Rect _frame;
};

} // namespace kit
