#include "platform/kit/controllers/Binding.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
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
    , _key(std::move(key))
    , _apply(std::move(apply))
    , _options(std::move(options))
{
}

std::shared_ptr<Binding> Binding::create(std::shared_ptr<KeyValueSource> model, std::string key, Apply apply,
                                         BindingOptions options)
{
    foundation::precondition(model != nullptr, "a binding needs a model");
    auto binding =
        std::make_shared<Binding>(std::move(model), std::move(key), std::move(apply), std::move(options));
    std::weak_ptr<Binding> weak = binding;
    binding->_observation = binding->_model->addObserver(binding->_key, [weak] {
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
    _apply(transformed(_model->valueForKey(_key)));
}

bool Binding::pushValue(const std::any& value)
{
    std::any written = _options.negate ? std::any(!boolValue(value)) : value;
    _pushing = true;
    const bool accepted = _model->setValueForKey(written, _key);
    _pushing = false;
    if (!accepted) {
        LOG_WARNING("the model refused the value for key \"{}\"", _key);
        refresh();
    }
    return accepted;
}

std::shared_ptr<Binding> Binding::bind(const std::shared_ptr<View>& view, BindingName name,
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

std::shared_ptr<Binding> Binding::bind(const std::shared_ptr<TextField>& field, BindingName name,
                                       std::shared_ptr<KeyValueSource> model, std::string key,
                                       BindingOptions options)
{
    if (name != BindingName::hidden && name != BindingName::toolTip && name != BindingName::value &&
        name != BindingName::font && name != BindingName::textColor)
        unsupported("text field", name);
    std::weak_ptr<TextField> weak = field;
    return create(
        std::move(model), std::move(key),
        [weak, name](const std::any& value) {
            auto target = weak.lock();
            if (!target || applyToView(*target, name, value))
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
}

std::shared_ptr<Binding> Binding::bind(const std::shared_ptr<ImageView>& view, BindingName name,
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

std::shared_ptr<Binding> Binding::bind(const std::shared_ptr<Window>& window, BindingName name,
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

} // namespace kit
