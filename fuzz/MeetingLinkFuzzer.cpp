// A pasted meeting link: the join form's and the pasteboard's parser.

#include "fuzz/FuzzInput.h"

#include "app/session/MeetingLinkParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    auto link = app::MeetingLinkParser().parseMeetingLink(fuzz::textOf(data, size));
    // What it gives is digits only, whatever it was given.
    if (link && (!app::MeetingLinkParser::isNumeric(link->meetingId) ||
                 (!link->passcode.empty() && !app::MeetingLinkParser::isNumeric(link->passcode))))
        __builtin_trap();
    return 0;
}
