/*
 * Lays out a stage of two equal halves and fills them once a container is available. `loadView`
 * builds the empty halves, the cover and their constraints without touching the container.
 * `containerSetAndViewDidLoad` then creates the view model, puts a video controller and a content
 * view into the halves, and ties the cover's visibility to the model. The order matters: the
 * second step adds subviews to containers which the first step made.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAndContent/InMeetingFiftyFiftyViewController.h"

#include "app/inmeeting/InMeeting_Root/SidePanelContent.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Video/InMeetingZivuvoFilmstrip.h"
#include "app/video/Video/InMeetingZivuvoMainVideo.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

// Both services are resolved as required. The tiled-video choice is copied out as a plain bool,
// while the no-video state stays a property that can change during the meeting.
InMeetingFiftyFiftyViewModel::InMeetingFiftyFiftyViewModel(basecore::Container& container)
    : _meetingSession(container.resolveRequired<clientcore::MeetingSessionProtocol>())
    , _videoAbsenceManager(container.resolveRequired<clientcore::VideoAbsenceManagerProtocol>())
    , _useZivuvoViews(_meetingSession->useZivuvoViews())
    , _showNoVideo(talvo::passThrough(_videoAbsenceManager->noVideo()))
{
}

void InMeetingFiftyFiftyViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    // The factory makes a new controller on each call, still without a container, so the stage
    // stays empty until one is set.
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<InMeetingFiftyFiftyViewController>();
                       }}}});
}

void InMeetingFiftyFiftyViewController::loadView()
{
    // Only a starting size: the constraints below are relative to the root, so the halves follow
    // when it is resized. They can therefore start with zero frames.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::black());
    _videoViewContainer = std::make_shared<kit::View>(kit::Rect::zero());
    _contentViewContainer = std::make_shared<kit::View>(kit::Rect::zero());
    _noVideoView = std::make_shared<kit::View>(kit::Rect::zero());
    _noVideoView->setWantsLayer(true);
    _noVideoView->layer()->setBackgroundColor(kit::Color(0.1, 0.1, 0.12, 1));
    auto noVideoLabel = kit::TextField::labelWithString(foundation::localized("No one is sending video", ""));
    noVideoLabel->setTextColor(kit::Color::white(0.8));
    noVideoLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _noVideoView->addSubview(noVideoLabel);
    // The cover is added last so that it lies over the video half. It is a sibling of that half,
    // not its child: the video view is added to the half later and would end up in front of it.
    for (const auto& half : {_videoViewContainer, _contentViewContainer, _noVideoView}) {
        half->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(half);
    }
    // Half and half, the video on the left; the content ends where the side panel's tab bar begins, so
    // the bar never covers its edge.
    auto noVideo = constrainTo(_noVideoView, _videoViewContainer);
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints(noVideo.begin(), noVideo.end());
    // Both halves come out at (root width - bar width) / 2. With a root 960 wide and, say, a bar
    // of 60, the video gets 960 * 0.5 - 30 = 450 and the content runs from 450 to 900. Changing
    // the bar's share in one constraint without the other makes the halves unequal.
    constraints.insert(
        constraints.end(),
        {
            _videoViewContainer->leadingAnchor().constraint(root->leadingAnchor()),
            _videoViewContainer->topAnchor().constraint(root->topAnchor()),
            _videoViewContainer->bottomAnchor().constraint(root->bottomAnchor()),
            _videoViewContainer->widthAnchor().constraint(root->widthAnchor(), 0.5,
                                                          -kSidePanelTabBarWidth / 2),
            _contentViewContainer->leadingAnchor().constraint(_videoViewContainer->trailingAnchor()),
            _contentViewContainer->trailingAnchor().constraint(root->trailingAnchor(),
                                                               -kSidePanelTabBarWidth),
            _contentViewContainer->topAnchor().constraint(root->topAnchor()),
            _contentViewContainer->bottomAnchor().constraint(root->bottomAnchor()),
            noVideoLabel->centerXAnchor().constraint(_noVideoView->centerXAnchor()),
            noVideoLabel->centerYAnchor().constraint(_noVideoView->centerYAnchor()),
        });
    // Activated only after every view is in the tree, since a constraint between two views needs a
    // common ancestor.
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void InMeetingFiftyFiftyViewController::containerSetAndViewDidLoad()
{
    // Dereferences the container, so it must be set by now. The model comes first because both
    // following calls read it.
    _model = std::make_unique<InMeetingFiftyFiftyViewModel>(*container());
    addAppropriateVideoAndContentViews();
    bindVisibility(_updater, _noVideoView, _model->showNoVideo());
}

// The choice between the two video controllers is made here once; a later change in the meeting's
// mode does not swap them.
void InMeetingFiftyFiftyViewController::addAppropriateVideoAndContentViews()
{
    if (_model->useZivuvoViews()) {
        auto tiles = std::make_shared<InMeetingZivuvoMainVideoViewController>();
        tiles->setContainer(container());
        _videoController = tiles;
    } else {
        auto basic = std::make_shared<InMeetingBasicVideoViewController>();
        basic->setContainer(container());
        _videoController = basic;
    }
    // The controller becomes a child as well as its view a subview, so it takes part in this
    // controller's hierarchy.
    addChild(_videoController);
    _videoController->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    _videoViewContainer->addSubview(_videoController->view());
    fillTo(_videoController->view(), _videoViewContainer);

    // The received content: the meeting's content stream.
    _contentView = VideoView::make();
    _contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _contentView->setAccessibilityIdentifier("receivedContent");
    _contentViewContainer->addSubview(_contentView);
    fillTo(_contentView, _contentViewContainer);
    // The content view is attached directly to the stream, whichever video controller was chosen
    // above.
    _contentView->attachTo(container()->resolveRequired<clientcore::VideoViewManagerWrapperProtocol>(),
                           clientcore::VideoStreamType::content, 0);
}

} // namespace app
