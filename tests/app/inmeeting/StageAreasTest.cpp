/*
 * Checks which parts of the stage app::stageAreasFor shows for a given content layout, video
 * layout and set of flags. Each row of a table pairs inputs with the eight flags expected back,
 * and a single test walks the table and compares them one by one. Two small helpers build the
 * rows, so a new case needs only another row.
 */
#include "app/inmeeting/InMeeting_Stage/StageAreas.h"

#include <gtest/gtest.h>

using app::InMeetingContentLayout;
using app::InMeetingVideoLayout;
using app::StageAreas;
using app::StageInputs;

namespace {

struct AreasCase {
    const char* name;
    StageInputs inputs;
    // large video, large content, short filmstrip, long filmstrip, filmstrip no-video, band, overlap, 50/50
    StageAreas expected;
};

// The defaults describe a gallery with video, no content and nothing shared, so a row spells out
// arguments only up to the last one it changes. An unset slaveMixer is a separate input from
// false.
StageInputs inputs(std::optional<InMeetingContentLayout> content = std::nullopt,
                   InMeetingVideoLayout video = InMeetingVideoLayout::continuousPresence,
                   bool noVideo = false, bool sharing = false, std::optional<bool> slaveMixer = std::nullopt)
{
    return {content, video, noVideo, sharing, slaveMixer};
}

// The values fill StageAreas by position. All eight are bools, so two swapped arguments still
// compile and only change what a row expects.
StageAreas areas(bool video, bool content, bool shortStrip, bool longStrip, bool noVideoStrip, bool band,
                 bool overlap, bool fiftyFifty)
{
    return {video, content, shortStrip, longStrip, noVideoStrip, band, overlap, fiftyFifty};
}

// No content is not the same as people only: both show the large video, but only the former
// expects the overlap. With content and people the band stays on in every row while the strip
// inside it changes: filmstrip gives the long one, a slave mixer turns that into the short one,
// and noVideo replaces both.
const AreasCase kCases[] = {
    {"no content: video to the bottom", inputs(),
     areas(true, false, false, false, false, false, true, false)},
    {"no content, nobody sends video", inputs(std::nullopt, InMeetingVideoLayout::continuousPresence, true),
     areas(false, false, false, false, false, false, true, false)},
    {"sharing the screen hides the large video",
     inputs(std::nullopt, InMeetingVideoLayout::continuousPresence, false, true),
     areas(false, false, false, false, false, false, true, false)},
    {"people only", inputs(InMeetingContentLayout::peopleOnly),
     areas(true, false, false, false, false, false, false, false)},
    {"content and people, gallery: the single video", inputs(InMeetingContentLayout::contentAndPeople),
     areas(false, true, true, false, false, true, false, false)},
    {"content and people, filmstrip: the long strip",
     inputs(InMeetingContentLayout::contentAndPeople, InMeetingVideoLayout::filmstrip),
     areas(false, true, false, true, false, true, false, false)},
    {"content and people, filmstrip on a slave mixer: the single video",
     inputs(InMeetingContentLayout::contentAndPeople, InMeetingVideoLayout::filmstrip, false, false, true),
     areas(false, true, true, false, false, true, false, false)},
    {"content and people without video",
     inputs(InMeetingContentLayout::contentAndPeople, InMeetingVideoLayout::filmstrip, true),
     areas(false, true, false, false, true, true, false, false)},
    {"fifty-fifty", inputs(InMeetingContentLayout::fiftyFifty),
     areas(false, false, false, false, false, false, false, true)},
    {"content only", inputs(InMeetingContentLayout::contentOnly),
     areas(false, true, false, false, false, false, false, false)},
};

} // namespace

TEST(StageAreas, FollowTheContentLayout)
{
    for (const auto& testCase : kCases) {
        const auto actual = app::stageAreasFor(testCase.inputs);
        const auto& expected = testCase.expected;
        // Names the row in any failure below, since the checks share the same lines for all rows.
        SCOPED_TRACE(testCase.name);
        // EXPECT lets the remaining flags and rows run after a mismatch. A flag added to
        // StageAreas is compared only once it has a line here.
        EXPECT_EQ(actual.showLargeVideo, expected.showLargeVideo);
        EXPECT_EQ(actual.showLargeContent, expected.showLargeContent);
        EXPECT_EQ(actual.showShortFilmstripVideo, expected.showShortFilmstripVideo);
        EXPECT_EQ(actual.showLongFilmstripVideo, expected.showLongFilmstripVideo);
        EXPECT_EQ(actual.showFilmstripNoVideo, expected.showFilmstripNoVideo);
        EXPECT_EQ(actual.showFilmstrip, expected.showFilmstrip);
        EXPECT_EQ(actual.videoAndFilmstripOverlap, expected.videoAndFilmstripOverlap);
        EXPECT_EQ(actual.showFiftyFiftyContentAndVideo, expected.showFiftyFiftyContentAndVideo);
    }
}
