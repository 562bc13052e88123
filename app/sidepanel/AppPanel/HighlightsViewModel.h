#pragma once

#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace basecore {
class Container;
}
namespace clientcore {
class MeetingSessionProtocol;
class RosterManagerProtocol;
class SmartMeetingManagerProtocol;
} // namespace clientcore

namespace app {

class AppPanelUIManagerProtocol;
class HighlightUIManagerProtocol;
class HighlightsViewModel;

// One highlight row: who marked it and when, its note, and what the user may do with it. Only the
// author edits the note; the author and a moderator (as the user was when the row was made) delete.
class HighlightEntry final {
public:
    HighlightEntry(clientcore::Highlight highlight, const std::shared_ptr<HighlightsViewModel>& parentModel,
                   std::shared_ptr<const talvo::Property<std::optional<std::string>>> selfIdentifier,
                   bool selfIsModerator);

    const clientcore::Highlight& highlight() const { return _highlight; }
    std::shared_ptr<const talvo::Property<std::string>> name() const { return _name; }
    std::shared_ptr<const talvo::Property<std::string>> timestamp() const { return _timestamp; }
    std::shared_ptr<const talvo::Property<std::string>> note() const { return _note; }
    std::shared_ptr<const talvo::Property<bool>> editButtonVisible() const { return _editButtonVisible; }
    std::shared_ptr<const talvo::Property<bool>> deleteButtonVisible() const { return _deleteButtonVisible; }
    std::shared_ptr<const talvo::Property<bool>> staticNoteViewVisible() const
    {
        return _staticNoteViewVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> editNoteViewVisible() const { return _editNoteViewVisible; }

    void editNote();
    void cancelEditNote();
    // Saves the editor's whole text, unchanged, then closes the editor.
    void saveNote(const std::string& note);
    void deleteHighlight();

    // A highlight is the user's own only when both identifiers are known and equal.
    static bool isOwn(const std::optional<std::string>& selfIdentifier,
                      const std::optional<std::string>& participantGUID);

private:
    std::weak_ptr<HighlightsViewModel> _parentModel;
    clientcore::Highlight _highlight;
    std::shared_ptr<const talvo::Property<std::string>> _name;
    std::shared_ptr<const talvo::Property<std::string>> _timestamp;
    std::shared_ptr<const talvo::Property<std::string>> _note;
    std::shared_ptr<const talvo::Property<bool>> _editButtonVisible;
    std::shared_ptr<const talvo::Property<bool>> _deleteButtonVisible;
    std::shared_ptr<talvo::StoredProperty<bool>> _editNoteVisible =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _editNoteViewVisible;
    std::shared_ptr<const talvo::Property<bool>> _staticNoteViewVisible;
};

using HighlightEntries = std::vector<std::shared_ptr<HighlightEntry>>;

// The highlights list of the apps tab: one entry per highlight of the core, rebuilt on every change of
// the list (so open note editors close).
class HighlightsViewModel final : public std::enable_shared_from_this<HighlightsViewModel> {
public:
    static std::shared_ptr<HighlightsViewModel> create(const std::shared_ptr<basecore::Container>& container);

    std::shared_ptr<const talvo::Property<HighlightEntries>> highlights() const { return _highlights; }
    std::shared_ptr<const talvo::Property<bool>> addHighlightButtonEnabled() const;

    void goBack();
    void addHighlight();
    void save(const std::string& id, const std::string& note);
    void deleteHighlight(const std::string& id);
    // Stops at once while the smart meeting runs (no confirmation on this path); starts it otherwise.
    void startOrStopSmartMeeting();

    explicit HighlightsViewModel(const std::shared_ptr<basecore::Container>& container);

private:
    void rebuild();

    std::shared_ptr<AppPanelUIManagerProtocol> _appPanelUIManager;
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> _smartMeetingManager;
    std::shared_ptr<clientcore::HighlightManagerProtocol> _highlightManager;
    std::shared_ptr<HighlightUIManagerProtocol> _highlightUIManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _selfIdentifier;
    std::shared_ptr<talvo::StoredProperty<HighlightEntries>> _highlights =
        std::make_shared<talvo::StoredProperty<HighlightEntries>>(HighlightEntries{}, talvo::withoutEquality);
    talvo::Lifetime _lifetime;
};

} // namespace app
