#include "platform/kit/controllers/Binding.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/TabViewController.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/data/KeyValueCoding.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

namespace kit {

namespace {

template <typename T> std::optional<T> valueAs(const std::any& value)
{
    if (const T* typed = std::any_cast<T>(&value))
        return *typed;
    return std::nullopt;
}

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
    if (auto s = valueAs<const char*>(value))
        return *s ? *s : "";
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
    std::weak_ptr<Binding> weak = binding;
    binding->_observation = binding->_source->addObserver(binding->_key, [weak] {
        if (auto self = weak.lock(); self && !self->_pushing)
            self->refresh();
    });
    if (!binding->_observation)
        LOG_ERROR("binding to unknown key \"{}\"", binding->_key);
    binding->refresh();
    return binding;
}

std::any Binding::transformed(std::any value) const
{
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

std::shared_ptr<Binding> Binding::bindView(const std::shared_ptr<View>& view, BindingName name,
                                           std::shared_ptr<KeyValueSource> model, std::string key,
                                           BindingOptions options)
{
    if (name != BindingName::hidden && name != BindingName::toolTip)
        unsupported("view", name);
    std::weak_ptr<View> weak = view;
    return create(
        std::move(model), std::move(key),
        [weak, name](const std::any& value) {
            if (auto target = weak.lock())
                applyToView(*target, name, value);
        },
        std::move(options));
}

std::shared_ptr<Binding> Binding::bindControl(const std::shared_ptr<Control>& control, BindingName name,
                                              std::shared_ptr<KeyValueSource> model, std::string key,
                                              BindingOptions options)
{
    if (name != BindingName::hidden && name != BindingName::toolTip && name != BindingName::enabled)
        unsupported("control", name);
    std::weak_ptr<Control> weak = control;
    return create(
        std::move(model), std::move(key),
        [weak, name](const std::any& value) {
            if (auto target = weak.lock())
                applyToControl(*target, name, value);
        },
        std::move(options));
}

std::shared_ptr<Binding> Binding::bindTextField(const std::shared_ptr<TextField>& field, BindingName name,
                                                std::shared_ptr<KeyValueSource> model, std::string key,
                                                BindingOptions options)
{
    if (name != BindingName::hidden && name != BindingName::toolTip && name != BindingName::enabled &&
        name != BindingName::value && name != BindingName::font && name != BindingName::textColor)
        unsupported("text field", name);
    const bool continuously = options.continuouslyUpdatesValue;
    std::weak_ptr<TextField> weak = field;
    auto binding = create(
        std::move(model), std::move(key),
        [weak, name](const std::any& value) {
            auto target = weak.lock();
            if (!target || applyToControl(*target, name, value))
                return;
            if (name == BindingName::value)
                target->setStringValue(stringValue(value));
            else if (name == BindingName::font) {
                if (auto font = valueAs<Font>(value))
                    target->setFont(*font);
            } else if (name == BindingName::textColor) {
                if (auto color = valueAs<Color>(value))
                    target->setTextColor(*color);
            }
        },
        std::move(options));
    if (name == BindingName::value) {
        field->setValueBinding(binding);
        if (continuously)
            field->setContinuouslyUpdatesValue(true);
    }
    return binding;
}

std::shared_ptr<Binding> Binding::bindButton(const std::shared_ptr<Button>& button, BindingName name,
                                             std::shared_ptr<KeyValueSource> model, std::string key,
                                             BindingOptions options)
{
    if (name != BindingName::hidden && name != BindingName::toolTip && name != BindingName::enabled &&
        name != BindingName::value && name != BindingName::image && name != BindingName::title)
        unsupported("button", name);
    std::weak_ptr<Button> weak = button;
    auto binding = create(
        std::move(model), std::move(key),
        [weak, name](const std::any& value) {
            auto target = weak.lock();
            if (!target || applyToControl(*target, name, value))
                return;
            if (name == BindingName::value)
                target->setState(boolValue(value) ? ControlStateValue::on : ControlStateValue::off);
            else if (name == BindingName::image) {
                auto image = valueAs<std::shared_ptr<Image>>(value);
                target->setImage(image ? *image : nullptr);
            } else if (name == BindingName::title)
                target->setTitle(stringValue(value));
        },
        std::move(options));
    if (name == BindingName::value)
        button->setValueBinding(binding);
    return binding;
}

std::shared_ptr<Binding> Binding::bindImageView(const std::shared_ptr<ImageView>& view, BindingName name,
                                                std::shared_ptr<KeyValueSource> model, std::string key,
                                                BindingOptions options)
{
    if (name != BindingName::hidden && name != BindingName::toolTip && name != BindingName::image)
        unsupported("image view", name);
    std::weak_ptr<ImageView> weak = view;
    return create(
        std::move(model), std::move(key),
        [weak, name](const std::any& value) {
            auto target = weak.lock();
            if (!target || applyToView(*target, name, value))
                return;
            auto image = valueAs<std::shared_ptr<Image>>(value);
            target->setImage(image ? *image : nullptr);
        },
        std::move(options));
}

std::shared_ptr<Binding> Binding::bindWindow(const std::shared_ptr<Window>& window, BindingName name,
                                             std::shared_ptr<KeyValueSource> model, std::string key,
                                             BindingOptions options)
{
    if (name != BindingName::title)
        unsupported("window", name);
    std::weak_ptr<Window> weak = window;
    return create(
        std::move(model), std::move(key),
        [weak](const std::any& value) {
            if (auto target = weak.lock())
                target->setTitle(stringValue(value));
        },
        std::move(options));
}

std::shared_ptr<Binding> Binding::bindTab(const std::shared_ptr<TabViewItem>& tab, BindingName name,
                                          std::shared_ptr<KeyValueSource> model, std::string key,
                                          BindingOptions options)
{
    if (name != BindingName::title)
        unsupported("tab", name);
    std::weak_ptr<TabViewItem> weak = tab;
    return create(
        std::move(model), std::move(key),
        [weak](const std::any& value) {
            if (auto target = weak.lock())
                target->setLabel(stringValue(value));
        },
        std::move(options));
}

} // namespace kit
