/*
 * Turns meeting state into the properties that the layout buttons and content slider show. The
 * constructor resolves the managers and derives its outputs from their properties, so a change in
 * the roster, join mode, sharing or current layout flows through without a refresh call. User
 * choices go the other way: the update methods pass them to the layout manager, and the buttons
 * and knob move when its current layout changes. Hover and press flags are the state held here;
 * hover is also lent to the call controls from construction to destruction.
 */
#include "app/video/Layout_Control/LayoutControlViewModel.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

namespace {

std::string unavailable()
{
    return foundation::localized("Layout controls are currently not available",
                                 "Tooltip for video layout controls while in a large meeting");
}

std::shared_ptr<const talvo::Property<std::string>>
buttonToolTip(const std::shared_ptr<const talvo::Property<std::optional<bool>>>& onSlaveMixer,
              std::string layoutName)
{
    // The layout name is captured by value because the derived property outlives this call. An
    // absent mixer state counts as false: nullopt and false both give "Gallery view" for that
    // button, and true gives the unavailable text.
    return talvo::derive(onSlaveMixer,
                         [layoutName = std::move(layoutName)](const std::optional<bool>& slave) {
                             return slave.value_or(false) ? unavailable() : layoutName;
                         });
}

// The constructor stores the tooltip for kMarks[i] in slot i, while sliderBarIndicatorToolTip
// indexes by the enumerator's numeric value. The order here must therefore match the enum's
// numbering, and the length must match the four slots of _indicatorToolTips.
constexpr InMeetingContentLayout kMarks[] = {
    InMeetingContentLayout::peopleOnly, InMeetingContentLayout::fiftyFifty,
    InMeetingContentLayout::contentAndPeople, InMeetingContentLayout::contentOnly};

} // namespace

bool layoutControlsCanBeVisible(const LayoutControlVisibilityInputs& in)
{
    if (in.joinFlowState == JoinFlowUIState::waitingForDelay)
        return false;
    if (!in.joinMode.allowVideoReceive())
        return false;
    // This returns either way, so while controlling, neither received content nor the participant
    // count matters.
    if (in.controlling)
        return in.showControlsWhileControlling;
    // Received content is tested ahead of the participant count, so a user who is alone but
    // receives content still gets the slider.
    if (in.contentReceived)
        return true;
    const bool videoLayoutsApply = in.participantCount > 1 && !in.noVideo && !in.noModerator;
    if (!videoLayoutsApply)
        return false;
    // Reached with at least two participants, video and a moderator. Sharing a window gives false
    // here, and sharing only the whiteboard gives true.
    return !in.sharingButNotWhiteboarding;
}

std::string contentLayoutName(InMeetingContentLayout layout)
{
    constexpr const char* comment = "Layout selected when receiving content share";
    switch (layout) {
    case InMeetingContentLayout::peopleOnly:
        return foundation::localized("People Only", comment);
    case InMeetingContentLayout::fiftyFifty:
        return foundation::localized("50 | 50", comment);
    case InMeetingContentLayout::contentAndPeople:
        return foundation::localized("Content and People", comment);
    case InMeetingContentLayout::contentOnly:
        return foundation::localized("Content Only", comment);
    }
    // Reached only by a value that matches none of the cases, which yields an empty name.
    return {};
}

