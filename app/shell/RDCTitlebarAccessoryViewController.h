#pragma once

#include "app/ui/foundation/ContainerAware.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/controllers/TitlebarAccessoryViewController.h"

#include <memory>

namespace app {

// The title-bar accessory that holds the remote-control strip while this user controls another
// participant's desktop. The window sets its meeting container before adding it on the right. Once its
// view is in the window's title bar on the right, it makes itself the window's delegate, to follow
// the window's resizes (the strip takes half the title bar's width); whoever removes it gives the
// delegate back.
//
// The strip is the remote-control screens' (status, meeting controls, zoom, stop), made once the
// meeting container is set. It is as wide as the title bar less its buttons, title and margins (34,
// 67 and 188 points). Main thread only.
class RDCTitlebarAccessoryViewController : public kit::TitlebarAccessoryViewController,
                                           public ContainerAware,
                                           public kit::WindowDelegate {
public:
    static constexpr kit::CGFloat kHeight = 28;
    // What the strip leaves of the title bar's width.
    static constexpr kit::CGFloat kTitlebarReserve = 34 + 67 + 188;

    const std::shared_ptr<basecore::Container>& container() const override { return _container; }
    void setContainer(std::shared_ptr<basecore::Container> container) override;

    void loadView() override;
    void windowDidResize(kit::Window& window) override;

private:
    void viewDidMoveToWindow();
    void updateWidth(const kit::Window& window);

    void embedStrip();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<kit::ViewController> _strip;
};

} // namespace app
