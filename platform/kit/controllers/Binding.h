#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/controllers/KeyValueSource.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace kit {

class TextField;

// The attributes a binding may drive, as interface files name them.
enum class BindingName { hidden, value, enabled, image, font, textColor, toolTip, title };

struct BindingOptions {
    // Applies logical negation to a bool value (the "NSNegateBoolean" transformer).
    bool negate = false;
    // What an empty model value shows as (a null model empties a text field).
    std::any nullPlaceholder;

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

    // A view's hidden flag, tool tip (bool and string values).
    static std::shared_ptr<Binding> bind(const std::shared_ptr<View>& view, BindingName name,
                                         std::shared_ptr<KeyValueSource> model, std::string key,
                                         BindingOptions options = {});
    // A text field's value (string), font, text colour, hidden flag or tool tip.
    static std::shared_ptr<Binding> bind(const std::shared_ptr<TextField>& field, BindingName name,
                                         std::shared_ptr<KeyValueSource> model, std::string key,
                                         BindingOptions options = {});
    // An image view's image (a shared pointer to an image; empty clears it).
    static std::shared_ptr<Binding> bind(const std::shared_ptr<ImageView>& view, BindingName name,
                                         std::shared_ptr<KeyValueSource> model, std::string key,
                                         BindingOptions options = {});
    // A window's title.
    static std::shared_ptr<Binding> bind(const std::shared_ptr<Window>& window, BindingName name,
                                         std::shared_ptr<KeyValueSource> model, std::string key,
                                         BindingOptions options = {});

    // Writes the target's value to the model (negated back when the binding negates). False when the
    // model refused it; the target then shows the model's value again.
    bool pushValue(const std::any& value);
    // Reads the model again and applies it.
    void refresh();

    const std::string& key() const { return _key; }
    const std::shared_ptr<KeyValueSource>& model() const { return _model; }

    Binding(std::shared_ptr<KeyValueSource> model, std::string key, Apply apply, BindingOptions options);

private:
    std::any transformed(std::any value) const;

    std::shared_ptr<KeyValueSource> _model;
    std::string _key;
    Apply _apply;
    BindingOptions _options;
    KeyValueSource::Observation _observation;
    bool _pushing = false;
};

} // namespace kit
