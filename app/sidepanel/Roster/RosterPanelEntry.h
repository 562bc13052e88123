#pragma once

#include "app/sidepanel/Roster/SelectedSubCategory.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/drawing/Color.h"

#include "app/ui/hints/FTUEButtonViewModel.h"

#include <memory>
#include <optional>
#include <string>

namespace clientcore {
class Participant;
}

namespace app {

class RosterPanelViewModel;
struct RosterPanelServices;

class RosterPanelEntryEvents final {
public:
    // The roster list is being scrolled.
    basecore::Event scrolled;
};

// The desktop-control button's look: its icon (an image name; none keeps the current one), its title
// and whether it shows its pending-request spinner.
struct RDCButtonConfiguration {
    std::optional<std::string> icon;
    std::string titleText;
    bool requesting = false;
    bool operator==(const RDCButtonConfiguration&) const = default;
};

// One row of the people tab: a participant as the roster shows it. Its values follow the participant,
// the local user's mute state and the roster's selection; its actions go to the roster model it was made
// by, which it holds weakly (once that is gone they do nothing and the height is the collapsed one).
// Images are named by their image names; fonts by their face names, at `kNameFontSize`.
//
// Main thread only.
class RosterPanelEntry final : public std::enable_shared_from_this<RosterPanelEntry> {
public:
    static constexpr double DefaultCellHeight = 36;
    static constexpr double NetworkStrengthContainerViewHeight = 24;
    static constexpr double CallDetailsContainerViewHeight = 140;
    static constexpr double DropParticipantContainerViewHeight = 140;
    static constexpr double kNameFontSize = 13;

    template <typename T> using Value = std::shared_ptr<const talvo::Property<T>>;

    // Made by the roster model only. `canShowMuteFTUE` marks the row that carries the hint about muting
    // individuals from the roster.
    static std::shared_ptr<RosterPanelEntry> create(std::shared_ptr<clientcore::Participant> participant,
                                                    const std::shared_ptr<RosterPanelViewModel>& parent,
                                                    bool canShowMuteFTUE);
    ~RosterPanelEntry();
    RosterPanelEntry(const RosterPanelEntry&) = delete;
    RosterPanelEntry& operator=(const RosterPanelEntry&) = delete;

    // "Unknown": the name of a participant without one, and the codec without a value.
    static std::string defaultName();

    const std::shared_ptr<clientcore::Participant>& participant() const { return _participant; }
    const RosterPanelEntryEvents& events() const { return _events; }
    bool isSelf() const { return _isSelf; }
    bool amIModerator() const { return _amIModerator; }
    bool canShowMuteFTUE() const { return _canShowMuteFTUE; }
    // The hint about muting individuals, on the hint row only (and only with the hint services).
    const std::shared_ptr<FTUEButtonViewModel>& rosterMuteFTUEModel() const { return _rosterMuteFTUEModel; }
    bool rdcIgnoreBlackListedOstrelEndpoint() const { return _rdcIgnoreBlackListedOstrelEndpoint; }

    // Name and look.
    const Value<std::string>& name() const { return _name; }
    const Value<std::string>& nameFontName() const { return _nameFont; }
    const Value<kit::Color>& nameColor() const { return _nameColor; }
    const Value<std::string>& tooltip() const { return _tooltip; }
    const Value<bool>& speaking() const { return _speaking; }
    const Value<bool>& isModerator() const { return _isModerator; }
    const Value<bool>& displayLeftIndicator() const { return _displayLeftIndicator; }
    const Value<std::optional<std::string>>& leftIndicatorImage() const { return _leftIndicatorImage; }
    const Value<std::optional<std::string>>& leftIndicatorTooltip() const { return _leftIndicatorTooltip; }

