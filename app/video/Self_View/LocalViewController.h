#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace clientcore {
class VideoViewManagerWrapperProtocol;
}

namespace app {

class VideoView;

// Hands out video views that show the user's own camera.
class LocalViewViewModel final {
public:
    // From the app-scope container the application delegate provides.
    LocalViewViewModel();
    explicit LocalViewViewModel(
        std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper);
    // A new view attached to the own video stream.
    std::shared_ptr<VideoView> getLocalVideoView();

private:
    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> _videoViewManagerWrapper;
};

// The live picture of the user's own camera inside a self view; its view is one video view.
class LocalViewController final : public kit::ViewController {
public:
    LocalViewController();
    explicit LocalViewController(
        std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper);
    void loadView() override;
    void viewDidLoad() override;
    const std::shared_ptr<VideoView>& preview() const { return _preview; }

private:
    LocalViewViewModel _model;
    std::shared_ptr<VideoView> _preview;
};

} // namespace app
