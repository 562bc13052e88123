#pragma once

#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class Image;
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class SpinnerAnimation;

// A full-width button of an expanded roster row: an icon, a title, an optional network-strength icon and
// an optional disclosure arrow, under a 1-point separator. Its arrow follows `isSelected` and the
// pointer; its network icon follows `networkStrength` (1 and 2 poor, 3 normal, 4 good, 5 excellent,
// anything else none). The network icon and the arrow take no room until shown.
class RosterInnerCellButton : public SimpleButton {
public:
    static std::shared_ptr<RosterInnerCellButton> create();
    RosterInnerCellButton(Construction token, const kit::Rect& frame);
    ~RosterInnerCellButton() override;

    // ---- Inputs ----
    const std::shared_ptr<talvo::ConnectableProperty<std::string>> titleText =
        std::make_shared<talvo::ConnectableProperty<std::string>>(std::string());
    // True while the row shows this button's panel.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> isSelected =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<int>> networkStrength =
        std::make_shared<talvo::ConnectableProperty<int>>(0);

    // The disclosure arrow's and the network icon's image names as they are now.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> selectedImage =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt);
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> networkStrengthImage =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt);

    // With a name, the icon shows that image; with none it stays as it is.
    void setIcon(const std::optional<std::string>& name);
    void setTitleTextColor(kit::Color color);
    void showNetworkStrengthIcon(bool show);
    void showDisclosureIcon(bool show);

    // The image network strength `strength` shows, by name.
    static std::optional<std::string> networkImageName(int strength);

    const std::shared_ptr<kit::ImageView>& iconImageView() const { return _iconImageView; }
    const std::shared_ptr<kit::ImageView>& disclosureIndicatorImageView() const
    {
        return _disclosureIndicatorImageView;
    }
    const std::shared_ptr<kit::TextField>& titleTextField() const { return _titleTextField; }
    // The name of the image the icon shows.
    const std::string& iconName() const { return _iconName; }
    const std::optional<std::string>& disclosureImageName() const { return _disclosureImageName; }

    void customize() override;

protected:
    talvo::TalvoUpdater _innerUpdater;

private:
    void setDisclosureImage(const std::string& name);

    std::shared_ptr<kit::ImageView> _disclosureIndicatorImageView;
    std::shared_ptr<kit::ImageView> _iconImageView;
    std::shared_ptr<kit::ImageView> _networkStrengthImageView;
    std::shared_ptr<kit::TextField> _titleTextField;
    std::shared_ptr<kit::LayoutConstraint> _disclosureIndicatorImageViewWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _networkStrengthImageViewWidthConstraint;
    std::string _iconName = "exclamation_red";
    std::optional<std::string> _disclosureImageName;
};

// The row's owner of the desktop-control button, told when its cancel link is clicked.
class RDCButtonDelegate {
public:
    virtual ~RDCButtonDelegate() = default;
    virtual void cancelRDC() = 0;
};

// The inner button that asks to control the participant's desktop: while a request is pending its icon
// gives way to a spinner (running only while `spinnerIsDisplayed`), and a cancel link sits beside the
// title.
class RosterRDCButton final : public RosterInnerCellButton {
public:
    static std::shared_ptr<RosterRDCButton> create();
    RosterRDCButton(Construction token, const kit::Rect& frame);
    ~RosterRDCButton() override;

    std::weak_ptr<RDCButtonDelegate> delegate;

    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>> titleTextColor;
    const std::shared_ptr<talvo::ConnectableProperty<bool>> spinnerIsDisplayed =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<RDCButtonConfiguration>> rdcButtonConfiguration;

    const std::shared_ptr<SimpleButton>& cancelButton() const { return _cancelButton; }
    const std::shared_ptr<SpinnerAnimation>& spinner() const { return _spinner; }
    // The cancel link's action.
    void onCancelClick();

    void customize() override;

private:
    void updateRDCButtonAppearance(const RDCButtonConfiguration& configuration);
    void updateSpinner();

    std::shared_ptr<SpinnerAnimation> _spinner;
    std::shared_ptr<SimpleButton> _cancelButton;
};

} // namespace app
