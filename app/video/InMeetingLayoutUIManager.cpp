/*
 * Works out which video and content layouts are on show from the service's layout, the join mode,
 * the arrival of content and a locally held content choice. A content selection writes that local
 * choice, while a video selection goes to the service and comes back as a change of its layout.
 * The derived properties then set off the callbacks registered in observe(), which keep filmstrip
 * and continuous presence matched to the content, save the content layout and send analytics.
 * create() has to finish both steps, construction and observe(), before the manager reacts to
 * anything.
 */
#include "app/video/InMeetingLayoutUIManager.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/PropertyValue.h"

#include <cassert>
#include <string>
#include <utility>

namespace app {

namespace {

using clientcore::ServerLayout;

} // namespace

ServerLayout serverLayoutFor(InMeetingVideoLayout layout)
{
    // There is no default label, so a compiler that checks switches can report an enumerator added
    // later. A value outside the four ends at the return below as continuous presence.
    switch (layout) {
    case InMeetingVideoLayout::continuousPresence:
        return ServerLayout::continuousPresence;
    case InMeetingVideoLayout::currentSpeaker:
        return ServerLayout::currentSpeaker;
    case InMeetingVideoLayout::constantPresence:
        return ServerLayout::constantPresence;
    case InMeetingVideoLayout::filmstrip:
        return ServerLayout::filmstrip;
    }
    return ServerLayout::continuousPresence;
}

// Inverse of serverLayoutFor() for the four layouts. updateServerLayoutForContentShare() relies on
// the round trip: currentSpeaker becomes the video layout and maps back to currentSpeaker, so
// updateServer() finds nothing to request.
InMeetingVideoLayout videoLayoutFor(ServerLayout layout)
{
    switch (layout) {
    case ServerLayout::continuousPresence:
        return InMeetingVideoLayout::continuousPresence;
    case ServerLayout::currentSpeaker:
        return InMeetingVideoLayout::currentSpeaker;
    case ServerLayout::constantPresence:
        return InMeetingVideoLayout::constantPresence;
    case ServerLayout::filmstrip:
        return InMeetingVideoLayout::filmstrip;
    }
    return InMeetingVideoLayout::continuousPresence;
}

std::shared_ptr<InMeetingLayoutUIManager> InMeetingLayoutUIManager::create(Services services)
{
    // Uses new because the constructor is private and std::make_shared cannot reach it.
    std::shared_ptr<InMeetingLayoutUIManager> manager(new InMeetingLayoutUIManager(std::move(services)));
    // Has to follow the line above: weak_from_this() yields an empty pointer until a shared_ptr
    // owns the object, and callbacks made from an empty one would do nothing.
    manager->observe();
    return manager;
}

InMeetingLayoutUIManager::InMeetingLayoutUIManager(Services services)
    : _services(std::move(services))
{
    assert(_services.contentReceiveManager && _services.serverLayoutManager && _services.joinModeManager &&
           _services.analytics && _services.defaults);
    // A missing flag becomes one that stays false, so observe() and
    // updateRDCContentLayoutForController() can use it without a null test.
    if (!_services.rdcControlling)
        _services.rdcControlling = std::make_shared<talvo::StoredProperty<bool>>(false);

    _layoutControlsYOffSet = std::make_shared<talvo::StoredProperty<double>>(0.0);
    _fitVideoToView = std::make_shared<talvo::StoredProperty<bool>>(
        _services.defaults->boolForKey(common::CommonUserDefaultsKeys::FitVideoToView));

    // The core's flag is absent until the service first answers; that counts as no content.
    _receivingContent =
        talvo::derive(_services.contentReceiveManager->isReceivingContent(),
                      [](const std::optional<bool>& receiving) { return receiving.value_or(false); });
    _layoutControlsYOffset =
        talvo::derive(_layoutControlsYOffSet, _receivingContent, [](double offset, bool receiving) {
            // With a stored offset of 24 this gives {true, 24}, and {false, 0} while content
            // arrives. The 24 stays stored meanwhile and applies again once content stops.
            return receiving ? LayoutControlsYOffset{false, 0} : LayoutControlsYOffset{true, offset};
        });

    // Text that matches no entry of the table falls back to contentAndPeople; a saved "fiftyFifty"
    // starts the manager with fiftyFifty.
    auto remembered = _services.defaults->string(UserDefaultsKeys::LastInMeetingContentLayout).value_or("");
    _localContentLayout = std::make_shared<talvo::StoredProperty<InMeetingContentLayout>>(
        kInMeetingContentLayouts.fromRawValue(remembered).value_or(InMeetingContentLayout::contentAndPeople));

    auto joinMode = _services.joinModeManager->joinMode();
    _currentVideoLayout = talvo::derive(_services.serverLayoutManager->layout(), joinMode,
                                        [](ServerLayout server, const clientcore::JoinMode& mode) {
                                            // Without video reception the service's layout is
                                            // ignored, even a filmstrip.
                                            if (!mode.allowVideoReceive())
                                                return InMeetingVideoLayout::continuousPresence;
                                            return videoLayoutFor(server);
                                        });
    _currentContentLayout = talvo::derive(_localContentLayout, joinMode, _receivingContent,
                                          [](InMeetingContentLayout local, const clientcore::JoinMode& mode,
                                             bool receiving) -> std::optional<InMeetingContentLayout> {
                                              // Tested before the content flag, so contentOnly is
                                              // reported in such a join mode even when no content
                                              // arrives.
                                              if (!mode.allowVideoReceive())
                                                  return InMeetingContentLayout::contentOnly;
                                              // Only the reported value becomes absent. If the
                                              // local choice is fiftyFifty, it is reported again
                                              // when content returns, with no new selection.
                                              if (!receiving)
                                                  return std::nullopt;
                                              return local;
                                          });
    // The static runs the registration once, with the first manager constructed, however many
    // follow.
    static const bool reflected = foundation::reflectClass(
        "InMeetingLayoutUIManager",
        foundation::StoredProperties<InMeetingLayoutUIManager>()
            .add("previousVideoLayout", &InMeetingLayoutUIManager::_previousVideoLayout)
            .add("layoutControlsYOffSet", &InMeetingLayoutUIManager::_layoutControlsYOffSet)
            .add("fitVideoToView", &InMeetingLayoutUIManager::_fitVideoToView)
            .add("receivingContent", &InMeetingLayoutUIManager::_receivingContent)
            .add("layoutControlsYOffset", &InMeetingLayoutUIManager::_layoutControlsYOffset)
            .add("localContentLayout", &InMeetingLayoutUIManager::_localContentLayout)
            .add("currentVideoLayout", &InMeetingLayoutUIManager::_currentVideoLayout)
            .add("currentContentLayout", &InMeetingLayoutUIManager::_currentContentLayout));
    (void)reflected;
}

void InMeetingLayoutUIManager::observe()
{
    // The updater and the lifetime are fields, so these end with the manager.
    _updater.onTransition(_currentVideoLayout,
                          [this](const std::optional<InMeetingVideoLayout>&, const InMeetingVideoLayout&) {
                              updateServerLayoutForContentShare();
                          });
    std::weak_ptr<InMeetingLayoutUIManager> weak = weak_from_this();
    // Wraps a method as a callback that holds the manager weakly: it does nothing once the manager
    // is gone, and the locked pointer keeps the manager alive until the method returns.
    auto run = [weak](void (InMeetingLayoutUIManager::*method)()) {
        return [weak, method] {
            if (auto strong = weak.lock())
                (strong.get()->*method)();
        };
    };
    _services.rdcControlling->onChange(_lifetime,
                                       run(&InMeetingLayoutUIManager::updateRDCContentLayoutForController));
    // The rule depends on both layouts, so the method is hooked to this property as well as to the
    // video layout above.
    _currentContentLayout->onChange(_lifetime,
                                    run(&InMeetingLayoutUIManager::updateServerLayoutForContentShare));
    _currentVideoLayout->onChange(_lifetime, run(&InMeetingLayoutUIManager::updateAnalyticsForVideoLayout));
    _currentContentLayout->onChange(_lifetime,
                                    run(&InMeetingLayoutUIManager::updateAnalyticsForContentLayout));
}

void InMeetingLayoutUIManager::selectContentLayout(InMeetingContentLayout layout)
{
    // Nothing else is called here; the request to the service and the saving follow from the
    // change of _currentContentLayout. A choice made while no content arrives is not saved until
    // content shows it.
    _localContentLayout->setValue(layout);
}

void InMeetingLayoutUIManager::selectVideoLayout(InMeetingVideoLayout layout)
{
    // Asking for continuous presence here would be undone at once:
    // updateServerLayoutForContentShare() would see it beside contentAndPeople and ask for
    // filmstrip. An absent content layout compares unequal, so the plain mapping below applies.
    if (_currentContentLayout->value() == InMeetingContentLayout::contentAndPeople &&
        layout == InMeetingVideoLayout::continuousPresence) {
        updateServer(ServerLayout::filmstrip);
        return;
    }
    updateServer(serverLayoutFor(layout));
}

void InMeetingLayoutUIManager::setFitVideoToView(bool fit)
{
    // Both analytics calls are made even if the value is the one already set.
    _services.analytics->track({basecore::AnalyticsProperty("scale_video_to_fit_view_on", fit)});
    _services.analytics->track(AppAnalyticsEvent::scaleVideoToFitViewToggled);
    _fitVideoToView->setValue(fit);
    // The constructor reads this key back, which carries the switch over to the next manager.
    _services.defaults->set(foundation::PropertyValue(fit), common::CommonUserDefaultsKeys::FitVideoToView);
}

void InMeetingLayoutUIManager::setLayoutControlsYOffSet(double offset)
{
    _layoutControlsYOffSet->setValue(offset);
}

void InMeetingLayoutUIManager::updateServer(ServerLayout layout)
{
    // Compares with the layout the service reports, not the last one requested. The test also ends
    // the chain in which a request changes the layout, the change runs the callbacks, and they
    // arrive here again with the same layout.
    if (_services.serverLayoutManager->layout()->value() != layout)
        _services.serverLayoutManager->requestLayout(layout);
}

void InMeetingLayoutUIManager::updateServerLayoutForContentShare()
{
    auto video = _currentVideoLayout->value();
    // Example: filmstrip with contentAndPeople maps to itself and requests nothing. When the
    // content layout moves to contentOnly, the second case asks for continuous presence; the
    // resulting video change runs this again, and the last case finds both sides equal.
    if (auto content = _currentContentLayout->value()) {
        if (*content == InMeetingContentLayout::contentAndPeople &&
            video == InMeetingVideoLayout::continuousPresence)
            updateServer(ServerLayout::filmstrip);
        else if (*content != InMeetingContentLayout::contentAndPeople &&
                 video == InMeetingVideoLayout::filmstrip)
            updateServer(ServerLayout::continuousPresence);
        else
            updateServer(serverLayoutFor(video));
    } else if (video == InMeetingVideoLayout::filmstrip) {
        // Content has stopped, so there is nothing for the filmstrip to sit beside.
        updateServer(ServerLayout::continuousPresence);
    } else {
        updateServer(serverLayoutFor(video));
    }
    updateUserDefaultsForContentLayout();
}

void InMeetingLayoutUIManager::updateRDCContentLayoutForController()
{
    // Acts only when control starts. When it ends, contentAndPeople stays until another layout is
    // selected.
    if (_services.rdcControlling->value())
        selectContentLayout(InMeetingContentLayout::contentAndPeople);
}

void InMeetingLayoutUIManager::updateUserDefaultsForContentLayout()
{
    auto content = _currentContentLayout->value();
    // The end of content leaves the saved layout as it was.
    if (!content)
        return;
    // Saving peopleOnly as it is would make the constructor start the next manager with it.
    auto remembered =
        *content == InMeetingContentLayout::peopleOnly ? InMeetingContentLayout::contentAndPeople : *content;
    _services.defaults->set(foundation::PropertyValue(kInMeetingContentLayouts.rawValue(remembered)),
                            UserDefaultsKeys::LastInMeetingContentLayout);
}

void InMeetingLayoutUIManager::updateAnalyticsForVideoLayout()
{
    auto current = _currentVideoLayout->value();
    _services.analytics->track(AppAnalyticsEvent::videoLayoutChanged,
                               {AppAnalyticsProperty::previous_video_layout(_previousVideoLayout),
                                AppAnalyticsProperty::video_layout(current)});
    // Updated after the event is sent, so that the event still carries the old value. Going from
    // currentSpeaker to filmstrip sends currentSpeaker as previous, and the next event sends
    // filmstrip.
    _previousVideoLayout = current;
}

void InMeetingLayoutUIManager::updateAnalyticsForContentLayout()
{
    auto content = _currentContentLayout->value();
    // Content going away is not a slider position, so no event is sent for it.
    if (!content)
        return;
    _services.analytics->track(AppAnalyticsEvent::sliderChanged,
                               {AppAnalyticsProperty::slider_position(*content)});
}

} // namespace app
