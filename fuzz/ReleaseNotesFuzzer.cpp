// The release notes of an update feed (an item's HTML description), turned into the text the update
// window draws. Whatever the HTML, the text is well-formed UTF-8 with its UTF-16 length right, and it
// grows at most linearly with the input (list marks and line breaks are the only text added).

#include "fuzz/FuzzInput.h"

#include "app/maintenance/ReleaseNotesText.h"
#include "platform/foundation/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    const auto text = app::attributedReleaseNotes(fuzz::textOf(data, size));
    const auto& characters = text.string();
    if (!foundation::Text::isValidUtf8(characters))
        __builtin_trap();
    if (text.length() != foundation::Text::utf16Length(characters))
        __builtin_trap();
    if (characters.size() > 16 * size + 64)
        __builtin_trap();
    return 0;
}
