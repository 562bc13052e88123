/*
 * Supplies the pieces Touch Bar items are assembled from: choosing an image name by mute state,
 * wrapping a view in a custom item, and tying a button to its model's properties.
 */
#include "app/touchbar/TouchBarButtons.h"

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/drawing/Image.h"

namespace app {

std::shared_ptr<kit::Image> mutedOr(bool muted, const char* mutedName, const char* unmutedName)
{
    return kit::Image::named(muted ? mutedName : unmutedName);
}

std::shared_ptr<kit::CustomTouchBarItem> itemWith(const kit::TouchBarItemIdentifier& identifier,
                                                  std::shared_ptr<kit::View> view)
{
    auto item = std::make_shared<kit::CustomTouchBarItem>(identifier);
    item->setView(std::move(view));
    return item;
}

// Enabled and alpha are bound separately because they can disagree: a pseudo-disabled button stays
// enabled and clickable while drawn at 0.6. All three bindings are made through the caller's
// updater.
void bindMuteButton(talvo::TalvoUpdater& updater, const std::shared_ptr<kit::Button>& button,
                    const std::shared_ptr<const talvo::Property<bool>>& enabled,
                    const std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>>& image,
                    const std::shared_ptr<const talvo::Property<double>>& alpha)
{
    updater.bind(button, &kit::Button::setEnabled, enabled);
    updater.bind(button, &kit::Button::setImage, image);
    updater.bind(button, &kit::View::setAlphaValue, alpha);
}

} // namespace app
