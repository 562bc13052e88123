#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"

#include "app/inmeeting/InMeeting_Stage/InMeetingViewModel.h"
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewController.h"
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewModel.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ContainerAware.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Video/InMeetingZivuvoMainVideo.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat selfViewWidth = 240;
    static constexpr kit::CGFloat selfViewHeight = 135;
    static constexpr kit::CGFloat selfViewMargin = 16;
};

void fill(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& in)
{
    kit::LayoutConstraint::activate({view->topAnchor().constraint(in->topAnchor()),
                                     view->bottomAnchor().constraint(in->bottomAnchor()),
                                     view->leadingAnchor().constraint(in->leadingAnchor()),
                                     view->trailingAnchor().constraint(in->trailingAnchor())});
}

} // namespace

InMeetingViewController::InMeetingViewController() = default;
InMeetingViewController::~InMeetingViewController() = default;

void InMeetingViewController::loadView()
{
    auto root = std::make_shared<BackgroundFillView>(kit::Rect{{0, 0}, {1024, 576}});
    root->setBackgroundColor(kit::Color::fromBytes(12, 12, 16));
    _mainVideoContainer = std::make_shared<kit::View>();
    _contentContainer = std::make_shared<kit::View>();
    _filmstripContainer = std::make_shared<kit::View>();
    _selfViewContainer = std::make_shared<kit::View>();
    _mainInmeetingAreaContainer = std::make_shared<kit::View>();
    _joiningLabel = kit::TextField::labelWithString(
        foundation::localized("Joining the meeting…", "Shown on the stage while the meeting is joined"));
    _joiningLabel->setTextColor(kit::Color::white());
    _joiningLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 22));
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _mainVideoContainer, _contentContainer, _filmstripContainer, _selfViewContainer, _joiningLabel,
             _mainInmeetingAreaContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    _videoToBottom = _mainVideoContainer->bottomAnchor().constraint(root->bottomAnchor());
    _videoToFilmstrip = _mainVideoContainer->bottomAnchor().constraint(_filmstripContainer->topAnchor());
    _filmstripHeight = _filmstripContainer->heightAnchor().constraint(kFilmstripHeight);
    kit::LayoutConstraint::activate({
        _mainVideoContainer->topAnchor().constraint(root->topAnchor()),
        _mainVideoContainer->leadingAnchor().constraint(root->leadingAnchor()),
        _mainVideoContainer->trailingAnchor().constraint(root->trailingAnchor()),
        _videoToBottom,
        _contentContainer->topAnchor().constraint(root->topAnchor()),
        _contentContainer->leadingAnchor().constraint(root->leadingAnchor()),
        _contentContainer->trailingAnchor().constraint(root->trailingAnchor()),
        _contentContainer->bottomAnchor().constraint(_filmstripContainer->topAnchor()),
        _filmstripContainer->leadingAnchor().constraint(root->leadingAnchor()),
        _filmstripContainer->trailingAnchor().constraint(root->trailingAnchor()),
        _filmstripContainer->bottomAnchor().constraint(root->bottomAnchor()),
        _filmstripHeight,
        _joiningLabel->centerXAnchor().constraint(root->centerXAnchor()),
        _joiningLabel->centerYAnchor().constraint(root->centerYAnchor()),
    });
    _selfViewFullScreen = {
        _selfViewContainer->topAnchor().constraint(root->topAnchor()),
        _selfViewContainer->bottomAnchor().constraint(root->bottomAnchor()),
        _selfViewContainer->leadingAnchor().constraint(root->leadingAnchor()),
        _selfViewContainer->trailingAnchor().constraint(root->trailingAnchor()),
    };
    _selfViewCorner = {
        _selfViewContainer->widthAnchor().constraint(Metrics::selfViewWidth),
        _selfViewContainer->heightAnchor().constraint(Metrics::selfViewHeight),
        _selfViewContainer->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::selfViewMargin),
        _selfViewContainer->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::selfViewMargin),
    };
    kit::LayoutConstraint::activate(_selfViewFullScreen);
    fill(_mainInmeetingAreaContainer, root);
    setView(root);
}

