/*
 * Maps the stage's inputs to the set of areas to show, with no state of its own, so equal inputs
 * give equal results.
 */
#include "app/inmeeting/InMeeting_Stage/StageAreas.h"

namespace app {

StageAreas stageAreasFor(const StageInputs& in)
{
    using Content = InMeetingContentLayout;
    const auto& content = in.contentLayout;
    // Comparing an absent layout with a value gives false, so without content the content,
    // filmstrip and fifty-fifty areas all stay off.
    const bool contentAndPeople = content == Content::contentAndPeople;
    const bool slaveMixer = in.connectedToSlaveMixer.value_or(false);
    StageAreas areas;
    areas.showLargeVideo =
        (!content || content == Content::peopleOnly) && !in.noVideo && !in.sharingButNotWhiteboarding;
    areas.showLargeContent = content == Content::contentOnly || contentAndPeople;
    // A slave mixer forces the short filmstrip: with contentAndPeople and the filmstrip layout, it
    // turns the short one on and the long one off.
    areas.showShortFilmstripVideo =
        contentAndPeople &&
        (slaveMixer || (in.videoLayout != InMeetingVideoLayout::filmstrip && !in.noVideo));
    areas.showLongFilmstripVideo =
        contentAndPeople && in.videoLayout == InMeetingVideoLayout::filmstrip && !in.noVideo && !slaveMixer;
    areas.showFilmstripNoVideo = contentAndPeople && in.noVideo;
    areas.showFilmstrip =
        areas.showLongFilmstripVideo || areas.showShortFilmstripVideo || areas.showFilmstripNoVideo;
    areas.videoAndFilmstripOverlap = !content;
    areas.showFiftyFiftyContentAndVideo = content == Content::fiftyFifty;
    return areas;
}

} // namespace app
