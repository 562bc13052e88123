/*
 * Gives the plain and the secure field of the moderator dialogs one common look. Both override
 * `customize()`, let their base class style the field first and then apply the same template on
 * top.
 */
#include "app/escalation/ModEscalationTextField.h"

#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// A template because the two fields have different base classes and share the needed members by
// name only.
template <typename Field> void customizeForModEscalation(Field& field)
{
    const auto textColor = modEscalationTextColor();
    field.textFieldAsQVXCustomizable()->color()->connect(textColor);
    // The placeholder is the text colour at half opacity, which sets it apart from typed text.
    field.textFieldAsQVXCustomizable()->setPlaceholderColor(textColor.withAlphaComponent(0.5));
    field.textField()->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 16));
    // The sets list one value per validation state, with the invalid one last: no icon in the
    // first three, then the warning image.
    field.icon->connect(ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>{
        nullptr, nullptr, nullptr, kit::Image::named("textfield_!")});
    field.labelColor->connect(ValidatingTextFieldStateSet<kit::Color>{
        kit::Color::white(), kit::Color::white(), kit::Color::white(), Colors::red()});
    field.label()->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    field.borderColor->connect(
        ValidatingTextFieldStateSet<kit::Color>{textColor, textColor, textColor, Colors::red()});
    field.textFieldAsQVXCustomizable()->updateTextFontAndAlignment();
}

} // namespace

kit::Color modEscalationTextColor()
{
    return normalColor(86, 98, 113, 1.0);
}

std::shared_ptr<ModEscalationTextField> ModEscalationTextField::create(const kit::Rect& frame)
{
    return make<ModEscalationTextField>(frame);
}

void ModEscalationTextField::customize()
{
    // The base class goes first, so that its styling does not replace the dialog's.
    ValidatingTextField::customize();
    customizeForModEscalation(*this);
}

std::shared_ptr<ModEscalationSecureTextField> ModEscalationSecureTextField::create(const kit::Rect& frame)
{
    return make<ModEscalationSecureTextField>(frame);
}

void ModEscalationSecureTextField::customize()
{
    ValidatingSecureTextField::customize();
    customizeForModEscalation(*this);
}

} // namespace app
