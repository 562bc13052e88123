#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

// The outlined button that shows the meeting's join link beside a link icon. On hover its blue block
// fills it and the link turns white; while `copied` it turns green and shows a check mark with
// "COPIED!". The owner sets the link, connects `copied` and handles the click; the button touches no
// pasteboard and keeps no timer.
class CopyLinkButton final : public SimpleButton {
public:
    static constexpr kit::CGFloat kLinkIconContainerWidth = 57;

    static std::shared_ptr<CopyLinkButton> create(const kit::Rect& frame = kit::Rect::zero());
    using SimpleButton::SimpleButton;

    // While true the copied look shows, whatever the hover.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> copied =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    void customize() override;
    void updateBorder() override;
    void configureLinkLabel(const std::string& link);
    void updateState();

    const std::shared_ptr<kit::View>& backgroundView() const { return _backgroundView; }
    const std::shared_ptr<kit::LayoutConstraint>& backgroundViewWidth() const { return _backgroundViewWidth; }
    const std::shared_ptr<kit::ImageView>& linkIcon() const { return _linkIcon; }
    const std::shared_ptr<kit::TextField>& linkLabel() const { return _linkLabel; }
    const std::shared_ptr<kit::View>& copiedView() const { return _copiedView; }
    const std::shared_ptr<kit::TextField>& copiedLabel() const { return _copiedLabel; }

private:
    std::shared_ptr<kit::View> _backgroundView;
    std::shared_ptr<kit::LayoutConstraint> _backgroundViewWidth;
    std::shared_ptr<kit::ImageView> _linkIcon;
    std::shared_ptr<kit::TextField> _linkLabel;
    std::shared_ptr<kit::View> _copiedView;
    std::shared_ptr<kit::TextField> _copiedLabel;
    talvo::Lifetime _lifetime;
};

} // namespace app
