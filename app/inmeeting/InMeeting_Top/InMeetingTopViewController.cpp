#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"

#include "app/services/NotificationStackEmbedding.h"
#include "platform/kit/controllers/StoryboardSegue.h"

#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewModel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat margin = 20;
    static constexpr kit::CGFloat buttonHeight = 36;
    static constexpr kit::CGFloat leaveWidth = 96;
    static constexpr kit::CGFloat microphoneWidth = 96;
    static constexpr kit::CGFloat dotSize = 10;
    static constexpr kit::CGFloat popoverGap = 4;
    static constexpr kit::CGFloat whosTalkingWidth = 360;
};

// Covers the meeting area without taking clicks itself: only its controls do.
class TransparentToClicksView final : public kit::View {
public:
    using kit::View::View;
    kit::View* hitTest(kit::Point point) override
    {
        kit::View* hit = kit::View::hitTest(point);
        return hit == this ? nullptr : hit;
    }
};

} // namespace

InMeetingTopViewController::InMeetingTopViewController() = default;
InMeetingTopViewController::~InMeetingTopViewController() = default;

void InMeetingTopViewController::loadView()
{
    auto root = std::make_shared<TransparentToClicksView>(kit::Rect{{0, 0}, {1024, 576}});
    auto band = std::make_shared<BackgroundFillView>();
    band->setBackgroundColor(kit::Color::fromBytes(20, 20, 26, 0.85));
    _band = band;
    _callControlContainer = std::make_shared<kit::View>();
    _titleLabel = kit::TextField::labelWithString(std::string());
    _titleLabel->setTextColor(kit::Color::white());
    _titleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 15));
    _recordingDot = std::make_shared<kit::View>();
    _recordingDot->setWantsLayer(true);
    _whosTalkingLabel = kit::TextField::labelWithString(std::string());
    _whosTalkingLabel->setTextColor(kit::Color::white(1, 0.8));
    _whosTalkingLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _whosTalkingLabel->setAccessibilityIdentifier("Who's Talking");
    _microphoneButton = SimpleButton::create();
    _leaveButton = SimpleButton::create();
    _leaveButton->setTag(LeaveMeetingConfirmationDialogViewController::kLeaveButtonTag);

    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_band, _whosTalkingLabel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_titleLabel, _recordingDot, _callControlContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _band->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_microphoneButton, _leaveButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _callControlContainer->addSubview(view);
    }
    _bandTop = _band->topAnchor().constraint(root->topAnchor());
    kit::LayoutConstraint::activate({
        _bandTop,
        _band->leadingAnchor().constraint(root->leadingAnchor()),
        _band->trailingAnchor().constraint(root->trailingAnchor()),
        _band->heightAnchor().constraint(kBandHeight),
        _titleLabel->leadingAnchor().constraint(_band->leadingAnchor(), Metrics::margin),
        _titleLabel->centerYAnchor().constraint(_band->centerYAnchor()),
        _recordingDot->leadingAnchor().constraint(_titleLabel->trailingAnchor(), 8),
        _recordingDot->centerYAnchor().constraint(_band->centerYAnchor()),
        _recordingDot->widthAnchor().constraint(Metrics::dotSize),
        _recordingDot->heightAnchor().constraint(Metrics::dotSize),
        _callControlContainer->centerXAnchor().constraint(_band->centerXAnchor()),
        _callControlContainer->centerYAnchor().constraint(_band->centerYAnchor()),
        _microphoneButton->leadingAnchor().constraint(_callControlContainer->leadingAnchor()),
        _microphoneButton->topAnchor().constraint(_callControlContainer->topAnchor()),
        _microphoneButton->bottomAnchor().constraint(_callControlContainer->bottomAnchor()),
        _microphoneButton->widthAnchor().constraint(Metrics::microphoneWidth),
        _microphoneButton->heightAnchor().constraint(Metrics::buttonHeight),
        _leaveButton->leadingAnchor().constraint(_microphoneButton->trailingAnchor(), 12),
        _leaveButton->trailingAnchor().constraint(_callControlContainer->trailingAnchor()),
        _leaveButton->centerYAnchor().constraint(_microphoneButton->centerYAnchor()),
        _leaveButton->widthAnchor().constraint(Metrics::leaveWidth),
        _leaveButton->heightAnchor().constraint(Metrics::buttonHeight),
        _whosTalkingLabel->topAnchor().constraint(_band->bottomAnchor(), 10),
        _whosTalkingLabel->leadingAnchor().constraint(root->leadingAnchor(), Metrics::margin),
        _whosTalkingLabel->widthAnchor().constraintGreaterThanOrEqual(Metrics::whosTalkingWidth),
    });

    // The leave popover hangs under the Leave button.
    _leaveConfirmation = std::make_shared<LeaveMeetingConfirmationDialogViewController>();
    _leaveConfirmation->contextualSibling = _callControlContainer;
    addChild(_leaveConfirmation);
    auto popover = _leaveConfirmation->view();
    popover->setTranslatesAutoresizingMaskIntoConstraints(false);
    popover->setHidden(true);
    root->addSubview(popover);
    auto centred = popover->centerXAnchor().constraint(_leaveButton->centerXAnchor());
    centred->setPriority(kit::LayoutPriority(750));
    kit::LayoutConstraint::activate({
        popover->topAnchor().constraint(_band->bottomAnchor(), Metrics::popoverGap),
        centred,
        popover->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor(), -Metrics::popoverGap),
    });
    setView(root);
}

