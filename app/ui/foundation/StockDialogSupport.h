#pragma once

#include "platform/kit/View.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

#include <memory>
#include <string>
#include <string_view>

// What the stock dialogs' interface files and their base (StockDialogViewController.h) build on: the card
// the files share and the outlets they require.
namespace app::stockdialog {

[[noreturn]] void missingOutlet(const char* name);

// The outlet, or a stop: a stock dialog whose interface file lacks one it uses is a packaging fault.
template <typename T> std::shared_ptr<T> required(const std::weak_ptr<T>& outlet, const char* name)
{
    auto strong = outlet.lock();
    if (!strong)
        missingOutlet(name);
    return strong;
}

// The upper half of both interface files, in a 400-point wide card: the image (48 points square, 32
// below the top), the message and the disclaimer, both wrapping and centred between 32-point insets.
// `messageTop` is the spacing from the image to the message, `disclaimerTop` from the message to the
// disclaimer.
struct Card {
    std::shared_ptr<kit::View> root;
    std::shared_ptr<kit::ImageView> image;
    std::shared_ptr<kit::TextField> message;
    std::shared_ptr<kit::TextField> disclaimer;
    std::shared_ptr<kit::LayoutConstraint> messageTop;
    std::shared_ptr<kit::LayoutConstraint> disclaimerTop;
};
Card makeCard(const kit::Color& textColor);

// Wraps each text at its current width, then lays `view` out again so they take the height it gives.
void fitWrappedTexts(kit::View& view, kit::TextField& message, kit::TextField& disclaimer);

// Holds `text` at zero height and removes the spacing above it.
void collapse(const std::shared_ptr<kit::TextField>& text, kit::LayoutConstraint& topSpacing);

// The localised title in the current locale's capitals.
std::string buttonTitle(std::string_view english, std::string_view comment = {});

} // namespace app::stockdialog
