// The editing half of TextField: the field editor's delegate, and the hand-over of first responder.

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/NumberFormatter.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/controls/TextFieldCell.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/events/Event.h"

#include <utility>

namespace kit {

void TextField::selectText()
{
    if (Window* window = this->window()) {
        if (_editor) {
            _editor->setSelectedRange({0, _editor->length()});
            return;
        }
        window->makeFirstResponder(this);
    }
}

bool TextField::becomeFirstResponder()
{
    Window* window = this->window();
    if (!window)
        return false;
    TextView::installFieldEditorFactory();
    auto editor = std::dynamic_pointer_cast<TextView>(window->fieldEditor(true, this));
    if (!editor)
        return true; // no editor to hand over to: the field itself stays first responder
    if (auto* previous =
            dynamic_cast<TextField*>(editor->delegate() ? static_cast<View*>(editor->superview()) : nullptr);
        previous && previous != this)
        previous->detachEditor();
    _editor = editor;
    editor->setDelegate(this);
    editor->setFieldEditor(true);
    editor->setFieldEditorWrapsLines(wraps());
    editor->setSecure(_secure);
    editor->setTypingAttributes({});
    editor->setFont(_font);
    editor->setTextColor(_textColor);
    editor->setEditable(_editable);
    editor->setSelectable(true);
    // The cell places the editor over the text and selects all of it.
    _cell->select(bounds(), *this, *editor, this, 0, foundation::Text::toUtf16(_string).size());
    // The editor takes first responder in the field's place; the window keeps that choice.
    if (!window->makeFirstResponder(editor.get())) {
        detachEditor();
        return true;
    }
    window->setFieldEditorClient(this);
    setNeedsDisplay(true);
    return true;
}

void TextField::detachEditor()
{
    auto editor = std::move(_editor);
    if (!editor)
        return;
    if (editor->delegate() == this)
        editor->setDelegate(nullptr);
    if (editor->superview() == this)
        editor->removeFromSuperview();
    setNeedsDisplay(true);
}

void TextField::layout()
{
    Control::layout();
    if (_editor)
        _editor->setFrame(titleRect(bounds()));
    // A wrapping label without a preferred width is as high as its text wraps in the width it is given:
    // a new width asks the layout for the new height (in the same layout pass).
    if (wraps() && _preferredMaxLayoutWidth <= 0 && bounds().width() != _measuredWidth) {
        _measuredWidth = bounds().width();
        invalidateIntrinsicContentSize();
    }
}

void TextField::mouseDown(const Event& event)
{
    // The window made the field first responder (and so the editor) before this press arrived.
    if (_editor) {
        _editor->mouseDown(event);
        return;
    }
    View::mouseDown(event);
}

void TextField::mouseDragged(const Event& event)
{
    if (_editor) {
        _editor->mouseDragged(event);
        return;
    }
    View::mouseDragged(event);
}

bool TextField::textViewShouldChangeText(TextView& textView, foundation::TextRange range,
                                         const std::string& replacement)
{
    if (!_formatter)
        return true;
    std::string proposed = textView.string();
    auto bytes = foundation::Text::byteRange(proposed, range);
    if (!bytes)
        return false;
    proposed.replace(bytes->offset, bytes->length, replacement);
    return _formatter->isPartialStringValid(proposed, nullptr);
}

void TextField::postEditingNotification(const char* name, std::optional<TextMovement> movement)
{
    foundation::Notification notification;
    notification.name = name;
    notification.object = weak_from_this().lock();
    notification.userInfo["NSFieldEditor"] = std::static_pointer_cast<View>(_editor);
    if (movement)
        notification.userInfo["NSTextMovement"] = static_cast<int>(*movement);
    if (TextFieldDelegate* delegate = _delegate) {
        std::string_view which = name;
        if (which == kControlTextDidBeginEditingNotification)
            delegate->controlTextDidBeginEditing(notification);
        else if (which == kControlTextDidChangeNotification)
            delegate->controlTextDidChange(notification);
        else
            delegate->controlTextDidEndEditing(notification);
    }
    foundation::NotificationCenter::defaultCenter().post(notification);
}

void TextField::textDidBeginEditing(TextView& /*textView*/)
{
    _editingBegan = true;
    postEditingNotification(kControlTextDidBeginEditingNotification, std::nullopt);
}

void TextField::textDidChange(TextView& textView)
{
    auto keepAlive = weak_from_this().lock();
    _takingEditorText = true;
    setStringValue(textView.string());
    if (_continuouslyUpdatesValue)
        pushValueToBinding();
    _takingEditorText = false;
    postEditingNotification(kControlTextDidChangeNotification, std::nullopt);
}

bool TextField::textShouldEndEditing(TextView& textView)
{
    return !_formatter || _formatter->isFinalStringValid(textView.string(), nullptr);
}

void TextField::textDidEndEditing(TextView& textView, TextMovement movement)
{
    auto keepAlive = weak_from_this().lock();
    _takingEditorText = true;
    setStringValue(textView.string());
    // The model holds the edit before anyone hears of the end or the action runs.
    const bool began = std::exchange(_editingBegan, false);
    if (began && !_continuouslyUpdatesValue)
        pushValueToBinding();
    _takingEditorText = false;
    // Only editing that began ends: focus passing through without a change tells nobody.
    if (began)
        postEditingNotification(kControlTextDidEndEditingNotification, movement);
    if (movement == TextMovement::returnKey) {
        // Return commits and acts, and the field stays in focus with its text selected.
        sendAction();
        if (_editor)
            _editor->setSelectedRange({0, _editor->length()});
        return;
    }
    detachEditor();
}

bool TextField::textViewDoCommand(TextView& textView, std::string_view command)
{
    return _delegate && _delegate->control(*this, textView, command);
}

} // namespace kit
