/*
 * Gives a simple button a fixed picture and an empty title: both create overloads only construct
 * it, with a frame or a coder, and customize() connects the two properties.
 */
#include "app/ui/controls/InfoButton.h"

#include "platform/kit/drawing/Image.h"

namespace app {

std::shared_ptr<InfoButton> InfoButton::create(const kit::Rect& frame)
{
    return make<InfoButton>(frame);
}

std::shared_ptr<InfoButton> InfoButton::create(const kit::Coder& coder, std::string title)
{
    return make<InfoButton>(coder, std::move(title));
}

void InfoButton::customize()
{
    icon->connect(std::make_shared<talvo::StoredProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>>(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("info_alert")),
        talvo::withoutEquality));
    text->connect(std::optional<std::string>());
}

} // namespace app
