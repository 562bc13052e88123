#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>
#include <string>

namespace app {

class BackgroundFillView;

// One tab of a row of text tabs. The owner of a group gives each tab its own kit tag and connects
// every tab's `selectedButtonTag` to one property holding the selected tab's tag. The selected tab has
// its title and a 4-point bar along its bottom edge in `colorTextSelected`; the others their title in
// `colorTextNormal` and a clear bar. Looks do not change on hover or press. The selection is
// recomputed on every change of `selectedButtonTag`, not when the tab's own tag changes. The title is
// the interface file's (`storyboardTitle`).
class TabButton final : public SimpleButton {
public:
    static std::shared_ptr<TabButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<TabButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    static const kit::Color& colorTextNormal();
    static const kit::Color& colorTextSelected();

    // The tag of the tab selected in this tab's group; 0 selects none of tags from 1.
    const std::shared_ptr<talvo::ConnectableProperty<int>> selectedButtonTag =
        std::make_shared<talvo::ConnectableProperty<int>>(0);

    const std::shared_ptr<BackgroundFillView>& horizontalBar() const { return _horizontalBar; }

    void customize() override;

private:
    std::shared_ptr<BackgroundFillView> _horizontalBar;
};

} // namespace app
