#include "platform/kit/drawing/Shadow.h"

#include "platform/kit/drawing/GraphicsContext.h"

namespace kit {

void Shadow::set() const
{
    if (auto* context = GraphicsContext::current())
        context->setShadow(*this);
}

} // namespace kit
