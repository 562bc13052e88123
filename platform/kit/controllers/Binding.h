#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/controllers/KeyValueSource.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace kit {

class Button;
class Control;
class TabViewItem;
class TextField;

// The attributes a binding may drive, as interface files name them.
enum class BindingName { hidden, value, enabled, image, font, textColor, toolTip, title };

struct BindingOptions {
    // Applies logical negation to a bool value (the "NSNegateBoolean" transformer).
    bool negate = false;
    // What an empty model value shows as; without one, an empty value reads as false, as empty text or as
    // no image.
    std::any nullPlaceholder;
    // A text field's value reaches the model after every change the user makes, not only when
    // editing ends (the "NSContinuouslyUpdatesValue" option).
    bool continuouslyUpdatesValue = false;

    static BindingOptions negating()
    {
        BindingOptions options;
        options.negate = true;
        return options;
    }
};

// One binding of a target attribute to a model's key: the target shows the model's value now and after
// every change; a two-way binding also writes the target's edits back (`pushValue`), which controls do
// before they send their action, so the model holds the edit when the action runs.
//
// The key may be a dotted key path ("model.title.value"): every key but the last must lead to an
// object (see KeyValueCoding.h), and a change anywhere along the path reaches the target.
//
// What each target offers (`bind` stops the program for any other name, a wiring fault):
// - every view: `hidden`, `toolTip`;
// - every control: also `enabled`;
// - a text field: also `value` (two-way: its edited string is written when editing ends, before its
//   action, or on every change with `continuouslyUpdatesValue`), `font`, `textColor`;
// - a button: also `value` (two-way: its state as a bool, on when true; written when a click changes it,
//   before the action), `image`, `title`;
// - an image view: also `image`;
// - a window and a tab: `title`.
//
// The binding holds its target weakly and stops once the target is gone; it observes the model for as
// long as it lives (keep it in the controller that owns the target: `ViewController::keepBinding`).
//
// Main thread only.
class Binding final : public std::enable_shared_from_this<Binding> {
public:
    using Apply = std::function<void(const std::any& value)>;

    // A binding with a custom target: `apply` receives each value (already negated and placeholdered).
    // `apply` should capture its target weakly.
    static std::shared_ptr<Binding> create(std::shared_ptr<KeyValueSource> model, std::string key,
                                           Apply apply, BindingOptions options = {});

    // Binds an attribute of a target: a view (of any kind), a window or a tab (see above for the names
    // each offers). Values: bool for flags, std::string for texts, `Font`, `Color`, and images by
    // `std::shared_ptr<Image>` (empty clears).
    template <class Target>
    static std::shared_ptr<Binding> bind(const std::shared_ptr<Target>& target, BindingName name,
                                         std::shared_ptr<KeyValueSource> model, std::string key,
                                         BindingOptions options = {})
    {
        Request request{name, std::move(model), std::move(key), std::move(options)};
        if constexpr (std::is_base_of_v<TextField, Target>)
            return bindTextField(target, std::move(request));
        else if constexpr (std::is_base_of_v<Button, Target>)
            return bindButton(target, std::move(request));
        else if constexpr (std::is_base_of_v<Control, Target>)
            return bindControl(target, std::move(request));
        else if constexpr (std::is_base_of_v<ImageView, Target>)
            return bindImageView(target, std::move(request));
        else if constexpr (std::is_base_of_v<View, Target>)
            return bindView(target, std::move(request));
        else if constexpr (std::is_base_of_v<Window, Target>)
            return bindWindow(target, std::move(request));
        else
            return bindTab(target, std::move(request));
    }

    // Writes the target's value to the model (negated back when the binding negates). False when the
    // model refused it; the target then shows the model's value again.
    bool pushValue(const std::any& value);
    // Reads the model again and applies it.
    void refresh();

    const std::string& key() const { return _key; }
    const std::shared_ptr<KeyValueSource>& model() const { return _model; }
    const BindingOptions& options() const { return _options; }

    Binding(std::shared_ptr<KeyValueSource> model, std::string key, Apply apply, BindingOptions options);

private:
    // What `bind` passes on to the binder of its target's kind.
    struct Request {
        BindingName name;
        std::shared_ptr<KeyValueSource> model;
        std::string key;
        BindingOptions options;
    };
    static std::shared_ptr<Binding> bindView(const std::shared_ptr<View>& view, Request request);
    static std::shared_ptr<Binding> bindControl(const std::shared_ptr<Control>& control, Request request);
    static std::shared_ptr<Binding> bindTextField(const std::shared_ptr<TextField>& field, Request request);
    static std::shared_ptr<Binding> bindButton(const std::shared_ptr<Button>& button, Request request);
    static std::shared_ptr<Binding> bindImageView(const std::shared_ptr<ImageView>& view, Request request);
    static std::shared_ptr<Binding> bindWindow(const std::shared_ptr<Window>& window, Request request);
    static std::shared_ptr<Binding> bindTab(const std::shared_ptr<TabViewItem>& tab, Request request);
    // A binding that hands each value to `apply(target, value)` for as long as the target lives.
    template <class Target, class ApplyTo>
    static std::shared_ptr<Binding> bindWeakly(const std::shared_ptr<Target>& target, Request& request,
                                               ApplyTo apply);
    std::any transformed(std::any value) const;

    // The model as given (`model()`), and what is read and observed: the model itself, or a reader of
    // the key path on it.
    std::shared_ptr<KeyValueSource> _model;
    std::shared_ptr<KeyValueSource> _source;
    std::string _key;
    Apply _apply;
    BindingOptions _options;
    KeyValueSource::Observation _observation;
    bool _pushing = false;
};

} // namespace kit
