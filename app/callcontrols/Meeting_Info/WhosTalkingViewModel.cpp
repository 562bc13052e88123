/*
 * Works out whether someone else is talking, who it is and what the badge says about them. The
 * properties form a chain: the dominant speaker and their talk detection give the participant to
 * show, and that participant gives the name, the text and the video state. Visibility also depends
 * on the join mode, the content layout and the own participant's mixer connection. The chain must
 * be built in this order, since later properties take earlier ones as inputs. An empty participant
 * passes down the chain as an empty optional, so the later steps handle that case themselves.
 */
#include "app/callcontrols/Meeting_Info/WhosTalkingViewModel.h"

#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DominantSpeakerManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

using clientcore::Participant;

WhosTalkingViewModel::WhosTalkingViewModel(const std::shared_ptr<basecore::Container>& container)
    : _dominantSpeakerManager(container->resolveRequired<clientcore::DominantSpeakerManagerProtocol>())
    , _rosterManager(container->resolveRequired<clientcore::RosterManagerProtocol>())
    , _joinModeManager(container->resolveRequired<clientcore::JoinModeManagerProtocol>())
    , _inMeetingLayoutManager(container->resolveRequired<InMeetingLayoutUIManagerProtocol>())
{
    const auto self = _rosterManager->selfParticipant();
    const auto speaker = _dominantSpeakerManager->dominantSpeaker();
    // Follows the flag of whichever participant is currently the own one, and is empty while there
    // is none.
    _isSelfParticipantConnectedToSlaveMixer = talvo::MultilevelOptionalProperty<bool>::create(
        self, [](const std::shared_ptr<Participant>& participant) {
            return participant->isConnectedToSlaveMixer();
        });
    _speakerTalks = talvo::MultilevelOptionalProperty<bool>::create(
        speaker, [](const std::shared_ptr<Participant>& participant) { return participant->talkDetected(); });
    // The own participant is read at each recalculation; only the speaker and their talking drive it.
    _talkingParticipantToShow = talvo::DerivedProperty<std::shared_ptr<Participant>>::create(
        talvo::Dependencies{speaker, _speakerTalks},
        [speaker, talks = _speakerTalks, self]() -> std::shared_ptr<Participant> {
            const auto& talker = speaker->value();
            if (!talker || !talks->value().value_or(false) || talker == self->value())
                return nullptr;
            return talker;
        });
    // Every condition has to hold: a talker, a join mode other than screen share only, no layout
    // in which content takes the stage, and no slave mixer connection for the own participant. A
    // layout or mixer state that is not known yet does not hide the badge.
    _talkingVisible = talvo::derive(
        _talkingParticipantToShow, _joinModeManager->joinMode(),
        _inMeetingLayoutManager->currentContentLayout(), _isSelfParticipantConnectedToSlaveMixer,
        [](const std::shared_ptr<Participant>& talker, const clientcore::JoinMode& joinMode,
           const std::optional<InMeetingContentLayout>& layout, const std::optional<bool>& secondaryMixer) {
            const bool contentFillsStage = layout && (*layout == InMeetingContentLayout::contentAndPeople ||
                                                      *layout == InMeetingContentLayout::contentOnly);
            return talker != nullptr && joinMode.value() != clientcore::JoinMode::Case::screenShareOnly &&
                   !contentFillsStage && !secondaryMixer.value_or(false);
        });
    // There are two levels of optional: the outer one is empty when nobody is to be shown, the
    // inner one when the talker has no name. The text below treats the two differently.
    _talkingName = talvo::MultilevelOptionalProperty<std::optional<std::string>>::create(
        _talkingParticipantToShow, [](const std::shared_ptr<Participant>& talker) {
            return std::static_pointer_cast<const talvo::Property<std::optional<std::string>>>(
                talker->name());
        });
    // A talker called "Ana" gives "Ana is talking" and one without a name "Someone is talking".
    // With no talker the name part stays empty; the badge is hidden then, and its controller does
    // not copy the text.
    _talkingText = talvo::derive(_talkingName, [](const std::optional<std::optional<std::string>>& name) {
        std::string shown;
        if (name)
            shown = name->value_or(
                foundation::localized("Someone", "Who is talking when the talker has no name"));
        // The whole sentence is localized with a placeholder, so a translation can put the name
        // where its grammar needs it.
        return foundation::Text::format(foundation::localized("%@ is talking", "Badge naming who is talking"),
                                        shown);
    });
    // Empty without a talker, which is different from false: the badge's controller collapses the
    // icon on false and leaves it alone on empty.
    _isVideoOn = talvo::MultilevelOptionalProperty<bool>::create(
        _talkingParticipantToShow,
        [](const std::shared_ptr<Participant>& talker) { return talker->videoRecv(); });
    static const bool reflected = foundation::reflectClass(
        "WhosTalkingViewModel",
        foundation::StoredProperties<WhosTalkingViewModel>()
            .add("isSelfParticipantConnectedToSlaveMixer",
                 &WhosTalkingViewModel::_isSelfParticipantConnectedToSlaveMixer)
            .add("speakerTalks", &WhosTalkingViewModel::_speakerTalks)
            .add("talkingParticipantToShow", &WhosTalkingViewModel::_talkingParticipantToShow)
            .add("talkingVisible", &WhosTalkingViewModel::_talkingVisible)
            .add("talkingName", &WhosTalkingViewModel::_talkingName)
            .add("isVideoOn", &WhosTalkingViewModel::_isVideoOn)
            .add("talkingText", &WhosTalkingViewModel::_talkingText));
    (void)reflected;
}

WhosTalkingViewModel::~WhosTalkingViewModel() = default;

} // namespace app
