#include "app/shell/LeftTitlebarAccessoryViewController.h"

#include "app/shell/TitlebarAccessoryViewModel.h"

namespace app {

LeftTitlebarAccessoryViewController::LeftTitlebarAccessoryViewController()
    : LeftTitlebarAccessoryViewController(TitlebarAccessoryViewModel::fromAppContainer())
{
}

LeftTitlebarAccessoryViewController::LeftTitlebarAccessoryViewController(
    std::shared_ptr<TitlebarAccessoryViewModel> model)
    : _model(std::move(model))
{
}

} // namespace app
