/*
 * Builds a container of ready-made meeting services, so that code which looks up its collaborators
 * by interface can be driven from a test. TopArea creates the services, registers them in its
 * constructor and exposes the concrete objects, through which a test changes state and reads what
 * was requested. One moderator property is shared by the recording, the moderator actions and the
 * session, so a single setValue reaches them together. FakeMeetingUI and FakeLayouts turn some
 * calls into property changes, record others and drop the rest. The order of TopArea's members
 * matters, because later ones are built from earlier ones.
 */
#pragma once

#include "app/callcontrols/Toolbar/PrimaryControlUIManager.h"
#include "app/services/InMeetingUIServices.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DominantSpeakerManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace topareatest {

// The property's type is deduced from the argument, so the argument must have the exact type:
// stored(0.0) gives a property of double, while stored(0) would give one of int that does not fit
// liveStreamWidth.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The smart-meeting flow and the live-stream button's width, as the test sets them.
class FakeMeetingUI final : public app::SmartMeetingUIManagerProtocol,
                            public app::StreamBroadcastingUIManagerProtocol {
public:
    // Counts the calls and changes no state: the stop dialog stays hidden however often the flow
    // is started or stopped.
    int startOrStops = 0;
    std::shared_ptr<talvo::StoredProperty<double>> liveStreamWidth = stored(0.0);

    std::shared_ptr<const talvo::Property<bool>> showStopSmartMeetingDialog() const override { return _no; }
    void startOrStopSmartMeeting() override { ++startOrStops; }
    void confirmStopSmartMeeting() override {}
    void cancelStopSmartMeeting() override {}
    std::shared_ptr<const talvo::Property<bool>> isStopBroadcastingStreamDialogVisible() const override
    {
        return _no;
    }
    std::shared_ptr<const talvo::Property<double>> liveStreamButtonWidthAndRightMargin() const override
    {
        return liveStreamWidth;
    }
    // Dropped, so isStopBroadcastingStreamDialogVisible() still reports false after a call with
    // true. The width setter below does take effect, and its readers see the new value.
    void setStopBroadcastingStreamDialogVisibility(bool) override {}
    void setLiveStreamButtonWidthAndRightMargin(double value) override { liveStreamWidth->setValue(value); }

private:
    // Shared by the two dialog properties. Setting it for one dialog would show the other as well.
    std::shared_ptr<talvo::StoredProperty<bool>> _no = stored(false);
};

// The stage's layouts: the content layout as the test sets it; fit-to-view requests are recorded and
// left to the test to answer.
class FakeLayouts final : public app::InMeetingLayoutUIManagerProtocol {
public:
    // Starts with no content layout. The optional type is spelled out because stored() deduces the
    // property's type from its argument.
    std::shared_ptr<talvo::StoredProperty<std::optional<app::InMeetingContentLayout>>> contentLayout =
        stored(std::optional<app::InMeetingContentLayout>());
    std::shared_ptr<talvo::StoredProperty<bool>> fit = stored(false);
    std::vector<bool> fitRequests;

    std::shared_ptr<const talvo::Property<app::InMeetingVideoLayout>> currentVideoLayout() const override
    {
        return _video;
    }
    std::shared_ptr<const talvo::Property<std::optional<app::InMeetingContentLayout>>>
    currentContentLayout() const override
    {
        return contentLayout;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const override { return fit; }
    std::shared_ptr<const talvo::Property<app::LayoutControlsYOffset>> layoutControlsYOffset() const override
    {
        return _offset;
    }
    // Takes effect at once, as does the video layout below, unlike a fit request.
    void selectContentLayout(app::InMeetingContentLayout layout) override { contentLayout->setValue(layout); }
    void selectVideoLayout(app::InMeetingVideoLayout layout) override { _video->setValue(layout); }
    // After setFitVideoToView(true), fitRequests holds one true and fitVideoToView() still reports
    // false. The test grants the request with fit->setValue(true).
    void setFitVideoToView(bool value) override { fitRequests.push_back(value); }
    void setLayoutControlsYOffSet(double) override {}

private:
    std::shared_ptr<talvo::StoredProperty<app::InMeetingVideoLayout>> _video =
        stored(app::InMeetingVideoLayout::continuousPresence);
    std::shared_ptr<talvo::StoredProperty<app::LayoutControlsYOffset>> _offset =
        stored(app::LayoutControlsYOffset{});
};

// A meeting container of the top area's neighbours over the core's plain stand-ins, on a test clock:
// the recording (a moderator of a meeting that allows it may record), the smart meeting, highlights,
// the control-bar visibility, the talker, the roster with the user's own participant and the join mode.
// Given a real meeting's container (and that meeting's clock), it is a child of it: what it does not
// stand in for is the meeting's own.
struct TopArea {
    struct Options {
        bool meetingAllowsRecording = true;
        bool moderator = true;
        bool smartMeetingFeature = false;
    };

