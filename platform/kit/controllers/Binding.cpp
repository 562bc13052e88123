/*
 * Connects attributes of views, windows and tabs to keys of a model. Each binder checks the
 * attribute name, then builds a function that turns an untyped value into the right setter call,
 * and `create` subscribes that function to the model and runs it once. From then on a model change
 * goes through `refresh` and `transformed` to the target, while an edit goes the other way through
 * `pushValue`. The `_pushing` flag keeps the two directions from feeding each other.
 */
#include "platform/kit/controllers/Binding.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/TabViewController.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/data/KeyValueCoding.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

#include <algorithm>
#include <initializer_list>

namespace kit {

namespace {

// `any_cast` matches the exact stored type and converts nothing: an int is not found when asking
// for a bool, nor a `const char*` when asking for a string. The readers below therefore try each
// type they accept in turn.
template <typename T> std::optional<T> valueAs(const std::any& value)
{
    if (const T* typed = std::any_cast<T>(&value))
        return *typed;
    return std::nullopt;
}

// An empty value, or one that is neither bool nor int, reads as false; an int is true when it is
// not 0.
bool boolValue(const std::any& value)
{
    if (auto b = valueAs<bool>(value))
        return *b;
    if (auto i = valueAs<int>(value))
        return *i != 0;
    return false;
}

std::string stringValue(const std::any& value)
{
    if (auto s = valueAs<std::string>(value))
        return *s;
    // A string literal put into a `std::any` is stored as a `const char*`, which may also be null.
    if (auto s = valueAs<const char*>(value))
        return *s ? *s : "";
    // An empty value is an ordinary way to clear a text, so only a value of the wrong type is
    // logged. Both give empty text.
    if (value.has_value())
        LOG_WARNING("a text binding received a value that is not a string");
    return {};
}

const char* nameText(BindingName name)
{
    switch (name) {
    case BindingName::hidden:
        return "hidden";
    case BindingName::value:
        return "value";
    case BindingName::enabled:
        return "enabled";
    case BindingName::image:
        return "image";
    case BindingName::font:
        return "font";
    case BindingName::textColor:
        return "textColor";
    case BindingName::toolTip:
        return "toolTip";
    case BindingName::title:
        return "title";
    }
    return "?";
}

[[noreturn]] void unsupported(const char* target, BindingName name)
{
    foundation::fatalError(std::string("a ") + target + " has no \"" + nameText(name) + "\" binding");
}

// Stops the program unless `name` is one of those the target offers.
void requireOffered(const char* target, BindingName name, std::initializer_list<BindingName> offered)
{
    if (std::find(offered.begin(), offered.end(), name) == offered.end())
        unsupported(target, name);
}

// Applies the attributes every view has; false for the others.
bool applyToView(View& view, BindingName name, const std::any& value);

// Applies the attributes every control has (the view's and `enabled`); false for the others.
bool applyToControl(Control& control, BindingName name, const std::any& value)
{
    if (name == BindingName::enabled) {
        control.setEnabled(boolValue(value));
        return true;
    }
    return applyToView(control, name, value);
}

bool applyToView(View& view, BindingName name, const std::any& value)
{
    if (name == BindingName::hidden) {
        view.setHidden(boolValue(value));
        return true;
    }
    if (name == BindingName::toolTip) {
        view.setToolTip(stringValue(value));
        return true;
    }
    return false;
}

} // namespace

// `_source` is set from the member `_model`, because the parameter has been moved from by then.
// This relies on `_model` being declared before `_source` in the class.
Binding::Binding(std::shared_ptr<KeyValueSource> model, std::string key, Apply apply, BindingOptions options)
    : _model(std::move(model))
    , _source(_model)
    , _key(std::move(key))
    , _apply(std::move(apply))
    , _options(std::move(options))
{
    // A dotted key path is read, observed and written through the objects along it.
    if (_key.find('.') != std::string::npos)
        _source = std::make_shared<KeyPathSource>(_model);
}

std::shared_ptr<Binding> Binding::create(std::shared_ptr<KeyValueSource> model, std::string key, Apply apply,
                                         BindingOptions options)
{
    foundation::precondition(model != nullptr, "a binding needs a model");
    auto binding =
        std::make_shared<Binding>(std::move(model), std::move(key), std::move(apply), std::move(options));
    // The binding owns the observation, which owns this callback; a strong pointer here would form
    // a cycle and the binding would never be freed. The observation is set up here and not in the
    // constructor because a weak pointer needs the finished shared object.
    std::weak_ptr<Binding> weak = binding;
    binding->_observation = binding->_source->addObserver(binding->_key, [weak] {
        // A notice that arrives while `pushValue` is writing comes from the binding's own edit, so
        // it is not applied to the target again.
        if (auto self = weak.lock(); self && !self->_pushing)
            self->refresh();
    });
    // An unknown key is only logged: the caller still gets a binding, and the target still
    // receives what the source returns for that key.
    if (!binding->_observation)
        LOG_ERROR("binding to unknown key \"{}\"", binding->_key);
    binding->refresh();
    return binding;
}

std::any Binding::transformed(std::any value) const
{
    // The placeholder goes in before the negation, so it is negated too: an empty value with a
    // placeholder of true shows as false when negating. Without a placeholder, an empty value
    // negates to true.
    if (!value.has_value() && _options.nullPlaceholder.has_value())
        value = _options.nullPlaceholder;
    if (_options.negate)
        return std::any(!boolValue(value));
    return value;
}

void Binding::refresh()
{
    _apply(transformed(_source->valueForKey(_key)));
}

// The written value is negated so that reading it back through `transformed` gives what the target
// shows. An accepted write does not refresh the target; a refused one does, after `_pushing` is
// cleared, which puts the model's value back in place of the edit.
bool Binding::pushValue(const std::any& value)
{
    std::any written = _options.negate ? std::any(!boolValue(value)) : value;
    _pushing = true;
    const bool accepted = _source->setValueForKey(written, _key);
    _pushing = false;
    if (!accepted) {
        LOG_WARNING("the model refused the value for key \"{}\"", _key);
        refresh();
    }
    return accepted;
}

// Moves the model, key and options out of `request`, so callers must copy whatever they still
// need, such as the name, before calling this.
template <class Target, class ApplyTo>
std::shared_ptr<Binding> Binding::bindWeakly(const std::shared_ptr<Target>& target, Request& request,
                                             ApplyTo apply)
{
    return create(std::move(request.model), std::move(request.key),
                  foundation::weakCapture(target, std::move(apply)), std::move(request.options));
}

std::shared_ptr<Binding> Binding::bindView(const std::shared_ptr<View>& view, Request request)
{
    const BindingName name = request.name;
    // Checked before anything is bound, because the function below ignores the result of
    // `applyToView` and a wrong name would pass unnoticed.
    requireOffered("view", name, {BindingName::hidden, BindingName::toolTip});
    return bindWeakly(view, request,
                      [name](View& target, const std::any& value) { applyToView(target, name, value); });
}

std::shared_ptr<Binding> Binding::bindControl(const std::shared_ptr<Control>& control, Request request)
{
    const BindingName name = request.name;
    requireOffered("control", name, {BindingName::hidden, BindingName::toolTip, BindingName::enabled});
    return bindWeakly(control, request, [name](Control& target, const std::any& value) {
        applyToControl(target, name, value);
    });
}

std::shared_ptr<Binding> Binding::bindTextField(const std::shared_ptr<TextField>& field, Request request)
{
    const BindingName name = request.name;
    requireOffered("text field", name,
                   {BindingName::hidden, BindingName::toolTip, BindingName::enabled, BindingName::value,
                    BindingName::font, BindingName::textColor});
    // Read now, since `bindWeakly` empties the request's options.
    const bool continuously = request.options.continuouslyUpdatesValue;
    auto binding = bindWeakly(field, request, [name](TextField& target, const std::any& value) {
        if (applyToControl(target, name, value))
            return;
        if (name == BindingName::value)
            target.setStringValue(stringValue(value));
        else if (name == BindingName::font) {
            // An empty value or one of another type leaves the present font as it is; the text
            // color below behaves the same way, whereas an empty text value clears the text.
            if (auto font = valueAs<Font>(value))
                target.setFont(*font);
        } else if (name == BindingName::textColor) {
            if (auto color = valueAs<Color>(value))
                target.setTextColor(*color);
        }
    });
    // Handing the binding to the field is what makes `value` two-way; the other attributes only
    // flow from the model. The first value has already been applied by this point. The continuous
    // setting is only ever turned on here, so without the option the field keeps the setting it
    // had.
    if (name == BindingName::value) {
        field->setValueBinding(binding);
        if (continuously)
            field->setContinuouslyUpdatesValue(true);
    }
    return binding;
}

std::shared_ptr<Binding> Binding::bindButton(const std::shared_ptr<Button>& button, Request request)
{
    const BindingName name = request.name;
    requireOffered("button", name,
                   {BindingName::hidden, BindingName::toolTip, BindingName::enabled, BindingName::value,
                    BindingName::image, BindingName::title});
    auto binding = bindWeakly(button, request, [name](Button& target, const std::any& value) {
        if (applyToControl(target, name, value))
            return;
        if (name == BindingName::value)
            target.setState(boolValue(value) ? ControlStateValue::on : ControlStateValue::off);
        else if (name == BindingName::image) {
            // The value must hold exactly a `std::shared_ptr<Image>`; an empty value or any other
            // type clears the image.
            auto image = valueAs<std::shared_ptr<Image>>(value);
            target.setImage(image ? *image : nullptr);
        } else if (name == BindingName::title)
            target.setTitle(stringValue(value));
    });
    // As with a text field, only `value` is written back, so only that binding is given to the
    // button.
    if (name == BindingName::value)
        button->setValueBinding(binding);
    return binding;
}

std::shared_ptr<Binding> Binding::bindImageView(const std::shared_ptr<ImageView>& view, Request request)
{
    const BindingName name = request.name;
    requireOffered("image view", name, {BindingName::hidden, BindingName::toolTip, BindingName::image});
    return bindWeakly(view, request, [name](ImageView& target, const std::any& value) {
        if (applyToView(target, name, value))
            return;
        // No test of the name is needed: `requireOffered` let three names through, and
        // `applyToView` has handled the other two, so this is the image.
        auto image = valueAs<std::shared_ptr<Image>>(value);
        target.setImage(image ? *image : nullptr);
    });
}

std::shared_ptr<Binding> Binding::bindWindow(const std::shared_ptr<Window>& window, Request request)
{
    // Title is the one name offered, so the function below need not capture the name.
    requireOffered("window", request.name, {BindingName::title});
    return bindWeakly(window, request,
                      [](Window& target, const std::any& value) { target.setTitle(stringValue(value)); });
}

// `bind` comes here for a target of no other kind, so a type that is not a tab item fails to
// compile rather than stopping the program.
std::shared_ptr<Binding> Binding::bindTab(const std::shared_ptr<TabViewItem>& tab, Request request)
{
    requireOffered("tab", request.name, {BindingName::title});
    return bindWeakly(tab, request, [](TabViewItem& target, const std::any& value) {
        target.setLabel(stringValue(value));
    });
}

} // namespace kit