void InMeetingViewController::containerSetAndViewDidLoad()
{
    _model = InMeetingViewModel::create(container());
    // The tiled main video needs the meeting's layout manager.
    if (container()->resolve<InMeetingLayoutUIManagerProtocol>()) {
        auto mainVideo = std::make_shared<InMeetingZivuvoMainVideoViewController>();
        mainVideo->setContainer(container());
        embed(mainVideo, _mainVideoContainer);
        auto absence = std::make_shared<MainInmeetingAreaViewController>();
        absence->setContainer(container());
        embed(absence, _mainInmeetingAreaContainer);
        // Hidden with its screen, so the video under it takes the pointer.
        _updater.keepUpToDate(
            {absence->model()->mainInMeetingAreaHidden()}, [this, model = absence->model()] {
                _mainInmeetingAreaContainer->setHidden(model->mainInMeetingAreaHidden()->value());
            });
    }
    embed(kContentStoryboard, _contentContainer);
    embed(kFilmstripStoryboard, _filmstripContainer);
    embed(kSelfViewStoryboard, _selfViewContainer);

    _updater.keepUpToDate({_model->areas()}, [this] { updateAreas(); });
    _updater.keepUpToDate({_model->showJoiningLabel()},
                          [this] { _joiningLabel->setHidden(!_model->showJoiningLabel()->value()); });
    _updater.keepUpToDate({_model->selfViewShown()},
                          [this] { _selfViewContainer->setHidden(!_model->selfViewShown()->value()); });
    _updater.keepUpToDate({_model->inMeetingTransitionAnimationState()},
                          [this] { updateSelfViewPlacement(); });
}

void InMeetingViewController::embed(std::string_view storyboard, const std::shared_ptr<kit::View>& into)
{
    const std::string name(storyboard);
    if (!kit::Storyboard::isRegistered(name))
        return;
    auto child = kit::Storyboard::named(name)->instantiateInitialControllerAs<kit::ViewController>();
    if (auto aware = std::dynamic_pointer_cast<ContainerAware>(child))
        aware->setContainer(container());
    embed(child, into);
}

void InMeetingViewController::embed(const std::shared_ptr<kit::ViewController>& child,
                                    const std::shared_ptr<kit::View>& into)
{
    addChild(child);
    auto childView = child->view();
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    into->addSubview(childView);
    fill(childView, into);
}

void InMeetingViewController::updateAreas()
{
    const auto& areas = _model->areas()->value();
    _mainVideoContainer->setHidden(!areas.showLargeVideo);
    _contentContainer->setHidden(!areas.showLargeContent);
    _filmstripContainer->setHidden(!areas.showFilmstrip);
    _filmstripHeight->setConstant(areas.showFilmstrip ? kFilmstripHeight : 0);
    _videoToBottom->setActive(areas.videoAndFilmstripOverlap);
    _videoToFilmstrip->setActive(!areas.videoAndFilmstripOverlap);
}

void InMeetingViewController::updateSelfViewPlacement()
{
    using State = InmeetingTransitionAnimationStates;
    const auto state = _model->inMeetingTransitionAnimationState()->value();
    const bool fullScreen = state == State::fullScreenSelfView;
    // The set that goes is deactivated first, so the two never hold at once.
    const auto& leaving = fullScreen ? _selfViewCorner : _selfViewFullScreen;
    const auto& coming = fullScreen ? _selfViewFullScreen : _selfViewCorner;
    for (const auto& constraint : leaving)
        constraint->setActive(false);
    for (const auto& constraint : coming)
        constraint->setActive(true);
    if (state == State::transitioningToBottomRight || state == State::transitioningToCenter) {
        // The move runs for the transition's length; then the entry is over.
        std::weak_ptr<InMeetingViewModel> weakModel = _model;
        foundation::DispatchQueue::main().asyncAfter(kEntryTransitionSeconds, [weakModel] {
            if (auto model = weakModel.lock())
                model->transitionComplete();
        });
    }
}

} // namespace app
