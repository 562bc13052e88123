#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <string>

namespace kit {
class TextField;
}

namespace app {

// The white rounded card every phone-audio dialog is drawn on, announced as a group named `name`. Its
// width is fixed; so is its height unless `fixedHeight` is false, when the content's constraints decide
// it (`size` is then only the frame it starts with).
std::shared_ptr<kit::View> makePhoneDialogCard(kit::Size size, const std::string& name,
                                               bool fixedHeight = true);

// A one-line label of the phone dialogs, ready for constraints.
std::shared_ptr<kit::TextField> makePhoneDialogLabel(const std::string& text, const char* font,
                                                     kit::CGFloat size,
                                                     kit::Color color = kit::Color::fromBytes(86, 98, 113));

// The localised text in upper case by the rules of the user's language, as the dialogs' buttons and tabs
// show it.
std::string upperCased(std::string text);

} // namespace app
