/*
 * Decides which in-meeting apps get a tile, derives the live state of each tile's button, and
 * carries out clicks. The model resolves its services from the container, then walks the options
 * in tile order, skips those the meeting does not offer, and gives each remaining entry an active
 * and an enabled property. The entry derives its button's text, colour and accessibility label
 * from the active property. A click passes the entry's enabled check and reaches the model's
 * select(), which hands it to the sharing, broadcasting or panel manager.
 */
#include "app/sidepanel/Apps/AppPanelViewModel.h"

#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/sidepanel/Breakout_Sessions/BreakoutSessionModerationUIManager.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"

namespace app {

namespace {

// Wraps a fixed value as a property, so that entries can treat fixed and changing state alike.
template <typename T> std::shared_ptr<const talvo::Property<T>> constant(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

} // namespace

// This order is the order of the tiles. A new option also needs a row in describe() and a case in
// both switches of the model.
const std::array<AppPanelOption, 6>& allAppPanelOptions()
{
    static const std::array<AppPanelOption, 6> all{
        AppPanelOption::whiteboard,        AppPanelOption::annotation,
        AppPanelOption::facebookBroadcast, AppPanelOption::workplaceBroadcast,
        AppPanelOption::breakoutSession,   AppPanelOption::smartMeeting};
    return all;
}

// The enum value is the row index, with no range check, so the rows must follow the order of the
// enum: breakoutSession has the value 4 and takes the fifth row.
const AppPanelOptionDescription& describe(AppPanelOption option)
{
    static const AppPanelOptionDescription descriptions[] = {
        {"whiteboard_app", "Whiteboard",
         "Name of the tool which the users are able to draw on a blank canvas", "startWhiteboardButton"},
        {"annotation_app", "Annotation", "annotation app title", "startAnnotationButton"},
        {"facebook_broadcast_app", "Facebook Live", "Facebook Live broadcast app title",
         "facebookLiveBroadcast"},
        {"workplace_broadcast_app", "Workplace", "Facebook for Workplace broadcast app title",
         "workplaceBroadcast"},
        {"breakout_session_app", "Breakout Session", "Breakout Session app title", "breakoutSession"},
        {"smart_meeting_app", "Smart Meeting", "Smart Meeting app title", "smartMeeting"},
    };
    return descriptions[static_cast<int>(option)];
}

AppPanelEntry::AppPanelEntry(AppPanelOption app, const std::shared_ptr<AppPanelViewModel>& parentModel,
                             std::shared_ptr<const talvo::Property<bool>> isAppActive,
                             std::shared_ptr<const talvo::Property<bool>> isEnabled)
    : _app(app)
    , _parentModel(parentModel)
    , _isAppActive(std::move(isAppActive))
    , _imageName(describe(app).picture)
    , _title(foundation::localized(describe(app).title, describe(app).translatorComment))
    , _isEnabled(std::move(isEnabled))
    , _buttonAccessibilityIdentifier(describe(app).buttonAccessibilityIdentifier)
{
    // The parameter has been moved from, so the member is read instead. The derived properties
    // capture this copy rather than the entry, and so do not depend on the entry's lifetime.
    auto active = _isAppActive;
    _buttonText = talvo::DerivedProperty<std::optional<std::string>>::create(
        talvo::Dependencies{active}, [active]() -> std::optional<std::string> {
            const auto text =
                active->value()
                    ? foundation::localized("End", "end annotation/whiteboarding/etc. button text")
                    : foundation::localized("Start", "start button text");
            return foundation::Text::uppercased(text, foundation::Locale::current().identifier());
        });
    // A running app has pink in every button state. Otherwise the second of the four states gets
    // the translucent green and the other three the full one.
    _buttonBackgroundColor = talvo::DerivedProperty<ButtonStateSet<std::optional<kit::Color>>>::create(
        talvo::Dependencies{active}, [active] {
            if (active->value())
                return ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightPink());
            return ButtonStateSet<std::optional<kit::Color>>{
                Colors::highlightGreen(), Colors::translucentGreen(), Colors::highlightGreen(),
                Colors::highlightGreen()};
        });
    const std::string title = _title;
    _buttonAccessibilityLabel = talvo::DerivedProperty<std::optional<std::string>>::create(
        talvo::Dependencies{active}, [active, title]() -> std::optional<std::string> {
            // The translation decides where the title stands: "Start %@" with the title
            // "Whiteboard" becomes "Start Whiteboard". A translation without the placeholder is
            // used unchanged.
            const auto format =
                active->value()
                    ? foundation::localized("End %@", "end annotation/whiteboarding/etc. button text")
                    : foundation::localized("Start %@", "start annotation/whiteboarding/etc. button text");
            std::string text = format;
            if (auto at = text.find("%@"); at != std::string::npos)
                text.replace(at, 2, title);
            return text;
        });
}

// The enabled state is read at the moment of the click. The link to the model is weak because the
// model owns the entries, and a strong one would form a cycle.
void AppPanelEntry::select()
{
    if (!_isEnabled->value())
        return;
    if (auto parent = _parentModel.lock())
        parent->select(_app);
}

// Creation takes two steps because buildEntries() calls shared_from_this(), which throws until a
// shared_ptr owns the model. A model made through the constructor alone has a null appEntries().
std::shared_ptr<AppPanelViewModel>
AppPanelViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    auto model = std::make_shared<AppPanelViewModel>(container);
    model->buildEntries();
    return model;
}

