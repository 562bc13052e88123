#pragma once

#include <string_view>

namespace foundation {
struct Notification;
}

namespace kit {

class Control;
class TextView;

// What a text field tells its delegate while the user edits it. The notifications' object is the
// field; their user info holds the field editor under "NSFieldEditor", and for the end of editing the
// `TextMovement` (as an int) under "NSTextMovement". The same notifications are posted to the default
// notification centre under their names.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // At the first change after the field took focus (not at the focus itself).
    virtual void controlTextDidBeginEditing(const foundation::Notification& /*notification*/) {}
    // After every change the user makes: a keystroke, a paste, a cut, an undo.
    virtual void controlTextDidChange(const foundation::Notification& /*notification*/) {}
    // When editing that began ends (Return, Tab, focus elsewhere).
    virtual void controlTextDidEndEditing(const foundation::Notification& /*notification*/) {}
    // Offered each editing command ("insertNewline:", "insertTab:", "cancelOperation:", "moveUp:", ...)
    // before the field editor performs it; true swallows it.
    virtual bool control(Control& /*control*/, TextView& /*textView*/, std::string_view /*command*/)
    {
        return false;
    }
};

inline constexpr const char* kControlTextDidBeginEditingNotification =
    "NSControlTextDidBeginEditingNotification";
inline constexpr const char* kControlTextDidChangeNotification = "NSControlTextDidChangeNotification";
inline constexpr const char* kControlTextDidEndEditingNotification = "NSControlTextDidEndEditingNotification";

} // namespace kit