    // The values are given by position and repeat the defaults in Options. A change to the order
    // or the defaults there has to be made here too.
    TopArea()
        : TopArea(Options{true, true, false})
    {
    }
    // Without a meeting the container has no parent, and without a clock the struct creates its
    // own. A clock passed in is held by reference and must outlive this object.
    explicit TopArea(Options options, std::shared_ptr<basecore::Container> meeting = nullptr,
                     foundation::TestClock* meetingClock = nullptr)
        : clock(meetingClock ? *meetingClock : _ownClock.emplace())
        , container(basecore::Container::create(std::move(meeting)))
        , moderator(stored(options.moderator))
        , recording(std::make_shared<clientcore::RecordingManager>(options.meetingAllowsRecording, moderator))
        , smartMeeting(std::make_shared<clientcore::SmartMeetingManager>(options.smartMeetingFeature))
    {
        // The interface is deduced from the pointer's type, which is why each call below casts
        // first: without the cast the service would be registered under its concrete class. The
        // factory returns the same captured object on each call, so a test and the code it drives
        // share one instance.
        auto add = [this]<typename Interface>(std::shared_ptr<Interface> service) {
            container->registerService<Interface>([service](basecore::Resolver&) { return service; });
        };
        add(std::static_pointer_cast<clientcore::RecordingManagerProtocol>(recording));
        add(std::static_pointer_cast<clientcore::SmartMeetingManagerProtocol>(smartMeeting));
        add(std::static_pointer_cast<clientcore::HighlightManagerProtocol>(highlights));
        add(std::static_pointer_cast<app::PrimaryControlUIManagerProtocol>(primaryControls));
        // The same object is registered under two interfaces. A width set through the streaming
        // one can therefore be read from ui->liveStreamWidth.
        add(std::static_pointer_cast<app::SmartMeetingUIManagerProtocol>(ui));
        add(std::static_pointer_cast<app::StreamBroadcastingUIManagerProtocol>(ui));
        add(std::static_pointer_cast<clientcore::DominantSpeakerManagerProtocol>(speakers));
        add(std::static_pointer_cast<clientcore::RosterManagerProtocol>(roster));
        add(std::static_pointer_cast<clientcore::JoinModeManagerProtocol>(joinMode));
        add(std::static_pointer_cast<app::InMeetingLayoutUIManagerProtocol>(layouts));
        add(std::static_pointer_cast<clientcore::LiveMeetingStateManagerProtocol>(liveState));
        add(std::static_pointer_cast<clientcore::ModeratorActionsManagerProtocol>(moderatorActions));
        // Puts the shared property in place of the session's own. Without this,
        // moderator->setValue(false) would change the recording and the moderator actions while
        // the session kept its old flag.
        session->moderator = moderator;
        add(std::static_pointer_cast<clientcore::MeetingSessionProtocol>(session));
    }

    static std::shared_ptr<clientcore::Participant> participant(const std::string& guid,
                                                                const std::string& name, bool isSelf = false)
    {
        return std::make_shared<clientcore::Participant>(
            guid, name, clientcore::ParticipantEndpointType::mobileIOS, isSelf);
    }

private:
    // Must stay above clock. Members are initialised in the order of their declaration, and
    // clock's initialiser may call emplace() on this optional, which has to exist by then.
    std::optional<foundation::TestClock> _ownClock;

public:
    foundation::TestClock& clock;
    std::shared_ptr<basecore::Container> container;
    // Declared before recording and moderatorActions, which are both built with it.
    std::shared_ptr<talvo::StoredProperty<bool>> moderator;
    std::shared_ptr<clientcore::RecordingManager> recording;
    std::shared_ptr<clientcore::SmartMeetingManager> smartMeeting;
    // The same guid and name as self below, so that highlights and roster speak of one user.
    std::shared_ptr<clientcore::HighlightManager> highlights =
        std::make_shared<clientcore::HighlightManager>("self-guid", "Me");
    std::shared_ptr<app::PrimaryControlUIManager> primaryControls =
        app::PrimaryControlUIManager::create(3150, 1500, apptest::freshDefaults());
    std::shared_ptr<FakeMeetingUI> ui = std::make_shared<FakeMeetingUI>();
    std::shared_ptr<clientcore::Participant> self = participant("self-guid", "Me", true);
    std::shared_ptr<clientcore::DominantSpeakerManager> speakers =
        std::make_shared<clientcore::DominantSpeakerManager>();
    // Takes self, which must therefore be declared above it.
    std::shared_ptr<clientcore::RosterManager> roster = std::make_shared<clientcore::RosterManager>(self);
    std::shared_ptr<clientcore::JoinModeManager> joinMode = std::make_shared<clientcore::JoinModeManager>(
        clientcore::JoinMode(clientcore::JoinMode::Case::allCapabilities));
    std::shared_ptr<FakeLayouts> layouts = std::make_shared<FakeLayouts>();
    // The lock requests reach the service, which answers later (through `serviceLocked`), if at all.
    std::vector<bool> lockRequests;
    // The handler records the request and returns true, but changes no lock state itself. Like the
    // one for layouts below, it captures this, so a TopArea has to stay where it was built: in a
    // copy the handlers would still write to the original's vectors.
    std::shared_ptr<clientcore::LiveMeetingStateManager> liveState =
        std::make_shared<clientcore::LiveMeetingStateManager>(false, [this](bool lock) {
            lockRequests.push_back(lock);
            return true;
        });
    std::vector<clientcore::ServerLayout> pushedLayouts;
    // The participant list is a separate, empty property and is not tied to roster, so people
    // added to the roster do not show up here. Pushed layouts collect in pushedLayouts in the
    // order of the calls, and the second request handler is left null.
    std::shared_ptr<clientcore::ModeratorActionsManager> moderatorActions =
        std::make_shared<clientcore::ModeratorActionsManager>(
            moderator, stored(clientcore::ParticipantList{}),
            clientcore::ModeratorActionsManager::Requests{
                [this](clientcore::ServerLayout layout) { pushedLayouts.push_back(layout); }, nullptr});
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
};

} // namespace topareatest