AppPanelViewModel::AppPanelViewModel(const std::shared_ptr<basecore::Container>& container)
{
    auto& c = *container;
    _appPanelUIManager = c.resolveRequired<AppPanelUIManagerProtocol>();
    _contentShareManager = c.resolveRequired<clientcore::ContentShareManagerProtocol>();
    _contentShareUIManager = c.resolveRequired<ContentShareUIManagerProtocol>();
    _meetingSession = c.resolveRequired<clientcore::MeetingSessionProtocol>();
    _noModerator = c.resolveRequired<clientcore::VideoAbsenceManagerProtocol>()->noModerator();
    _streamBroadcastingManager = c.resolveRequired<StreamBroadcastingManagerProtocol>();
    _streamBroadcastingUIManager = c.resolveRequired<StreamBroadcastingUIManagerProtocol>();
    _currentController = c.resolveRequired<RDCControlleeUIManagerProtocol>()->currentController();
    // Read once: a later change of availability neither adds nor removes the tile.
    _smartMeetingAvailable =
        c.resolveRequired<clientcore::SmartMeetingManagerProtocol>()->featureAvailable()->value();
    _breakoutSessionModerationUIManager = c.resolveRequired<BreakoutSessionModerationUIManagerProtocol>();
}

void AppPanelViewModel::buildEntries()
{
    // The feature flag and the properties are copied into locals so that the [=] lambdas below
    // capture them and not this. Using self in one of those lambdas would tie the model to its own
    // entries in a cycle.
    const bool contentSharing = _meetingSession->features().contentSharing;
    auto self = shared_from_this();
    auto share = _contentShareManager;
    auto controller = _currentController;
    auto noModerator = _noModerator;
    auto destination = _streamBroadcastingManager->broadcastDestination();
    AppPanelEntries entries;
    for (auto option : allAppPanelOptions()) {
        std::shared_ptr<const talvo::Property<bool>> active, enabled;
        switch (option) {
        case AppPanelOption::whiteboard:
            active = share->isWhiteboarding();
            // Enabled while the meeting has content sharing, nobody controls this computer and a
            // moderator is present. The controller's value is an optional, so even an empty name
            // counts as someone in control.
            enabled = talvo::DerivedProperty<bool>::create(talvo::Dependencies{controller, noModerator}, [=] {
                return contentSharing && !controller->value() && !noModerator->value();
            });
            break;
        case AppPanelOption::annotation: {
            auto app = share->isSharingApp();
            auto window = share->isSharingWindow();
            auto whiteboarding = share->isWhiteboarding();
            active = share->isAnnotating();
            // Adds two conditions to those of the whiteboard. An app share disables annotation; a
            // window share does so unless whiteboarding is on: window true and whiteboarding false
            // gives false, both true gives true.
            enabled = talvo::DerivedProperty<bool>::create(
                talvo::Dependencies{controller, noModerator, app, window, whiteboarding}, [=] {
                    return contentSharing && !controller->value() && !noModerator->value() && !app->value() &&
                           (!window->value() || whiteboarding->value());
                });
            break;
        }
        case AppPanelOption::facebookBroadcast:
        case AppPanelOption::workplaceBroadcast: {
            const auto mine = option == AppPanelOption::facebookBroadcast ? BroadcastDestination::facebookLive
                                                                          : BroadcastDestination::workplace;
            // Here continue moves on to the next option, so no entry is added, whereas break
            // leaves the switch and reaches the push_back below.
            if (!_streamBroadcastingManager->isAllowedToBroadcast(mine))
                continue;
            // One destination is shared by both stream tiles. With no stream both are enabled and
            // inactive; while Facebook Live runs, its tile is active and enabled and the Workplace
            // tile is disabled.
            active = talvo::DerivedProperty<bool>::create(talvo::Dependencies{destination},
                                                          [=] { return destination->value() == mine; });
            enabled = talvo::DerivedProperty<bool>::create(talvo::Dependencies{destination}, [=] {
                return !destination->value() || destination->value() == mine;
            });
            break;
        }
        case AppPanelOption::breakoutSession:
            // Both conditions are checked once, so a change of moderator during the meeting does
            // not alter the tiles.
            if (!_breakoutSessionModerationUIManager->isBreakoutSessionEnabled() ||
                !_meetingSession->selfIsModerator())
                continue;
            active = _breakoutSessionModerationUIManager->isBreakoutSessionActive();
            enabled = constant(true);
            break;
        case AppPanelOption::smartMeeting:
            if (!_smartMeetingAvailable)
                continue;
            // This tile just opens a view, so its button keeps reading START in green.
            active = constant(false);
            enabled = constant(true);
            break;
        }
        entries.push_back(std::make_shared<AppPanelEntry>(option, self, active, enabled));
    }
    _appEntries = constant(std::move(entries));
}

