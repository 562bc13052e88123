/*
 * Offers the meeting's layouts to views as read-only properties and takes their selections through
 * four setters. The property objects are made once in the constructor, so a pointer taken from a
 * getter stays the current one for the manager's whole life. Setters write stored properties or
 * ask the service; the derived properties follow by themselves and are never set directly. The two
 * mapping functions are free functions and need no manager.
 */
#pragma once

#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore

namespace clientcore {
class ContentReceiveManagerProtocol;
class JoinModeManagerProtocol;
class RosterManagerProtocol;
class ServerLayoutManagerProtocol;
} // namespace clientcore

namespace app {

clientcore::ServerLayout serverLayoutFor(InMeetingVideoLayout layout);
InMeetingVideoLayout videoLayoutFor(clientcore::ServerLayout layout);

// Rules tying the two layouts together: content beside people in continuous presence is the service's
// filmstrip, and the filmstrip is undone when content stops or moves to another layout. The chosen
// content layout is remembered across meetings (never as "people only").
class InMeetingLayoutUIManager final : public InMeetingLayoutUIManagerProtocol,
                                       public std::enable_shared_from_this<InMeetingLayoutUIManager> {
public:
    // The constructor asserts that the first five are set. A null rdcControlling is allowed and
    // counts as never controlling.
    struct Services {
        std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager;
        std::shared_ptr<clientcore::ServerLayoutManagerProtocol> serverLayoutManager;
        std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<basecore::UserDefaultsProtocol> defaults;
        std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager;
        // True while this user controls another participant's desktop.
        std::shared_ptr<const talvo::Property<bool>> rdcControlling;
    };
    static std::shared_ptr<InMeetingLayoutUIManager> create(Services services);

    std::shared_ptr<const talvo::Property<InMeetingVideoLayout>> currentVideoLayout() const override
    {
        return _currentVideoLayout;
    }
    std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>>
    currentContentLayout() const override
    {
        return _currentContentLayout;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const override { return _fitVideoToView; }
    std::shared_ptr<const talvo::Property<LayoutControlsYOffset>> layoutControlsYOffset() const override
    {
        return _layoutControlsYOffset;
    }

    void selectContentLayout(InMeetingContentLayout layout) override;
    void selectVideoLayout(InMeetingVideoLayout layout) override;
    void setFitVideoToView(bool fit) override;
    void setLayoutControlsYOffSet(double offset) override;

private:
    // Private so that each instance comes from create(); one built without observe() would show
    // layouts but never correct the service's, save a choice or send layout events.
    explicit InMeetingLayoutUIManager(Services services);
    // Called once, by create(). It subscribes afresh on each call, so a second one would double
    // the analytics events.
    void observe();
    void updateServer(clientcore::ServerLayout layout);
    void updateServerLayoutForContentShare();
    void updateRDCContentLayoutForController();
    void updateUserDefaultsForContentLayout();
    void updateAnalyticsForVideoLayout();
    void updateAnalyticsForContentLayout();

    Services _services;
    // What the first video layout event reports as the previous layout.
    InMeetingVideoLayout _previousVideoLayout = InMeetingVideoLayout::continuousPresence;
    // The raw number as the stage set it. The field spelled _layoutControlsYOffset is derived from
    // it and adds whether the offset applies.
    std::shared_ptr<talvo::StoredProperty<double>> _layoutControlsYOffSet;
    std::shared_ptr<talvo::StoredProperty<bool>> _fitVideoToView;
    std::shared_ptr<const talvo::Property<bool>> _receivingContent;
    std::shared_ptr<const talvo::Property<LayoutControlsYOffset>> _layoutControlsYOffset;
    // The user's choice, kept while _currentContentLayout is absent or overridden by the join
    // mode.
    std::shared_ptr<talvo::StoredProperty<InMeetingContentLayout>> _localContentLayout;
    std::shared_ptr<const talvo::Property<InMeetingVideoLayout>> _currentVideoLayout;
    std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>> _currentContentLayout;
    // This and the lifetime are declared last and so destroyed first: the subscriptions end while
    // the properties they watch, and the fields their callbacks use, still exist.
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
