#pragma once

#include "platform/kit/text/AttributedString.h"

#include <cstddef>
#include <string_view>

namespace app {

// The release notes of an update feed, from HTML to the text the update window's text view draws.
//
// Only a small subset of HTML means anything: paragraphs ("p", "div"), line breaks ("br"), emphasis
// ("em", "i" in italics; "strong", "b" in bold), headings ("h1" to "h6", bold and larger), lists ("ul"
// with bullets, "ol" numbered, "li"; nested lists indent) and links ("a"), whose text is drawn as a link
// but carries no address, so a click on it follows nothing. Everything else is text: unknown tags are
// dropped and their content kept; the content of "script", "style", "head", "title", "template",
// "iframe", "object", "noscript", "svg", "math", "textarea" and "select" is dropped whole; images,
// embeds and every attribute are ignored, and comments and declarations are skipped. The renderer
// only reads the text: it runs nothing and loads nothing.
//
// Character references (named for the common five, "nbsp", the dashes and "hellip", decimal and
// hexadecimal) are decoded; a
// reference to no valid character becomes U+FFFD, an unknown one stays as written. Whitespace runs
// collapse to one space as in a browser; malformed UTF-8 reads as U+FFFD and control characters are
// dropped. Tags left open close at the end; a closing tag with no open match is ignored. Input beyond
// `kMaxReleaseNotesBytes` is cut (at a character) and the text ends in "…". Work is linear in the
// input's length.
//
// Main thread, as the fonts it names.
inline constexpr std::size_t kMaxReleaseNotesBytes = 256 * 1024;

kit::AttributedString attributedReleaseNotes(std::string_view html);

} // namespace app
