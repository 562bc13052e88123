#include "app/shell/LeftTitlebarAccessoryViewController.h"

#include "app/shell/TitlebarAccessoryViewModel.h"
#include "platform/foundation/Reflection.h"

namespace app {

LeftTitlebarAccessoryViewController::LeftTitlebarAccessoryViewController()
    : LeftTitlebarAccessoryViewController(TitlebarAccessoryViewModel::fromAppContainer())
{
}

LeftTitlebarAccessoryViewController::LeftTitlebarAccessoryViewController(
    std::shared_ptr<TitlebarAccessoryViewModel> model)
    : _model(std::move(model))
{
    static const bool reflected =
        foundation::reflectClass("LeftTitlebarAccessoryViewController",
                                 foundation::StoredProperties<LeftTitlebarAccessoryViewController>().add(
                                     "model", &LeftTitlebarAccessoryViewController::_model));
    (void)reflected;
}

} // namespace app
