#pragma once

#include "app/sidepanel/Roster/SelectedSubCategory.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class CancellableTimer;
class Container;
} // namespace basecore

namespace clientcore {
class Participant;
}

namespace app {

class RosterPanelEntry;
struct RosterPanelServices;

class RosterPanelViewModelEvents final {
public:
    // Rows whose height changed: re-measure them without animation.
    basecore::EventWithMetadata<std::vector<int>> rowHeightsChanged;
    // A row to scroll wholly into view (on the next turn of the main queue).
    basecore::EventWithMetadata<int> scrollToWhollyVisibleRow;
    // The roster list is being scrolled; every entry repeats it.
    basecore::Event scrolled;
};

// The participant roster of the people tab: the meeting's participants as rows (self first, then by
// name, a stable order for equal names), the selected row and its open sub-panel, the who's-talking
// filter, the moderator's mute all and unmute all with their short confirmation, the copied link, and
// the per-row actions.
//
// The table shows `arrangedEntries`: the displayed entries, filtered to the speaking ones while the
// who's-talking filter is on. Every row index the model sends (`rowHeightsChanged`,
// `scrollToWhollyVisibleRow`) or keeps (`previousSelectedRow`) is a position in that list, so it is a
// row the table shows.
//
// Main thread only. Timers and entries hold the model weakly.
class RosterPanelViewModel final : public std::enable_shared_from_this<RosterPanelViewModel> {
public:
    static constexpr int kDefaultMuteAllConfirmationMS = 2000;
    static constexpr int kLinkCopiedMS = 2000;

    struct RosterSelection {
        std::shared_ptr<clientcore::Participant> participant;
        std::optional<SelectedSubCategory> subCategory;
        // Same participant by `braskGuid`, same sub-panel.
        bool operator==(const RosterSelection& other) const;
    };

    using Entries = std::vector<std::shared_ptr<RosterPanelEntry>>;
    template <typename T> using Value = std::shared_ptr<const talvo::Property<T>>;

    // With the meeting-scope container; a missing meeting-core service stops with its name.
    static std::shared_ptr<RosterPanelViewModel>
    create(const std::shared_ptr<basecore::Container>& container,
           int muteAllConfirmationMS = kDefaultMuteAllConfirmationMS);
    ~RosterPanelViewModel();
    RosterPanelViewModel(const RosterPanelViewModel&) = delete;
    RosterPanelViewModel& operator=(const RosterPanelViewModel&) = delete;

    const RosterPanelViewModelEvents& events() const { return _events; }
    const std::shared_ptr<const RosterPanelServices>& services() const { return _services; }

    // The entries for the current roster, rebuilt on every roster change.
    Value<Entries> participantEntries() const { return _participantEntries; }
    // The entries the table is built from; held still while a name is edited.
    Value<Entries> participantEntriesToDisplay() const { return _participantEntriesToDisplay; }
    // The rows the table shows.
    Value<Entries> arrangedEntries() const { return _arrangedEntries; }

    Value<bool> isShowingSpeakingEntriesOnly() const { return _isShowingSpeakingEntriesOnly; }
    const Value<bool>& everyoneButtonSelected() const { return _everyoneButtonSelected; }
    Value<bool> whosTalkingButtonSelected() const { return _isShowingSpeakingEntriesOnly; }
    // Whether the local user was a moderator when the model was made.
    bool showMuteAllControls() const { return _showMuteAllControls; }
    Value<bool> confirmingMuteAll() const { return _confirmingMuteAll; }
    Value<bool> confirmingUnmuteAll() const { return _confirmingUnmuteAll; }
    // The first-time hint beside mute all; none without the hint services.
    const std::shared_ptr<FTUEButtonViewModel>& muteAllFTUEModel() const { return _muteAllFTUEModel; }
    Value<std::optional<RosterSelection>> rosterSelection() const { return _rosterSelection; }
    Value<bool> isEditingName() const { return _isEditingName; }
    std::optional<int> previousSelectedRow() const { return _previousSelectedRow; }
    // The meeting's web-join link, or its join link when it has no scheduled meeting.
    const std::string& meetingURL() const { return _meetingURL; }
    Value<bool> meetingURLCopied() const { return _meetingURLCopied; }
    // Who controls whose desktop, as every participant sees it.
    const Value<std::shared_ptr<clientcore::Participant>>& rdcController() const { return _rdcController; }
    const Value<std::shared_ptr<clientcore::Participant>>& rdcControllee() const { return _rdcControllee; }
    bool rdcIgnoreBlackListedOstrelEndpoint() const { return _rdcIgnoreBlackListedOstrelEndpoint; }
    // The hint row: the first row after the own one, when the local user was a moderator.
    bool amIModeratorAtStart() const { return _amIModeratorAtStart; }

