/*
 * Turns the core's highlight list into row entries with observable text and button states, and
 * passes the user's actions on to the managers. The model rebuilds the whole list on each change,
 * handing each entry the same property for the user's identifier, so ownership can settle after
 * the rows exist. Entries call back into the model to save or delete, but hold it weakly because
 * the model owns them. Edits go to the highlight manager and return to the screen as new entries,
 * not as changes to the old ones.
 */
#include "app/sidepanel/AppPanel/HighlightsViewModel.h"

#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

namespace {

std::string unknownName()
{
    return foundation::localized(
        "Unknown", "An indication of something that is not known - endpoint type, name and call details");
}

} // namespace

// Both optionals are tested first because two empty ones would compare equal, which would make a
// highlight without an identifier the user's own while theirs is still unknown.
bool HighlightEntry::isOwn(const std::optional<std::string>& selfIdentifier,
                           const std::optional<std::string>& participantGUID)
{
    return selfIdentifier && participantGUID && *selfIdentifier == *participantGUID;
}

HighlightEntry::HighlightEntry(
    clientcore::Highlight highlight, const std::shared_ptr<HighlightsViewModel>& parentModel,
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> selfIdentifier, bool selfIsModerator)
    : _parentModel(parentModel)
    , _highlight(std::move(highlight))
{
    auto guid = _highlight.participantGUID;
    // Name and buttons derive from this one property, so they change together when the user's
    // identifier arrives or changes. The lambda keeps its own copy of the identifier and does not
    // refer to the entry.
    auto own = talvo::derive(selfIdentifier,
                             [guid](const std::optional<std::string>& self) { return isOwn(self, guid); });
    auto name = _highlight.name;
    // With the name "Ann" and matching identifiers the row shows "Ann (me)"; with different ones,
    // "Ann". A missing name becomes the localized "Unknown", which also gets the suffix on the
    // user's own row.
    _name = talvo::derive(own, [name](bool isOwn) {
        auto shown = name.value_or(unknownName());
        if (!isOwn)
            return shown;
        return foundation::Text::format(
            foundation::localized("%@ (me)",
                                  "Self entry in the roster, has format '<Participant Name> (me)'"),
            shown);
    });
    // Stays empty when the highlight has no start time; otherwise it holds the time of day without
    // the date.
    std::string time;
    if (_highlight.startTime) {
        foundation::DateFormatter formatter;
        formatter.setDateStyle(foundation::DateFormatter::Style::none);
        formatter.setTimeStyle(foundation::DateFormatter::Style::shortStyle);
        time = formatter.string(foundation::Date::fromWallTime(*_highlight.startTime));
    }
    _timestamp = std::make_shared<talvo::StoredProperty<std::string>>(time);
    _note = std::make_shared<talvo::StoredProperty<std::string>>(_highlight.note.value_or(std::string()));
    _editButtonVisible = own;
    // The moderator flag is a plain copy, so a change of role reaches this button only when the
    // next rebuild makes new entries, whereas ownership is followed live.
    _deleteButtonVisible =
        talvo::derive(own, [selfIsModerator](bool isOwn) { return isOwn || selfIsModerator; });
    _editNoteViewVisible = _editNoteVisible;
    _staticNoteViewVisible = talvo::derive(_editNoteVisible, [](bool editing) { return !editing; });
}

void HighlightEntry::editNote()
{
    _editNoteVisible->setValue(true);
}

void HighlightEntry::cancelEditNote()
{
    _editNoteVisible->setValue(false);
}

// The entry's own note text stays as it was; the saved text appears once a list change brings a
// new entry. If the model is gone, nothing is saved but the editor still closes.
void HighlightEntry::saveNote(const std::string& note)
{
    if (auto parent = _parentModel.lock())
        parent->save(_highlight.id, note);
    _editNoteVisible->setValue(false);
}

void HighlightEntry::deleteHighlight()
{
    if (auto parent = _parentModel.lock())
        parent->deleteHighlight(_highlight.id);
}

// Subscribing and the first rebuild happen here, not in the constructor, because rebuild() uses
// shared_from_this(), which works only once a shared_ptr owns the model. The listener holds the
// model weakly so that the subscription doesn't keep it alive.
std::shared_ptr<HighlightsViewModel>
HighlightsViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    auto model = std::make_shared<HighlightsViewModel>(container);
    std::weak_ptr<HighlightsViewModel> weak = model;
    model->_highlightManager->allHighlights()->onChange(model->_lifetime, [weak] {
        if (auto self = weak.lock())
            self->rebuild();
    });
    model->rebuild();
    return model;
}

HighlightsViewModel::HighlightsViewModel(const std::shared_ptr<basecore::Container>& container)
    : _appPanelUIManager(container->resolveRequired<AppPanelUIManagerProtocol>())
    , _smartMeetingManager(container->resolveRequired<clientcore::SmartMeetingManagerProtocol>())
    , _highlightManager(container->resolveRequired<clientcore::HighlightManagerProtocol>())
    , _highlightUIManager(container->resolveRequired<HighlightUIManagerProtocol>())
    , _rosterManager(container->resolveRequired<clientcore::RosterManagerProtocol>())
    , _meetingSession(container->resolveRequired<clientcore::MeetingSessionProtocol>())
{
    auto identifier = talvo::MultilevelOptionalProperty<std::optional<std::string>>::create(
        _rosterManager->selfParticipant(),
        [](const std::shared_ptr<clientcore::Participant>& self)
            -> std::shared_ptr<const talvo::Property<std::optional<std::string>>> {
            return self->braskGuid();
        });
    // Flattens two levels of optional: no participant yet, or a participant without an identifier,
    // both become an empty value, which isOwn() treats as not the user.
    _selfIdentifier = talvo::derive(identifier, [](const std::optional<std::optional<std::string>>& guid) {
        return guid ? *guid : std::nullopt;
    });
}

std::shared_ptr<const talvo::Property<bool>> HighlightsViewModel::addHighlightButtonEnabled() const
{
    return _smartMeetingManager->isSmartMeetingActive();
}

// The role is read once per pass, so all entries of one list agree on it. They keep the order of
// the manager's list, and an empty list clears the rows.
void HighlightsViewModel::rebuild()
{
    HighlightEntries entries;
    const bool moderator = _meetingSession->selfIsModerator();
    for (const auto& highlight : _highlightManager->allHighlights()->value())
        entries.push_back(
            std::make_shared<HighlightEntry>(highlight, shared_from_this(), _selfIdentifier, moderator));
    _highlights->setValue(std::move(entries));
}

void HighlightsViewModel::goBack()
{
    _appPanelUIManager->setSubview(AppPanelSubview::mainAppList);
}

void HighlightsViewModel::addHighlight()
{
    _highlightManager->addHighlight();
}

void HighlightsViewModel::save(const std::string& id, const std::string& note)
{
    _highlightManager->setNote(id, note);
}

// Only asks for the deletion; the row stays until the highlight manager's list changes.
void HighlightsViewModel::deleteHighlight(const std::string& id)
{
    _highlightUIManager->requestDeletion(id);
}

void HighlightsViewModel::startOrStopSmartMeeting()
{
    if (_smartMeetingManager->isSmartMeetingActive()->value())
        _smartMeetingManager->stop();
    else
        _smartMeetingManager->start();
}

} // namespace app
