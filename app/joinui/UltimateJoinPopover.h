#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "platform/kit/popovers/Popover.h"

#include <memory>
#include <string_view>

namespace app {

// The content of the first-join popover: what "Join meeting now" does. From its storyboard.
class UltimateJoinPopoverViewController final : public kit::ViewController {
public:
    static constexpr std::string_view StoryboardName = "UltimateJoinPopoverViewController";
    static void registerStoryboard();
    void loadView() override;
};

// Opens and closes the popover beside the first-join screen's origin view. It never detaches. Main
// thread only.
class UltimateJoinPopover final : public kit::PopoverDelegate,
                                  public std::enable_shared_from_this<UltimateJoinPopover> {
public:
    UltimateJoinPopover();
    // Beside `origin`, to its left; nothing when `origin` is in no window. An open popover is closed first.
    void show(kit::View& origin);
    void hide();
    bool popoverShouldDetach(kit::Popover& popover) override;

    const std::shared_ptr<kit::Popover>& popover() const { return _popover; }

private:
    std::shared_ptr<kit::Popover> _popover;
};

} // namespace app
