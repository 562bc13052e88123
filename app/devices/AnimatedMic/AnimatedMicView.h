#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class ImageView;
}

namespace app {

// The microphone icon whose inside fills with a green bar that follows the input level, with a muted,
// a moderator-muted, a hover and a pseudo-disabled look. The owner connects the inputs. The bar shows
// only while unmuted, enabled and `levelEnabled`; a level change is animated (0.1 s) only while the bar
// shows and the view is in a window, so a bar that shows again keeps its last height until the next
// level. Made with `create`. Main thread only.
class AnimatedMicView : public kit::View {
public:
    static std::shared_ptr<AnimatedMicView> create(const kit::Rect& frame = kit::Rect::zero());
    explicit AnimatedMicView(const kit::Rect& frame);

    const std::shared_ptr<talvo::ConnectableProperty<bool>> hover =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> localMuted =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> remoteMuted =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    // False shows the pseudo-disabled look.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> enabled =
        std::make_shared<talvo::ConnectableProperty<bool>>(true);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> pseudoDisabled =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    // False hides the level bar.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> levelEnabled =
        std::make_shared<talvo::ConnectableProperty<bool>>(true);
    // 10 or more fills the bar.
    const std::shared_ptr<talvo::ConnectableProperty<int>> level =
        std::make_shared<talvo::ConnectableProperty<int>>(0);

    const std::shared_ptr<kit::ImageView>& imageView() const { return _imageView; }
    const std::shared_ptr<kit::View>& levelView() const { return _levelView; }

    // The bar's height in points for a level.
    static kit::CGFloat levelHeight(int level);

    // Puts the image for the current inputs into `imageView`; subclasses choose other images.
    virtual void updateImage(kit::ImageView& imageView);
    void layout() override;

protected:
    virtual void customize();

private:
    void animateLevel();
    void updateLevelVisibility();

    std::shared_ptr<kit::ImageView> _imageView;
    std::shared_ptr<kit::View> _levelView;
    talvo::Lifetime _lifetime;
};

} // namespace app
