#pragma once

namespace app {

// The arrangement of participants' video on the stage; each is one of the service's mixed layouts.
enum class InMeetingVideoLayout { continuousPresence, currentSpeaker, constantPresence, filmstrip };

// How received content shares the stage with people; the raw values are the stored strings.
enum class InMeetingContentLayout { peopleOnly, fiftyFifty, contentAndPeople, contentOnly };

} // namespace app
