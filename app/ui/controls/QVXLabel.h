#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace app {

// A read-only label whose text and colour are connectable properties, so that a screen binds it to
// view-model state instead of setting it.
//
// Set-up, in this order: layer-backed, no autoresizing constraints, not editable, no border, no
// background, "ProximaNova-Regular" at 11 points (a face the application ships: a missing one stops
// the program), then a subscription to `text` and to `color` that holds the label weakly; then the
// overridable `customize()`, then the first `update()`. Any change of either property re-applies both
// (`update()`), so a colour change also re-applies the current text. A change after the label is gone
// does nothing.
//
// Made with `create` (or `make<Subclass>(...)` for subclasses, whose constructors take the
// `Construction` token first and pass it on): the hooks are virtual and the subscriptions hold the
// label weakly, so both run once the object exists. Main thread only.
class QVXLabel : public kit::TextField {
public:
    // Only `make` can build one, so no label skips its set-up.
    class Construction {
        friend class QVXLabel;
        Construction() = default;
    };

    static std::shared_ptr<QVXLabel> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<QVXLabel> create(const kit::Coder& coder);

    template <class Label, class... Args> static std::shared_ptr<Label> make(Args&&... args)
    {
        auto label = std::make_shared<Label>(Construction{}, std::forward<Args>(args)...);
        label->finishInitialization();
        return label;
    }

    QVXLabel(Construction, const kit::Rect& frame);
    QVXLabel(Construction, const kit::Coder& coder);

    // The shown text; empty until set or connected.
    const std::shared_ptr<talvo::ConnectableProperty<std::string>> text =
        std::make_shared<talvo::ConnectableProperty<std::string>>(std::string());
    // The text colour; white until set or connected.
    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>> color =
        std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color::white());

    // Does nothing here; runs after the built-in set-up and before the first `update()`.
    virtual void customize() {}
    // Copies `text` into the string value and `color` into the text colour.
    virtual void update();

    // Also asks the superview to lay out again when a new font moved the baseline.
    void layout() override;

private:
    void finishInitialization();
    void internalCustomize();

    std::optional<kit::CGFloat> _baselineDepth;
    talvo::Lifetime _lifetime;
};

} // namespace app