// Does not check whether the app is enabled; AppPanelEntry::select() does that before calling.
void AppPanelViewModel::select(AppPanelOption app)
{
    switch (app) {
    // The share flow asks before replacing another participant's share, opens the screen picker when
    // annotation has no screen to draw on, and records the start.
    case AppPanelOption::whiteboard:
        _contentShareUIManager->startOrStopWhiteBoarding();
        break;
    case AppPanelOption::annotation:
        _contentShareUIManager->startOrStopAnnotating();
        break;
    case AppPanelOption::facebookBroadcast:
    case AppPanelOption::workplaceBroadcast: {
        const auto mine = app == AppPanelOption::facebookBroadcast ? BroadcastDestination::facebookLive
                                                                   : BroadcastDestination::workplace;
        // Read again at the click, since the stream may have changed since the tile was drawn.
        // Nothing running starts this tile's stream, its own stream brings up the stop dialog, and
        // a stream to the other destination leaves the click without effect.
        const auto running = _streamBroadcastingManager->broadcastDestination()->value();
        if (!running)
            _streamBroadcastingManager->startBroadcasting(mine);
        else if (*running == mine)
            // Ending asks first; only the confirmation stops the stream.
            _streamBroadcastingUIManager->setStopBroadcastingStreamDialogVisibility(true);
        break;
    }
    case AppPanelOption::breakoutSession:
        // Switches the panel's view; the session itself is neither started nor ended here.
        _appPanelUIManager->setSubview(AppPanelSubview::breakoutSession);
        break;
    case AppPanelOption::smartMeeting:
        _appPanelUIManager->setSubview(AppPanelSubview::smartMeeting);
        break;
    }
}

} // namespace app