    // Mute buttons.
    const Value<std::string>& videoMuteButtonImage() const { return _videoMuteButtonImage; }
    const Value<std::string>& audioMuteButtonImage() const { return _audioMuteButtonImage; }
    const Value<bool>& videoMuteButtonEnabled() const { return _videoMuteButtonEnabled; }
    const Value<bool>& audioMuteButtonEnabled() const { return _audioMuteButtonEnabled; }
    const Value<double>& videoButtonAlpha() const { return _videoButtonAlpha; }
    const Value<double>& audioButtonAlpha() const { return _audioButtonAlpha; }

    // Renaming and joining. `joiningAnimationCompleted` is set by the row when its joining animation ends.
    const std::shared_ptr<talvo::StoredProperty<bool>>& isEditingName() const { return _isEditingName; }
    const Value<bool>& canEditName() const { return _canEditName; }
    const Value<bool>& isEntering() const { return _isEntering; }
    const std::shared_ptr<talvo::StoredProperty<bool>>& joiningAnimationCompleted() const
    {
        return _joiningAnimationCompleted;
    }

    // Selection and the expanded row.
    const Value<bool>& isSelected() const { return _isSelected; }
    const Value<std::optional<SelectedSubCategory>>& selectedSubCategory() const
    {
        return _selectedSubCategory;
    }
    const Value<bool>& isPinned() const { return _isPinned; }
    const Value<bool>& displayPinningButton() const { return _displayPinningButton; }
    const Value<std::string>& pinningButtonText() const { return _pinningButtonText; }
    const Value<bool>& displayDropParticipantButton() const { return _displayDropParticipantButton; }
    // The row height now, in points.
    double height() const;

    // Sharing indicator and call details.
    const Value<bool>& isCurrentPresenter() const { return _isCurrentPresenter; }
    const Value<std::optional<std::string>>& sharingIndicatorImage() const { return _sharingIndicatorImage; }
    const Value<std::string>& sharingIndicatorToolTip() const { return _sharingIndicatorToolTip; }
    const Value<std::string>& endPointLabel() const { return _endPointLabel; }
    const Value<std::optional<std::string>>& endPointImageName() const { return _endPointImageName; }
    const Value<std::string>& resolutionSendingLabel() const { return _resolutionSendingLabel; }
    const Value<std::string>& resolutionReceivingLabel() const { return _resolutionReceivingLabel; }
    const Value<std::string>& videoSendingCodecLabel() const { return _videoSendingCodecLabel; }
    const Value<std::string>& videoReceivingCodecLabel() const { return _videoReceivingCodecLabel; }
    const Value<std::string>& audioSendingCodecLabel() const { return _audioSendingCodecLabel; }
    const Value<std::string>& audioReceivingCodecLabel() const { return _audioReceivingCodecLabel; }
    // The call quality while the roster's quality switch is on, else 0; 1 is the poorest.
    const Value<int>& networkStrength() const { return _networkStrength; }

    // Desktop control.
    const Value<bool>& isCurrentRDCControllee() const { return _isCurrentRDCControllee; }
    const Value<bool>& isCurrentRequestedRDCControllee() const { return _isCurrentRequestedRDCControllee; }
    const Value<bool>& rdcIsControllableForParticipant() const { return _rdcIsControllableForParticipant; }
    const Value<bool>& displayRDCButton() const { return _displayRDCButton; }
    const Value<std::optional<std::string>>& rdcButtonSubtitleText() const { return _rdcButtonSubtitleText; }
    const Value<bool>& rdcButtonEnabled() const { return _rdcButtonEnabled; }
    const Value<bool>& rdcCancelButtonEnabled() const { return _rdcCancelButtonEnabled; }
    const Value<RDCButtonConfiguration>& rdcButtonConfiguration() const { return _rdcButtonConfiguration; }
    const Value<kit::Color>& rdcButtonTitleTextColor() const { return _rdcButtonTitleTextColor; }

