#pragma once

namespace app {

// A look value of a text field: one for while it is being edited, one for otherwise.
template <typename T> struct TextFieldStateSet {
    T focused;
    T unfocused;

    friend bool operator==(const TextFieldStateSet&, const TextFieldStateSet&) = default;
};

} // namespace app
