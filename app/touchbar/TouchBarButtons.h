#pragma once

#include "frameworks/talvo/Property.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/touchbar/TouchBar.h"

#include <memory>

namespace talvo {
class TalvoUpdater;
} // namespace talvo

namespace app {

// What the Touch Bars build their items from.

// The muted or the unmuted image of a camera or microphone button.
std::shared_ptr<kit::Image> mutedOr(bool muted, const char* mutedName, const char* unmutedName);

// A custom item showing `view`.
std::shared_ptr<kit::CustomTouchBarItem> itemWith(const kit::TouchBarItemIdentifier& identifier,
                                                  std::shared_ptr<kit::View> view);

// A button of an image alone whose press calls `action` on the model while the model exists.
// The button holds the model weakly.
template <typename Model>
std::shared_ptr<kit::Button> modelButton(const std::shared_ptr<Model>& model, void (Model::*action)(),
                                         const char* image)
{
    auto button =
        kit::Button::withTitle("", [weakModel = std::weak_ptr<Model>(model), action](kit::Control&) {
            if (auto strong = weakModel.lock())
                ((*strong).*action)();
        });
    button->setImage(kit::Image::named(image));
    button->setButtonType(kit::ButtonType::momentaryPushIn);
    return button;
}

// Keeps a camera or microphone button's enabled state, image and alpha those of its model.
void bindMuteButton(talvo::TalvoUpdater& updater, const std::shared_ptr<kit::Button>& button,
                    const std::shared_ptr<const talvo::Property<bool>>& enabled,
                    const std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>>& image,
                    const std::shared_ptr<const talvo::Property<double>>& alpha);

} // namespace app
