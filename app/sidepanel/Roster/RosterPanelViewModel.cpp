#include "app/sidepanel/Roster/RosterPanelViewModel.h"

#include "platform/foundation/Localization.h"

#include "app/services/PasteboardProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/services/UserDefaultsKeys.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelServices.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/TextRange.h"

#include <algorithm>

namespace app {

namespace {

using clientcore::Participant;
using ParticipantPtr = std::shared_ptr<Participant>;

bool sameGuid(const ParticipantPtr& a, const ParticipantPtr& b)
{
    return a && b && a->braskGuid()->value() == b->braskGuid()->value();
}

template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The participant whose desktop-control call GUID is `guid` while a session is known (the last of the
// list when several match).
std::shared_ptr<const talvo::Property<ParticipantPtr>>
rdcParty(const std::shared_ptr<const talvo::Property<clientcore::ParticipantList>>& participants,
         const std::shared_ptr<const talvo::Property<bool>>& active,
         const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& guid)
{
    return talvo::derive(participants, active, guid,
                         [](const clientcore::ParticipantList& list, bool isActive,
                            const std::optional<std::string>& callGuid) -> ParticipantPtr {
                             if (!isActive)
                                 return nullptr;
                             ParticipantPtr found;
                             for (const auto& participant : list) {
                                 if (participant->rdcRequiredCallGUID() == callGuid)
                                     found = participant;
                             }
                             return found;
                         });
}

bool isSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool RosterPanelViewModel::RosterSelection::operator==(const RosterSelection& other) const
{
    bool sameParticipant = participant && other.participant
                               ? participant->braskGuid()->value() == other.participant->braskGuid()->value()
                               : participant == other.participant;
    return sameParticipant && subCategory == other.subCategory;
}

std::shared_ptr<RosterPanelViewModel>
RosterPanelViewModel::create(const std::shared_ptr<basecore::Container>& container, int muteAllConfirmationMS)
{
    auto model = std::make_shared<RosterPanelViewModel>(RosterPanelServices::resolve(*container),
                                                        muteAllConfirmationMS);
    model->setUp();
    return model;
}

RosterPanelViewModel::RosterPanelViewModel(std::shared_ptr<const RosterPanelServices> services,
                                           int muteAllConfirmationMS)
    : _services(std::move(services))
    , _muteAllConfirmationMS(muteAllConfirmationMS)
    , _participantEntries(stored(Entries{}))
    , _participantEntriesToDisplay(stored(Entries{}))
    , _arrangedEntries(stored(Entries{}))
    , _isShowingSpeakingEntriesOnly(stored(false))
    , _confirmingMuteAll(stored(false))
    , _confirmingUnmuteAll(stored(false))
    , _rosterSelection(stored(std::optional<RosterSelection>()))
    , _isEditingName(stored(false))
    , _meetingURLCopied(stored(false))
{
    _muteAllFTUEModel = std::make_shared<FTUEButtonViewModel>(
        _services->hints, FTUELocation::muteAll, FTUEPersistence::hideOnceShown,
        foundation::localized("Moderating a large meeting?", "Mute all FTUE - title"),
        foundation::localized("Mute everybody to eliminate echo.", "Mute all FTUE - message"));
    auto scheduled = _services->session->scheduledMeeting();
    if (scheduled && scheduled->participantWebJoinURL)
        _meetingURL = *scheduled->participantWebJoinURL;
    else
        _meetingURL = _services->session->meetingJoinLink().value_or("");
}

RosterPanelViewModel::~RosterPanelViewModel()
{
    if (_confirmingTimer)
        _confirmingTimer->cancel();
}

void RosterPanelViewModel::setUp()
{
    _rdcIgnoreBlackListedOstrelEndpoint =
        _services->defaults->boolForKey(UserDefaultsKeys::RDCIgnoreBlackListedOstrelEndpoint);
    const auto& participants = _services->roster->participants();
    _rdcController = rdcParty(participants, _services->bystander->sessionActive(),
                              _services->bystander->controllerCallGUID());
    _rdcControllee = rdcParty(participants, _services->bystander->sessionActive(),
                              _services->bystander->controlleeCallGUID());
    _amIModeratorAtStart = _services->session->isModerator()->value();

    _updater.keepUpToDate({participants, _services->roster->selfParticipant()}, [this] { watchRoster(); });
    _updater.keepUpToDate({_participantEntries, _isEditingName},
                          [this] { updateParticipantEntriesToDisplay(); });
    _updater.keepUpToDate({_participantEntriesToDisplay, _isShowingSpeakingEntriesOnly},
                          [this] { watchSpeaking(); });
    _updater.keepUpToDate({_arrangedEntries}, [this] {
        auto selection = _rosterSelection->value();
        _previousSelectedRow = selection ? rowForParticipant(selection->participant) : std::nullopt;
    });
    _everyoneButtonSelected = talvo::derive(_isShowingSpeakingEntriesOnly, [](bool on) { return !on; });
    _showMuteAllControls = _services->session->isModerator()->value();
}

void RosterPanelViewModel::watchRoster()
{
    talvo::Dependencies dependencies;
    for (const auto& participant : _services->roster->participants()->value()) {
        dependencies.push_back(participant->dropping());
        dependencies.push_back(participant->name());
    }
    _participantWatcher = talvo::TalvoUpdater();
    _participantWatcher.keepUpToDate(dependencies, [this] { recalculateEntries(); });
}

void RosterPanelViewModel::recalculateEntries()
{
    LOG_DEBUG("Update roster entry list");
    auto self = _services->roster->selfParticipant()->value();
    clientcore::ParticipantList present;
    for (const auto& participant : _services->roster->participants()->value()) {
        if (!participant->dropping()->value())
            present.push_back(participant);
    }
    // Stable, so participants whose names compare equal keep the roster's order.
    std::stable_sort(present.begin(), present.end(), [&](const ParticipantPtr& a, const ParticipantPtr& b) {
        if (self && a == self)
            return b != self;
        if (self && b == self)
            return false;
        return sortByName(*a, *b);
    });
    ParticipantPtr hintRow;
    for (const auto& participant : present) {
        if (participant != self) {
            hintRow = participant;
            break;
        }
    }
    Entries entries;
    entries.reserve(present.size());
    auto strongSelf = shared_from_this();
    for (const auto& participant : present) {
        bool hint = participant == hintRow && _amIModeratorAtStart;
        entries.push_back(RosterPanelEntry::create(participant, strongSelf, hint));
    }
    _participantEntries->setValue(std::move(entries));
}

void RosterPanelViewModel::updateParticipantEntriesToDisplay()
{
    if (_isEditingName->value())
        return;
    _participantEntriesToDisplay->setValue(_participantEntries->value());
}

void RosterPanelViewModel::watchSpeaking()
{
    talvo::Dependencies dependencies;
    if (_isShowingSpeakingEntriesOnly->value()) {
        for (const auto& entry : _participantEntriesToDisplay->value())
            dependencies.push_back(entry->speaking());
    }
    _speakingWatcher = talvo::TalvoUpdater();
    _speakingWatcher.keepUpToDate(dependencies, [this] { updateArrangedEntries(); });
}

void RosterPanelViewModel::updateArrangedEntries()
{
    if (!_isShowingSpeakingEntriesOnly->value()) {
        _arrangedEntries->setValue(_participantEntriesToDisplay->value());
        return;
    }
    Entries speaking;
    for (const auto& entry : _participantEntriesToDisplay->value()) {
        if (entry->speaking()->value())
            speaking.push_back(entry);
    }
    _arrangedEntries->setValue(std::move(speaking));
}

std::shared_ptr<RosterPanelEntry> RosterPanelViewModel::entryAt(int row) const
{
    const auto& rows = _arrangedEntries->value();
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : nullptr;
}

void RosterPanelViewModel::showAllEntries()
{
    _isShowingSpeakingEntriesOnly->setValue(false);
}

void RosterPanelViewModel::showSpeakingEntriesOnly()
{
    _isShowingSpeakingEntriesOnly->setValue(true);
}

void RosterPanelViewModel::currentlyScrolling()
{
    _events.scrolled.trigger();
}

std::optional<int> RosterPanelViewModel::rowForParticipant(const ParticipantPtr& participant) const
{
    if (!participant)
        return std::nullopt;
    const auto& rows = _arrangedEntries->value();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (sameGuid(rows[row]->participant(), participant))
            return static_cast<int>(row);
    }
    return std::nullopt;
}

void RosterPanelViewModel::updateRow(const std::optional<RosterSelection>& selection)
{
    if (!selection) {
        if (_previousSelectedRow) {
            _events.rowHeightsChanged.trigger({*_previousSelectedRow});
            _previousSelectedRow.reset();
        }
        return;
    }
    auto row = rowForParticipant(selection->participant);
    std::vector<int> changed;
    if (_previousSelectedRow)
        changed.push_back(*_previousSelectedRow);
    if (row) {
        _events.scrollToWhollyVisibleRow.trigger(*row);
        changed.push_back(*row);
    }
    _events.rowHeightsChanged.trigger(changed);
    _previousSelectedRow = row;
}

void RosterPanelViewModel::selectCellFor(const ParticipantPtr& participant)
{
    const auto& current = _rosterSelection->value();
    if (current && sameGuid(current->participant, participant))
        _rosterSelection->setValue(std::nullopt);
    else
        _rosterSelection->setValue(RosterSelection{participant, std::nullopt});
    updateRow(_rosterSelection->value());
}

void RosterPanelViewModel::trackSelectedSubCategory(std::optional<SelectedSubCategory> category)
{
    auto current = _rosterSelection->value();
    if (!current)
        return;
    auto next = category == current->subCategory ? std::nullopt : category;
    _rosterSelection->setValue(RosterSelection{current->participant, next});
    updateRow(_rosterSelection->value());
}

void RosterPanelViewModel::updateParticipantRowFromARosterValueChange(const ParticipantPtr& participant)
{
    const auto& current = _rosterSelection->value();
    if (current && sameGuid(current->participant, participant))
        updateRow(current);
}

void RosterPanelViewModel::setIsEditingName(bool editing)
{
    _isEditingName->setValue(editing);
}

void RosterPanelViewModel::updateName(const std::string& name, const ParticipantPtr& participant)
{
    auto first = std::find_if_not(name.begin(), name.end(), isSpaceOrTab);
    auto last = std::find_if_not(name.rbegin(), name.rend(), isSpaceOrTab).base();
    std::string trimmed = first < last ? std::string(first, last) : std::string();
    if (trimmed.empty() || trimmed == _services->userSession->fullName()->value())
        return;
    _services->userSession->storeDisplayName(trimmed);
    _services->roster->rename(trimmed, participant);
}

void RosterPanelViewModel::togglePinned(const ParticipantPtr& participant)
{
    _services->pinning->togglePin(participant);
}

void RosterPanelViewModel::dropParticipantFromMeeting(const ParticipantPtr& participant)
{
    _services->moderatorActions->drop(participant);
}

void RosterPanelViewModel::requestRDCControl(const ParticipantPtr& participant)
{
    _services->rdcController->requestControl(participant);
}

void RosterPanelViewModel::cancelRDCControl(const ParticipantPtr& participant)
{
    const auto& controller = _services->rdcController;
    if (!participant)
        return;
    if (sameGuid(controller->currentControllee()->value(), participant))
        controller->relinquishControl();
    else if (sameGuid(controller->currentRequestedControllee()->value(), participant))
        controller->cancelRequest();
}

void RosterPanelViewModel::muteAll()
{
    _services->moderatorActions->muteEverybodysAudio();
    confirm(true);
}

void RosterPanelViewModel::unmuteAll()
{
    _services->moderatorActions->unmuteEverybodysAudio();
    confirm(false);
}

void RosterPanelViewModel::confirm(bool muteAll)
{
    if (_confirmingTimer)
        _confirmingTimer->cancel();
    auto& confirming = muteAll ? _confirmingMuteAll : _confirmingUnmuteAll;
    (muteAll ? _confirmingUnmuteAll : _confirmingMuteAll)->setValue(false);
    confirming->setValue(true);
    _confirmingTimer = basecore::CancellableTimer::runAfterMS(
        _muteAllConfirmationMS, foundation::DispatchQueue::main(),
        [weak = weak_from_this(), confirming = std::weak_ptr<talvo::StoredProperty<bool>>(confirming)] {
            auto model = weak.lock();
            auto flag = confirming.lock();
            if (model && flag)
                flag->setValue(false);
        });
}

void RosterPanelViewModel::copyLink()
{
    _services->pasteboard->clearContents();
    if (!_services->pasteboard->writeObjects({foundation::PasteboardObject(_meetingURL)}))
        return;
    _meetingURLCopied->setValue(true);
    basecore::CancellableTimer::runAfterMS(kLinkCopiedMS, foundation::DispatchQueue::main(),
                                           [weak = weak_from_this()] {
                                               if (auto model = weak.lock())
                                                   model->_meetingURLCopied->setValue(false);
                                           });
}

bool RosterPanelViewModel::sortByName(const Participant& a, const Participant& b)
{
    auto nameA = a.name()->value().value_or(RosterPanelEntry::defaultName());
    auto nameB = b.name()->value().value_or(RosterPanelEntry::defaultName());
    return foundation::Text::localizedCaseInsensitiveCompare(nameA, nameB) ==
           foundation::ComparisonResult::orderedAscending;
}

} // namespace app
