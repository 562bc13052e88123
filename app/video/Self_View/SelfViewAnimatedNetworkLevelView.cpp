/*
 * Keeps a network icon in step with two connectable inputs, recomputing the image name on a change
 * and loading an image only when that name differs.
 */
#include "app/video/Self_View/SelfViewAnimatedNetworkLevelView.h"

#include "app/video/Video/VideoTileOverlays.h"
#include "platform/kit/drawing/Image.h"

namespace app {

std::shared_ptr<SelfViewAnimatedNetworkLevelView> SelfViewAnimatedNetworkLevelView::create()
{
    auto view = std::make_shared<SelfViewAnimatedNetworkLevelView>(kit::Rect::zero());
    view->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    // The view owns the updater that holds this callback, so a strong pointer would keep the view
    // alive forever.
    std::weak_ptr<SelfViewAnimatedNetworkLevelView> weak = view;
    view->_updater.keepUpToDate({view->networkLevel, view->networkLost}, [weak] {
        if (auto strong = weak.lock())
            strong->update();
    });
    return view;
}

void SelfViewAnimatedNetworkLevelView::update()
{
    // The level is remembered even while the network is lost, so recovery shows the newest one.
    if (const auto& level = networkLevel->value())
        _levelImageName = networkLevelImageName(*level);
    auto shown = networkLost->value() ? std::nullopt : _levelImageName;
    if (shown == _imageName)
        return;
    _imageName = shown;
    setImage(_imageName ? kit::Image::named(*_imageName) : nullptr);
}

} // namespace app
