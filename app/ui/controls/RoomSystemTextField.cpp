/*
 * Builds an editable text box whose border colour follows a property, and adds its own handling of
 * focus and clicks to that of the base field. Both factories construct the box first and call
 * setUp() afterwards, because setUp() needs a live shared pointer to the box.
 */
#include "app/ui/controls/RoomSystemTextField.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layers/Layer.h"

namespace app {

std::shared_ptr<RoomSystemTextField> RoomSystemTextField::create(const kit::Rect& frame)
{
    auto field = std::make_shared<RoomSystemTextField>(Token{}, frame);
    field->setUp();
    return field;
}

std::shared_ptr<RoomSystemTextField> RoomSystemTextField::create(const kit::Coder& coder)
{
    auto field = std::make_shared<RoomSystemTextField>(Token{}, coder.frame);
    // The recorded attributes go on first, so whatever setUp() sets has the last word.
    applyCoder(*field, coder);
    field->setUp();
    return field;
}

RoomSystemTextField::RoomSystemTextField(Token, const kit::Rect& frame)
    : TextField(frame)
    , _borderColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(Colors::martinGrey()))
{
}

void RoomSystemTextField::setUp()
{
    setWantsLayer(true);
    setEditable(true);
    setSelectable(true);
    layer()->setBorderWidth(1);
    std::weak_ptr<RoomSystemTextField> weak =
        std::static_pointer_cast<RoomSystemTextField>(shared_from_this());
    // The first call comes at registration, so the border shows the current colour from the start.
    _updater.onTransition(_borderColor, [weak](const std::optional<kit::Color>&, const kit::Color& current) {
        if (auto field = weak.lock(); field && field->layer())
            field->layer()->setBorderColor(current);
    });
}

bool RoomSystemTextField::becomeFirstResponder()
{
    const bool accepted = TextField::becomeFirstResponder();
    if (accepted) {
        if (kit::TextView* editor = currentEditor())
            editor->setInsertionPointColor(Colors::fiftyShadesDarker());
    }
    lastFocusedTextFieldTag = tag();
    return accepted;
}

void RoomSystemTextField::mouseDown(const kit::Event& event)
{
    // The base call can run outside code that drops the last owner; this reference keeps the box
    // alive for the lines after it.
    auto keepAlive = shared_from_this();
    TextField::mouseDown(event);
    if (kit::TextView* editor = currentEditor())
        editor->setSelectedRange({0, editor->length() > 0 ? 1u : 0u});
}

} // namespace app
