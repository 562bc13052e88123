#pragma once

#include "platform/kit/controllers/TitlebarAccessoryViewController.h"

#include <memory>

namespace kit {
class ImageView;
}

namespace app {

class TitlebarAccessoryViewModel;

// The left title-bar accessory: the logo, bound by the interface file to `model->logo()`.
class LeftTitlebarAccessoryViewController final : public kit::TitlebarAccessoryViewController {
public:
    LeftTitlebarAccessoryViewController();
    explicit LeftTitlebarAccessoryViewController(std::shared_ptr<TitlebarAccessoryViewModel> model);

    const std::shared_ptr<TitlebarAccessoryViewModel>& model() const { return _model; }
    // Outlet.
    std::weak_ptr<kit::ImageView> logoView;

private:
    std::shared_ptr<TitlebarAccessoryViewModel> _model;
};

} // namespace app
