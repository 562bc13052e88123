#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "platform/kit/View.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <functional>
#include <memory>
#include <optional>

namespace app {

// Adds `child` to `parent`, laid out by constraints: centred on it, as wide and as tall.
inline void addFillingSubview(kit::View& parent, const std::shared_ptr<kit::View>& child)
{
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(child);
    kit::LayoutConstraint::activate({
        child->centerXAnchor().constraint(parent.centerXAnchor()),
        child->centerYAnchor().constraint(parent.centerYAnchor()),
        child->widthAnchor().constraint(parent.widthAnchor()),
        child->heightAnchor().constraint(parent.heightAnchor()),
    });
}

// Applies `state` to `control` now and after each change to a value other than the last one applied,
// so that setting the state a control shows already does nothing. The subscription holds the control
// weakly: changes after the control has gone are ignored.
template <typename Control, typename State>
void followDistinctState(Control& control, const talvo::Property<State>& state, talvo::Lifetime& lifetime,
                         std::function<void(Control&, State)> apply)
{
    auto follow = [weak = control.weak_from_this(), &state, apply = std::move(apply),
                   last = std::make_shared<std::optional<State>>()] {
        auto self = std::static_pointer_cast<Control>(weak.lock());
        if (!self)
            return;
        const State value = state.value();
        if (*last && **last == value)
            return;
        *last = value;
        apply(*self, value);
    };
    state.onChange(lifetime, follow);
    follow();
}

} // namespace app