LayoutControlViewModel::LayoutControlViewModel(basecore::Container& container)
    : _inMeetingLayoutUIManager(container.resolveRequired<InMeetingLayoutUIManagerProtocol>())
    , _videoAbsenceManager(container.resolveRequired<clientcore::VideoAbsenceManagerProtocol>())
    , _joinModeManager(container.resolveRequired<clientcore::JoinModeManagerProtocol>())
    , _rosterManager(container.resolveRequired<clientcore::RosterManagerProtocol>())
    , _rdcControllerUIManager(container.resolveRequired<RDCControllerUIManagerProtocol>())
    , _contentShareManager(container.resolveRequired<clientcore::ContentShareManagerProtocol>())
    , _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _primaryControlUIManager(container.resolveRequired<PrimaryControlUIManagerProtocol>())
{
    // Follows the current self participant and, through it, that participant's own mixer flag, so
    // a change at either level updates the result. The tooltips and videoButtonsEnabled below are
    // built on this property, so it has to be assigned first.
    _isSelfParticipantConnectedToSlaveMixer = talvo::MultilevelOptionalProperty<bool>::create(
        _rosterManager->selfParticipant(),
        [](const std::shared_ptr<clientcore::Participant>& self) { return self->isConnectedToSlaveMixer(); });

    const auto joinFlowState = _joinFlowUIManager->state();
    const auto controlling = _rdcControllerUIManager->controlling();
    const auto showWhileControlling = _rdcControllerUIManager->showControlsWhileControlling();
    const auto contentLayout = _inMeetingLayoutUIManager->currentContentLayout();
    const auto& absence = *_videoAbsenceManager;
    const auto& share = *_contentShareManager;
    // The sources, the lambda's parameters and the fields of LayoutControlVisibilityInputs all run
    // in the same order. Several neighbours are plain bools, so swapping two in just one of these
    // lists would still compile and give wrong answers.
    _layoutControlsCanBeVisible =
        talvo::derive(joinFlowState, _joinModeManager->joinMode(), controlling, showWhileControlling,
                      contentLayout, absence.participantCount(), absence.noVideo(), absence.noModerator(),
                      share.isSharingAnything(), share.isWhiteboarding(),
                      [](JoinFlowUIState state, const clientcore::JoinMode& mode, bool isControlling,
                         bool showControls, const std::optional<InMeetingContentLayout>& content, int count,
                         bool noVideo, bool noModerator, bool sharing, bool whiteboarding) {
                          // The app:: qualifier is needed because the member function of the same
                          // name hides the free function inside the class. Content counts as
                          // received when a content layout is present, and sharing true with
                          // whiteboarding true collapses to false.
                          return app::layoutControlsCanBeVisible({state, mode, isControlling, showControls,
                                                                  content.has_value(), count, noVideo,
                                                                  noModerator, sharing && !whiteboarding});
                      });
    _layoutControlsShouldFadeIn =
        talvo::PassThroughProperty<bool>::create(_primaryControlUIManager->controlsShown());
    // Looks at the participant count alone: 1 gives false and 2 gives true, whatever noVideo and
    // noModerator say. Those two only affect the visibility of the whole control.
    _videoLayoutControlsCanBeVisible =
        talvo::derive(absence.participantCount(), [](int count) { return count > 1; });

    constexpr const char* layoutComment = "A video layout that the user can be in";
    _continuousPresenceButtonToolTip = buttonToolTip(_isSelfParticipantConnectedToSlaveMixer,
                                                     foundation::localized("People view", layoutComment));
    _currentSpeakerButtonToolTip = buttonToolTip(_isSelfParticipantConnectedToSlaveMixer,
                                                 foundation::localized("Speaker view", layoutComment));
    _constantPresenceButtonToolTip = buttonToolTip(_isSelfParticipantConnectedToSlaveMixer,
                                                   foundation::localized("Gallery view", layoutComment));
    // Uses the same default as the tooltips, so the buttons are disabled exactly when their
    // tooltips show the unavailable text.
    _videoButtonsEnabled =
        talvo::derive(_isSelfParticipantConnectedToSlaveMixer,
                      [](const std::optional<bool>& slave) { return !slave.value_or(false); });

    const auto videoLayout = _inMeetingLayoutUIManager->currentVideoLayout();
    using Video = InMeetingVideoLayout;
    // Filmstrip has no button of its own here and lights the continuous presence button.
    _continuousPresenceButtonSelected = talvo::derive(videoLayout, [](Video layout) {
        return layout == Video::continuousPresence || layout == Video::filmstrip;
    });
    _currentSpeakerButtonSelected =
        talvo::derive(videoLayout, [](Video layout) { return layout == Video::currentSpeaker; });
    _constantPresenceButtonSelected =
        talvo::derive(videoLayout, [](Video layout) { return layout == Video::constantPresence; });

    _sliderBarVisible = talvo::derive(contentLayout, [](const std::optional<InMeetingContentLayout>& layout) {
        return layout.has_value();
    });
    // The knob needs a position even without a content layout, so an absent layout rests it at
    // contentAndPeople. The bar is hidden in that case, because _sliderBarVisible tests the same
    // value.
    _sliderKnobPosition =
        talvo::derive(contentLayout, [](const std::optional<InMeetingContentLayout>& layout) {
            return layout.value_or(InMeetingContentLayout::contentAndPeople);
        });
    // Pressed wins over hovered, since the pointer is normally over the knob during a press: both
    // true gives 0.9, hover alone 1.1, neither 1.0. The icon below picks its image in the same
    // order, so size and picture agree.
    _sliderKnobImageScale =
        talvo::derive(_isSliderKnobPressed, _isSliderKnobHovered, [](bool pressed, bool hovered) {
            return pressed ? kit::CGFloat(0.9) : hovered ? kit::CGFloat(1.1) : kit::CGFloat(1.0);
        });
    _sliderKnobIcon =
        talvo::derive(_isSliderKnobPressed, _isSliderKnobHovered, [](bool pressed, bool hovered) {
            return std::string(pressed   ? "slider_button_pressed"
                               : hovered ? "slider_button_hover"
                                         : "slider_button_normal");
        });
    _sliderKnobToolTip = talvo::derive(
        _sliderKnobPosition, [](InMeetingContentLayout position) { return contentLayoutName(position); });
    // Each lambda copies its own mark. With the knob at fiftyFifty, the fiftyFifty slot becomes
    // nullopt and the other three keep their layout names.
    for (std::size_t i = 0; i < std::size(kMarks); ++i)
        _indicatorToolTips[i] =
            talvo::derive(_sliderKnobPosition, [mark = kMarks[i]](InMeetingContentLayout position) {
                return position == mark ? std::nullopt : std::optional<std::string>(contentLayoutName(mark));
            });

    // Registers the property itself, not its current value, so later calls to
    // setLayoutControlsHovered reach the call controls without registering again.
    _primaryControlUIManager->addForceControlsShownContributor(_layoutControlsHovered);
    // A function-local static is initialised once per process, so the class is registered with the
    // first instance and later ones skip it.
    static const bool reflected = foundation::reflectClass(
        "LayoutControlViewModel",
        foundation::StoredProperties<LayoutControlViewModel>()
            .add("isSelfParticipantConnectedToSlaveMixer",
                 &LayoutControlViewModel::_isSelfParticipantConnectedToSlaveMixer)
            .add("layoutControlsCanBeVisible", &LayoutControlViewModel::_layoutControlsCanBeVisible)
            .add("layoutControlsShouldFadeIn", &LayoutControlViewModel::_layoutControlsShouldFadeIn)
            .add("layoutControlsHovered", &LayoutControlViewModel::_layoutControlsHovered)
            .add("videoLayoutControlsCanBeVisible", &LayoutControlViewModel::_videoLayoutControlsCanBeVisible)
            .add("continuousPresenceButtonToolTip", &LayoutControlViewModel::_continuousPresenceButtonToolTip)
            .add("currentSpeakerButtonToolTip", &LayoutControlViewModel::_currentSpeakerButtonToolTip)
            .add("constantPresenceButtonToolTip", &LayoutControlViewModel::_constantPresenceButtonToolTip)
            .add("videoButtonsEnabled", &LayoutControlViewModel::_videoButtonsEnabled)
            .add("continuousPresenceButtonSelected",
                 &LayoutControlViewModel::_continuousPresenceButtonSelected)
            .add("currentSpeakerButtonSelected", &LayoutControlViewModel::_currentSpeakerButtonSelected)
            .add("constantPresenceButtonSelected", &LayoutControlViewModel::_constantPresenceButtonSelected)
            .add("sliderBarVisible", &LayoutControlViewModel::_sliderBarVisible)
            .add("sliderKnobPosition", &LayoutControlViewModel::_sliderKnobPosition)
            .add("isSliderKnobHovered", &LayoutControlViewModel::_isSliderKnobHovered)
            .add("isSliderKnobPressed", &LayoutControlViewModel::_isSliderKnobPressed)
            .add("sliderKnobImageScale", &LayoutControlViewModel::_sliderKnobImageScale)
            .add("sliderKnobIcon", &LayoutControlViewModel::_sliderKnobIcon)
            .add("sliderKnobToolTip", &LayoutControlViewModel::_sliderKnobToolTip));
    (void)reflected;
}

LayoutControlViewModel::~LayoutControlViewModel()
{
    // Must pass the same property object that the constructor added, so that the registration ends
    // with this view model.
    _primaryControlUIManager->removeForceControlsShownContributor(_layoutControlsHovered);
}

LayoutControlViewModel::OptionalText
LayoutControlViewModel::sliderBarIndicatorToolTip(InMeetingContentLayout mark) const
{
    // The numeric value of the mark is used directly as the index, so it must lie between 0 and 3.
    return _indicatorToolTips[static_cast<std::size_t>(mark)];
}

void LayoutControlViewModel::update(InMeetingVideoLayout layout)
{
    // Only forwards the request. The selected flags derive from currentVideoLayout, so a button
    // lights up when the manager's value changes and not because of this call.
    _inMeetingLayoutUIManager->selectVideoLayout(layout);
}

void LayoutControlViewModel::update(InMeetingContentLayout sliderKnobPosition)
{
    _inMeetingLayoutUIManager->selectContentLayout(sliderKnobPosition);
}

void LayoutControlViewModel::setLayoutControlsHovered(bool hovered)
{
    _layoutControlsHovered->setValue(hovered);
}

} // namespace app
