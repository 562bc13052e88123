#pragma once

#include "app/sidepanel/Roster/RosterInnerCellButton.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/tables/TableCellView.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class FTUEButton;

class BackgroundFillView;
class GreySubmitButton;
class PinkSubmitButton;
class RosterNameTextField;
class RosterPanelEntry;
class SimpleButton;

// One row of the people tab, showing one `RosterPanelEntry`. Collapsed: the name with its left
// indicator, edit icon and arrow, the sharing indicator, the joining spinner and label, the speaking
// indicator and the two mute buttons. Selected, it expands below into the inner buttons (desktop
// control, pin, drop, call details) and the call-details or drop panel. The own row renames in place; a
// joining participant's row shows "Joining...", then "Joined".
//
// The row holds no roster logic: every observation of its entry lives on one updater that reuse and a
// new entry replace, and every click goes to the entry. Made with `create`; the table gives each row
// its entry as the object value.
class RosterTableCellView final : public kit::TableCellView,
                                  public RDCButtonDelegate,
                                  public kit::TextFieldDelegate {
public:
    static constexpr double kJoiningFadeSeconds = 0.3;
    static constexpr double kJoinedHoldSeconds = 3.0;
    static constexpr double kJoinedFadeOutSeconds = 1.0;

    static std::shared_ptr<RosterTableCellView> create(kit::CGFloat width = 280);
    explicit RosterTableCellView(const kit::Rect& frame);
    ~RosterTableCellView() override;

    // A `std::shared_ptr<RosterPanelEntry>` binds the row to that entry; another entry than the shown
    // one resets the row first, as reuse does; nothing changes nothing.
    void setObjectValue(std::any value) override;
    void prepareForReuse() override;
    void draw(const kit::Rect& dirtyRect) override;

    const std::shared_ptr<RosterPanelEntry>& model() const { return _model; }

    // Actions.
    void showDetailsButtonClicked();
    void editNameButtonClick();
    void callDetailsButtonClicked();
    void pinButtonClicked();
    void dropParticipantButtonClicked();
    void dropParticipantDropButtonClicked();
    void dropParticipantCancelButtonClicked();
    void rdcButtonClicked();
    void cancelRDC() override;

    // The name field's delegate.
    void controlTextDidChange(const foundation::Notification& notification) override;
    void controlTextDidEndEditing(const foundation::Notification& notification) override;
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    // Parts, for the table's owner and for tests.
    const std::shared_ptr<SimpleButton>& dropdownButton() const { return _dropdownButton; }
    const std::shared_ptr<SimpleButton>& editNameButton() const { return _editNameButton; }
    const std::shared_ptr<SimpleButton>& audioMuteButton() const { return _audioMuteButton; }
    const std::shared_ptr<SimpleButton>& videoMutedButton() const { return _videoMutedButton; }
    // The hint about muting individuals, beside the microphone of the hint row.
    const std::shared_ptr<FTUEButton>& rosterMuteFTUEButton() const { return _rosterMuteFTUEButton; }
    const std::shared_ptr<kit::View>& hoverIndicator() const { return _hoverIndicator; }
    const std::shared_ptr<RosterNameTextField>& nameTextField() const { return _nameTextField; }
    const std::shared_ptr<kit::ImageView>& dropdownArrowImageView() const { return _dropdownArrowImageView; }
    const std::string& dropdownArrowImageName() const { return _dropdownArrowImageName; }
    const std::shared_ptr<kit::ImageView>& sharingIndicatorImageView() const
    {
        return _sharingIndicatorImageView;
    }
    const std::shared_ptr<kit::ImageView>& joiningAnimationImageView() const
    {
        return _joiningAnimationImageView;
    }
    const std::optional<std::string>& joiningImageName() const { return _joiningImageName; }
    const std::shared_ptr<kit::TextField>& joiningLabel() const { return _joiningLabel; }
    const std::shared_ptr<RosterRDCButton>& rdcButton() const { return _rdcButton; }
    const std::shared_ptr<RosterInnerCellButton>& pinningButton() const { return _pinningButton; }
    const std::shared_ptr<RosterInnerCellButton>& dropParticipantButton() const
    {
        return _dropParticipantButton;
    }
    const std::shared_ptr<RosterInnerCellButton>& callDetailsButton() const { return _callDetailsButton; }
    const std::shared_ptr<kit::View>& dropParticipantContainerView() const
    {
        return _dropParticipantContainerView;
    }
    const std::shared_ptr<BackgroundFillView>& callDetailsContainerView() const
    {
        return _callDetailsContainerView;
    }
    const std::shared_ptr<PinkSubmitButton>& dropParticipantDropButton() const
    {
        return _dropParticipantDropButton;
    }
    const std::shared_ptr<GreySubmitButton>& dropParticipantCancelButton() const
    {
        return _dropParticipantCancelButton;
    }
    // Heights and widths the row sets.
    kit::CGFloat callDetailsPanelHeight() const;
    kit::CGFloat dropPanelHeight() const;
    kit::CGFloat networkAlertHeight() const;
    kit::CGFloat sharingIndicatorWidth() const;
    kit::CGFloat editNameIconWidth() const;
    kit::CGFloat dropdownArrowLeading() const;
    kit::CGFloat joiningAnimationWidth() const;
    kit::CGFloat joiningAnimationTrailing() const;
    bool joiningLabelCollapsed() const;

private:
    std::shared_ptr<RosterTableCellView> self();
    void buildViews();
    void buildExpandedSection();
    void configureInnerCellItems();
    void configure(const std::shared_ptr<RosterPanelEntry>& entry);
    void resetForNewEntry();

    // Set-ups, in binding order.
    void setUpInnerButtonUpdates();
    void setUpHoverIndicatorUpdates();
    void setUpViewHeightUpdates();
    void setUpScrollingCallback();
    void setUpSharingIndicatorUpdates();
    void setUpMuteButtonOpacityUpdates();
    void setUpViewVisibilityUpdates();
    void setUpDropdownArrowAndEditIconUpdates();
    void setUpPinningUpdates();
    void setUpRDCButtonUpdates();
    void setUpCollapsedContent();
    void setUpRenameLayout();
    void setUpViewVisibilityUpdatesForRename();

    void setDropdownArrowImage(const std::string& name);
    void editName();

    // The joining animation.
    void viewDidDrawOnce();
    void updateIsEntering(bool isFirstTime);
    void setJoiningViewsVisible(bool visible);
    void setJoiningLabelVisible(bool visible);
    void setJoiningImage(std::optional<std::string> name);
    void animateJoined();
    void animateJoiningViewsFadeOutWithDelay(std::function<void()> completion);
    bool nameIsTruncated();

    std::shared_ptr<kit::ImageView> _speaking;
    std::shared_ptr<SimpleButton> _videoMutedButton;
    std::shared_ptr<SimpleButton> _audioMuteButton;
    std::shared_ptr<FTUEButton> _rosterMuteFTUEButton;
    std::shared_ptr<SimpleButton> _dropdownButton;
    std::shared_ptr<kit::View> _hoverIndicator;
    std::shared_ptr<kit::View> _nameTextFieldIndicator;
    std::shared_ptr<RosterNameTextField> _nameTextField;
    std::shared_ptr<kit::ImageView> _leftIndicator;
    std::shared_ptr<kit::ImageView> _dropdownArrowImageView;
    std::shared_ptr<SimpleButton> _editNameButton;
    std::shared_ptr<kit::ImageView> _editNameIconImageView;
    std::shared_ptr<RosterRDCButton> _rdcButton;
    std::shared_ptr<RosterInnerCellButton> _pinningButton;
    std::shared_ptr<RosterInnerCellButton> _dropParticipantButton;
    std::shared_ptr<RosterInnerCellButton> _callDetailsButton;
    std::shared_ptr<kit::View> _dropParticipantContainerView;
    std::shared_ptr<BackgroundFillView> _callDetailsContainerView;
    std::shared_ptr<kit::View> _networkAlertContainerView;
    std::shared_ptr<kit::ImageView> _joiningAnimationImageView;
    std::shared_ptr<kit::TextField> _joiningLabel;
    std::shared_ptr<kit::ImageView> _sharingIndicatorImageView;
    std::shared_ptr<PinkSubmitButton> _dropParticipantDropButton;
    std::shared_ptr<GreySubmitButton> _dropParticipantCancelButton;
    std::shared_ptr<kit::TextField> _dropParticipantMessageLabel;
    std::shared_ptr<kit::ImageView> _endPointImageView;
    std::vector<std::shared_ptr<kit::TextField>> _callDetailsValueLabels;

    std::shared_ptr<kit::LayoutConstraint> _moderatorIndicatorLeadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _nameTextFieldLeadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _editNameIconWithConstraint;
    std::shared_ptr<kit::LayoutConstraint> _dropdownArrowImageViewWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _dropdownArrowLeadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _nameTextFieldIndicatorTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _nameTextFieldIndicatorWhileEditingTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _joiningAnimationWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _joiningAnimationTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _sharingIndicatorTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _sharingIndicatorWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _joiningLabelMaxWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _joiningLabelZeroWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _pinningButtonHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _rdcButtonHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _dropParticipantButtonHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _dropParticipantContainerViewHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _callDetailsContainerViewHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _networkAlertContainerViewHeightConstraint;

    std::shared_ptr<RosterPanelEntry> _model;
    std::string _dropdownArrowImageName;
    std::optional<std::string> _joiningImageName;
    bool _drewOnce = false;
    // Escape ended the edit: the typed name is dropped.
    bool _editCancelled = false;
    talvo::Lifetime _subscriptions;
    talvo::TalvoUpdater _updater;
};

} // namespace app
