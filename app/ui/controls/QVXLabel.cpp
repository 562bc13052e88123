/*
 * Builds the label in two steps, because the set-up uses shared_from_this() and virtual hooks,
 * which need a finished object already owned by a shared pointer. From then on a change of either
 * property runs update(), and each layout pass notes the baseline's depth.
 */
#include "app/ui/controls/QVXLabel.h"

#include "app/ui/controls/BaselineWatch.h"
#include "app/ui/controls/CoderSupport.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<QVXLabel> QVXLabel::create(const kit::Rect& frame)
{
    return make<QVXLabel>(frame);
}

std::shared_ptr<QVXLabel> QVXLabel::create(const kit::Coder& coder)
{
    return make<QVXLabel>(coder);
}

QVXLabel::QVXLabel(Construction, const kit::Rect& frame)
    : TextField(frame)
{
}

QVXLabel::QVXLabel(Construction, const kit::Coder& coder)
    : TextField(coder.frame)
{
    // These settings come before internalCustomize() and the first update(), so the fixed font and
    // the two properties' values replace a font, string or text colour applied here.
    applyCoder(*this, coder);
}

void QVXLabel::finishInitialization()
{
    internalCustomize();
    customize();
    update();
}

void QVXLabel::internalCustomize()
{
    setWantsLayer(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setEditable(false);
    setBordered(false);
    setDrawsBackground(false);
    setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));

    std::weak_ptr<QVXLabel> weak = std::static_pointer_cast<QVXLabel>(shared_from_this());
    auto reapply = [weak] {
        if (auto label = weak.lock())
            label->update();
    };
    text->onChange(_lifetime, reapply);
    color->onChange(_lifetime, reapply);
}

void QVXLabel::layout()
{
    TextField::layout();
    noteBaselineDepth(*this, _baselineDepth);
}

void QVXLabel::update()
{
    setStringValue(text->value());
    setTextColor(color->value());
}

} // namespace app
