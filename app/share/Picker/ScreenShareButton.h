#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/TalvoUpdater.h"

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

// The large framed "share this screen" button: a title and an image, clear, with a grey border that
// turns light blue under the pointer and while pressed.
class ScreenShareButton final : public SimpleButton {
public:
    static std::shared_ptr<ScreenShareButton> create();
    ScreenShareButton(Construction construction, const kit::Rect& frame);

    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> primaryText;
    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>> primaryTextColor;
    const std::shared_ptr<talvo::ConnectableProperty<std::shared_ptr<kit::Image>>> imageProperty;
    static kit::Color colorBorderNormal();

    const std::shared_ptr<kit::TextField>& primaryTextLabel() const { return _primaryTextLabel; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return _imageView; }

    void customize() override;
    void updatePrimaryText();
    void updatePrimaryTextColor();
    void updateImage();

    // The label is drawn as part of the button.
    std::string accessibilityTitle() const override;
    bool accessibilityExposesSubviews() const override { return false; }

private:
    std::shared_ptr<kit::TextField> _primaryTextLabel;
    std::shared_ptr<kit::ImageView> _imageView;
    talvo::TalvoUpdater _buttonUpdater;
};

} // namespace app