void InMeetingTopViewController::prepare(kit::StoryboardSegue& segue, kit::Responder* sender)
{
    ContainerPassingViewController::prepare(segue, sender);
    prepareNotificationStack(segue, {"MeetingInfo", "CallControl", "Sidebar"});
}

void InMeetingTopViewController::embedNotificationStacks()
{
    // Where the stacks stand under the band: information on the left, call controls in the middle,
    // the side bar's on the right.
    constexpr kit::CGFloat kGap = 12;
    constexpr kit::CGFloat kInfoTop = 40;
    constexpr kit::CGFloat kSideWidth = 320;
    constexpr kit::CGFloat kCentreWidth = 360;
    auto root = view();
    auto makePlace = [&root] {
        auto into = std::make_shared<kit::View>();
        into->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(into);
        return into;
    };
    auto info = makePlace();
    auto centre = makePlace();
    auto side = makePlace();
    kit::LayoutConstraint::activate({
        info->topAnchor().constraint(_band->bottomAnchor(), kInfoTop),
        info->leadingAnchor().constraint(root->leadingAnchor(), kGap),
        info->widthAnchor().constraint(kSideWidth),
        centre->topAnchor().constraint(_band->bottomAnchor(), kGap),
        centre->centerXAnchor().constraint(root->centerXAnchor()),
        centre->widthAnchor().constraint(kCentreWidth),
        side->topAnchor().constraint(_band->bottomAnchor(), kGap),
        side->trailingAnchor().constraint(root->trailingAnchor(), -kGap),
        side->widthAnchor().constraint(kSideWidth),
    });
    for (const auto& [identifier, into] :
         {std::pair{"MeetingInfo", info}, std::pair{"CallControl", centre}, std::pair{"Sidebar", side}})
        if (auto stack = embedNotificationStack(*this, *container(), identifier, into))
            _notificationStacks.push_back(stack);
}

void InMeetingTopViewController::containerSetAndViewDidLoad()
{
    if (container() && canEmbedNotificationStack(*container()))
        embedNotificationStacks();
    _leaveConfirmation->setContainer(container());
    _model = std::make_shared<InMeetingTopViewModel>(container());
    _titleLabel->setStringValue(_model->meetingTitle());

    if (const auto& layer = _recordingDot->layer()) {
        layer->setBackgroundColor(Colors::highlightPink());
        layer->setCornerRadius(Metrics::dotSize / 2);
    }
    bindVisibility(_updater, _recordingDot,
                   talvo::derive(_model->recordingDotHidden(), [](bool hidden) { return !hidden; }));
    _updater.keepUpToDate({_model->whosTalking()}, [this] {
        const auto& text = _model->whosTalking()->value();
        _whosTalkingLabel->setStringValue(text.value_or(std::string()));
        _whosTalkingLabel->setHidden(!text);
    });
    // The band slides up out of sight while the call controls are hidden.
    _updater.keepUpToDate({_model->primaryControlsShown()}, [this] {
        _bandTop->setConstant(_model->primaryControlsShown()->value() ? 0 : -kBandHeight);
    });

    _microphoneButton->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    _microphoneButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    _microphoneButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::fromBytes(60, 60, 70)));
    _updater.keepUpToDate({_model->audioMuted()}, [this] { updateMicrophoneButton(); });
    std::weak_ptr<InMeetingTopViewModel> weakModel = _model;
    _microphoneButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->toggleAudioMuted();
    });

    _leaveButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    _leaveButton->text->connect(
        foundation::localized("Leave", "The call controls' button that leaves the meeting"));
    _leaveButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    _leaveButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightPink()));
    _leaveButton->setAccessibilityIdentifier("Leave");
    _leaveButton->updateTextFontAndAlignment();
    _leaveButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->endMeeting();
    });
}

void InMeetingTopViewController::updateMicrophoneButton()
{
    bool muted = _model->audioMuted()->value();
    _microphoneButton->text->connect(
        muted ? foundation::localized("Unmute", "The microphone button while muted")
              : foundation::localized("Mute", "The microphone button while unmuted"));
    _microphoneButton->setAccessibilityIdentifier(muted ? "Unmute" : "Mute");
    _microphoneButton->updateTextFontAndAlignment();
}

} // namespace app
