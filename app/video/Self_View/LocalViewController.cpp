/*
 * Shows the user's own camera in a plain view. The view model builds a video view attached to the
 * own stream, and the controller creates one when its view loads and stretches it over that view.
 * Until viewDidLoad has run, preview() returns null.
 */
#include "app/video/Self_View/LocalViewController.h"

#include "app/services/ContainerProvider.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/kit/View.h"

#include <utility>

namespace app {

LocalViewViewModel::LocalViewViewModel()
    : LocalViewViewModel(appContainer()->resolveRequired<clientcore::VideoViewManagerWrapperProtocol>())
{
}

LocalViewViewModel::LocalViewViewModel(
    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper)
    : _videoViewManagerWrapper(std::move(videoViewManagerWrapper))
{
}

std::shared_ptr<VideoView> LocalViewViewModel::getLocalVideoView()
{
    auto view = VideoView::make();
    // Must be off before fillTo adds constraints, or the constraints generated from the view's
    // frame would conflict with them.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setResizeMode(VideoResizeMode::fill);
    view->attachTo(_videoViewManagerWrapper, clientcore::VideoStreamType::ownVideo, 0);
    return view;
}

LocalViewController::LocalViewController() = default;

LocalViewController::LocalViewController(
    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper)
    : _model(std::move(videoViewManagerWrapper))
{
}

void LocalViewController::loadView()
{
    // The 320 by 180 frame is just a starting size with a 16:9 shape; the host's layout can change
    // it.
    setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 180}}));
}

void LocalViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setWantsLayer(true);
    _preview = _model.getLocalVideoView();
    _preview->setAccessibilityIdentifier("selfViewVideo");
    view()->addSubview(_preview);
    fillTo(_preview, view());
}

} // namespace app
