#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {

// `view->animator()`: the same setters as the view, animated over the current animation context's
// duration (immediate when it is 0). Holds the view weakly.
class View::Animator {
public:
    explicit Animator(std::weak_ptr<View> view)
        : _view(std::move(view))
    {
    }
    void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);
    void setAlphaValue(CGFloat alpha);
    void setHidden(bool hidden);

private:
    std::weak_ptr<View> _view;
};

} // namespace kit
