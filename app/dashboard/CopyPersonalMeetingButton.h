#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

// The pill on the personal-meeting card that shows the room's meeting ID and, clicked, lets its owner
// copy the room's link. Three looks: normal (link icon and meeting ID), hover (link icon and "CLICK TO
// COPY") and copied (check mark and "COPIED!" on green), the copied look winning over hover. The
// button copies nothing itself: the owner connects `meetingID` and `copied` and handles the click.
// Main thread only.
class CopyPersonalMeetingButton final : public SimpleButton {
public:
    static std::shared_ptr<CopyPersonalMeetingButton> create(const kit::Rect& frame = kit::Rect::zero());

    CopyPersonalMeetingButton(Construction construction, const kit::Rect& frame);
    CopyPersonalMeetingButton(Construction construction, const kit::Coder& coder);
    ~CopyPersonalMeetingButton() override;

    // The text shown in the normal look; empty at first.
    const std::shared_ptr<talvo::ConnectableProperty<std::string>> meetingID =
        std::make_shared<talvo::ConnectableProperty<std::string>>(std::string());
    // True while the copied look shows.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> copied =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    // Shows the current meeting ID: 14 points (centre offset -1) below ten characters not counting
    // spaces, else 12 points (offset 0). Runs on every change of `meetingID`.
    void updateMeetingIDLabel();
    // The copied look, or the normal or hover look for the pointer of this moment.
    void updateState();

    // For tests and the card's layout.
    const std::shared_ptr<kit::View>& normalView() const { return _normalView; }
    const std::shared_ptr<kit::View>& hoverView() const { return _hoverView; }
    const std::shared_ptr<kit::View>& copiedView() const { return _copiedView; }
    const std::shared_ptr<kit::TextField>& meetingIDLabel() const { return _meetingIDLabel; }
    const std::shared_ptr<kit::LayoutConstraint>& meetingIDLabelYConstraint() const
    {
        return _meetingIDLabelYConstraint;
    }

protected:
    void customize() override;

private:
    using ColorSet = ButtonStateSet<std::optional<kit::Color>>;

    void addNormalUI();
    void addLinkIcon();
    void addMeetingIDLabel();
    void addHoverUI();
    void addCopiedUI();
    void updateHoverUI(bool hovering);
    void showCopiedUI();
    void hideCopiedUI();
    std::shared_ptr<kit::View> addFullSizeContentView();

    std::shared_ptr<talvo::StoredProperty<ColorSet>> _borderColor =
        std::make_shared<talvo::StoredProperty<ColorSet>>(ColorSet::all(std::nullopt));
    std::shared_ptr<kit::ImageView> _linkIcon;
    std::shared_ptr<kit::TextField> _meetingIDLabel;
    std::shared_ptr<kit::View> _normalView;
    std::shared_ptr<kit::View> _hoverView;
    std::shared_ptr<kit::View> _copiedView;
    std::shared_ptr<const talvo::Property<ColorSet>> _derivedBackgroundColor;
    std::shared_ptr<kit::LayoutConstraint> _meetingIDLabelYConstraint;
};

} // namespace app