    // Row actions.
    void selectCell();
    void setSelectedSubCategory(SelectedSubCategory category);
    // Starting to edit closes the row when it is the selected one; the roster freezes while editing.
    void setIsEditingName(bool editing);
    void updateName(const std::string& name);
    void toggleMuteVideo();
    void toggleMuteAudio();
    void togglePinned();
    void dropParticipantFromMeeting();
    void updateRowHeightForRosterStatusChange();
    void requestRDCControl();
    void cancelRDCControl();

    // For `create` only.
    RosterPanelEntry(std::shared_ptr<clientcore::Participant> participant,
                     const std::shared_ptr<RosterPanelViewModel>& parent, bool canShowMuteFTUE);

private:
    void setUp();
    void setUpNameValues();
    void setUpSharingIndicator();
    void setUpMuteButtons();
    void setUpPinValues();
    void setUpLeftIndicator();
    void setUpRDCValues();
    void setUpCallDetails();

    std::weak_ptr<RosterPanelViewModel> _parentModel;
    std::shared_ptr<const RosterPanelServices> _services;
    RosterPanelEntryEvents _events;
    std::shared_ptr<clientcore::Participant> _participant;
    bool _isSelf = false;
    bool _amIModerator = false;
    bool _canShowMuteFTUE = false;
    std::shared_ptr<FTUEButtonViewModel> _rosterMuteFTUEModel;
    bool _rdcIgnoreBlackListedOstrelEndpoint = false;

    Value<bool> _isModerator;
    Value<bool> _speaking;
    Value<bool> _isEntering;
    Value<bool> _isCurrentPresenter;
    Value<bool> _isSelected;
    Value<std::optional<SelectedSubCategory>> _selectedSubCategory;
    Value<int> _networkStrength;
    Value<double> _videoButtonAlpha;
    Value<double> _audioButtonAlpha;
    Value<bool> _displayDropParticipantButton;
    std::shared_ptr<talvo::StoredProperty<bool>> _isEditingName;
    std::shared_ptr<talvo::StoredProperty<bool>> _joiningAnimationCompleted;
    Value<bool> _canEditName;

    Value<std::string> _name;
    Value<std::string> _nameFont;
    Value<kit::Color> _nameColor;
    Value<std::string> _tooltip;

    Value<std::optional<std::string>> _sharingIndicatorImage;
    Value<std::string> _sharingIndicatorToolTip;

    Value<std::string> _videoMuteButtonImage;
    Value<std::string> _audioMuteButtonImage;
    Value<bool> _videoMuteButtonEnabled;
    Value<bool> _audioMuteButtonEnabled;

    Value<bool> _isPinned;
    Value<bool> _displayPinningButton;
    Value<std::string> _pinningButtonText;
    Value<bool> _displayLeftIndicator;
    Value<std::optional<std::string>> _leftIndicatorImage;
    Value<std::optional<std::string>> _leftIndicatorTooltip;

    Value<bool> _isCurrentRDCControllee;
    Value<bool> _isCurrentRequestedRDCControllee;
    Value<bool> _rdcIsControllableForParticipant;
    Value<bool> _displayRDCButton;
    Value<std::optional<std::string>> _rdcButtonSubtitleText;
    Value<bool> _rdcButtonEnabled;
    Value<bool> _rdcCancelButtonEnabled;
    Value<RDCButtonConfiguration> _rdcButtonConfiguration;
    Value<kit::Color> _rdcButtonTitleTextColor;

    Value<std::string> _endPointLabel;
    Value<std::optional<std::string>> _endPointImageName;
    Value<std::string> _resolutionSendingLabel;
    Value<std::string> _resolutionReceivingLabel;
    Value<std::string> _videoSendingCodecLabel;
    Value<std::string> _videoReceivingCodecLabel;
    Value<std::string> _audioSendingCodecLabel;
    Value<std::string> _audioReceivingCodecLabel;

    talvo::Lifetime _subscriptions;
    talvo::TalvoUpdater _updater;
};

} // namespace app