    // For the people tab.
    void showAllEntries();
    void showSpeakingEntriesOnly();
    void muteAll();
    void unmuteAll();
    void copyLink();
    void currentlyScrolling();
    // The entry of row `row` of `arrangedEntries`, when there is one.
    std::shared_ptr<RosterPanelEntry> entryAt(int row) const;

    // For the entries.
    void selectCellFor(const std::shared_ptr<clientcore::Participant>& participant);
    void trackSelectedSubCategory(std::optional<SelectedSubCategory> category);
    void
    updateParticipantRowFromARosterValueChange(const std::shared_ptr<clientcore::Participant>& participant);
    void setIsEditingName(bool editing);
    void updateName(const std::string& name, const std::shared_ptr<clientcore::Participant>& participant);
    void togglePinned(const std::shared_ptr<clientcore::Participant>& participant);
    void dropParticipantFromMeeting(const std::shared_ptr<clientcore::Participant>& participant);
    void requestRDCControl(const std::shared_ptr<clientcore::Participant>& participant);
    void cancelRDCControl(const std::shared_ptr<clientcore::Participant>& participant);

    // "Comes before" in name order: each name, or "Unknown" without one, compared as the locale sorts
    // with letter case ignored.
    static bool sortByName(const clientcore::Participant& a, const clientcore::Participant& b);

    // For `create` only.
    RosterPanelViewModel(std::shared_ptr<const RosterPanelServices> services, int muteAllConfirmationMS);

private:
    void setUp();
    void watchRoster();
    void recalculateEntries();
    void updateParticipantEntriesToDisplay();
    void watchSpeaking();
    void updateArrangedEntries();
    std::optional<int> rowForParticipant(const std::shared_ptr<clientcore::Participant>& participant) const;
    void updateRow(const std::optional<RosterSelection>& selection);
    void confirm(bool muteAll);

    std::shared_ptr<const RosterPanelServices> _services;
    RosterPanelViewModelEvents _events;
    int _muteAllConfirmationMS;
    bool _rdcIgnoreBlackListedOstrelEndpoint = false;
    bool _amIModeratorAtStart = false;
    bool _showMuteAllControls = false;
    std::string _meetingURL;
    std::optional<int> _previousSelectedRow;
    std::shared_ptr<basecore::CancellableTimer> _confirmingTimer;

    Value<std::shared_ptr<clientcore::Participant>> _rdcController;
    Value<std::shared_ptr<clientcore::Participant>> _rdcControllee;
    std::shared_ptr<talvo::StoredProperty<Entries>> _participantEntries;
    std::shared_ptr<talvo::StoredProperty<Entries>> _participantEntriesToDisplay;
    std::shared_ptr<talvo::StoredProperty<Entries>> _arrangedEntries;
    std::shared_ptr<talvo::StoredProperty<bool>> _isShowingSpeakingEntriesOnly;
    Value<bool> _everyoneButtonSelected;
    std::shared_ptr<talvo::StoredProperty<bool>> _confirmingMuteAll;
    std::shared_ptr<talvo::StoredProperty<bool>> _confirmingUnmuteAll;
    std::shared_ptr<FTUEButtonViewModel> _muteAllFTUEModel;
    std::shared_ptr<talvo::StoredProperty<std::optional<RosterSelection>>> _rosterSelection;
    std::shared_ptr<talvo::StoredProperty<bool>> _isEditingName;
    std::shared_ptr<talvo::StoredProperty<bool>> _meetingURLCopied;

    // Watches every participant's name and dropping flag; replaced on every change of the list.
    talvo::TalvoUpdater _participantWatcher;
    // Watches every displayed entry's speaking flag while the filter is on.
    talvo::TalvoUpdater _speakingWatcher;
    talvo::TalvoUpdater _updater;
};

} // namespace app
