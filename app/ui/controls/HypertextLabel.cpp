/*
 * Turns a string with double-brace markers into label text whose marked parts behave as links. The
 * config's constructor collects the link texts and strips the markers; updateText, run when the
 * config changes, finds each link text in the stripped string and records its range in
 * `_hypertexts`. Clicks, cursor rectangles and accessibility all work from those ranges, and the
 * index they report is a position in that vector, not in the config's list.
 */
#include "app/ui/controls/HypertextLabel.h"

#include "app/ui/controls/CoderSupport.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/text/ParagraphStyle.h"

#include <string_view>

namespace app {

namespace {

// The texts between "{{" and "}}" with no brace between them, leftmost first and not overlapping.
// A scan, not a regular expression: the sign-in screen's labels are made before its first frame, and
// the expression engine's start-up (its character classes built from the Unicode data) is not cheap.
std::vector<std::string> markedTexts(std::string_view text)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = text.find("{{", at)) != std::string_view::npos) {
        const std::size_t begin = at + 2;
        const std::size_t end = text.find_first_of("{}", begin);
        // When a single "}" ends the string, compare sees just that one character, so it does not
        // match and nothing is read past the end.
        if (end != std::string_view::npos && text.compare(end, 2, "}}") == 0) {
            found.emplace_back(text.substr(begin, end - begin));
            at = end + 2;
        } else {
            // Advancing by one instead of two lets an overlapping opener match. In "{{{a}}}" the
            // pair at 0 is followed by another brace, so the scan retries at 1, where the text
            // from 3 to 4 is "a".
            ++at;
        }
    }
    return found;
}

} // namespace

// The link texts are taken in the initialiser list, before the body moves `markedUp` away.
HypertextLabelConfig::HypertextLabelConfig(std::string markedUp)
    : hypertexts(markedTexts(markedUp))
{
    string = std::move(markedUp);
    for (const auto& hypertext : hypertexts) {
        const std::string marker = "{{" + hypertext + "}}";
        // Each pass unwraps the first marker still left with that text, so repeated links work
        // out: "{{a}} {{a}}" becomes "a {{a}}" and then "a a".
        if (const auto at = string.find(marker); at != std::string::npos)
            string.replace(at, marker.size(), hypertext);
    }
}

kit::AttributedString attributedHypertext(const std::string& hypertext,
                                          const std::optional<kit::TextAttributes>& attributes)
{
    if (!attributes)
        return kit::AttributedString(hypertext);
    kit::TextAttributes underlined = *attributes;
    underlined.underlineStyle = kit::UnderlineStyle::single;
    return kit::AttributedString(hypertext, underlined);
}

std::shared_ptr<HypertextLabel> HypertextLabel::create(const kit::Coder& coder)
{
    auto label = create(coder.frame);
    applyCoder(*label, coder);
    return label;
}

std::shared_ptr<HypertextLabel> HypertextLabel::create(const kit::Rect& frame)
{
    auto label = std::make_shared<HypertextLabel>(Token{}, frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setSelectable(true);
    label->setEditable(false);
    // The label owns `config`, which holds this callback; a strong pointer here would close a
    // cycle and the label would never be destroyed.
    std::weak_ptr<HypertextLabel> weak = label;
    label->config->onChange(label->_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->updateText();
    });
    return label;
}

HypertextLabel::HypertextLabel(Token, const kit::Rect& frame)
    : TextField(frame)
{
}

void HypertextLabel::updateText()
{
    const HypertextLabelConfig& current = config->value();
    _hypertexts.clear();

    kit::ParagraphStyle paragraph;
    paragraph.alignment = alignment();
    paragraph.lineBreakMode = lineBreakMode();
    kit::TextAttributes body;
    body.font = font();
    body.paragraphStyle = paragraph;
    if (generalAttributes)
        body.merge(*generalAttributes);
    kit::TextAttributes link = body;
    if (hypertextAttributes)
        link.merge(*hypertextAttributes);

    kit::MutableAttributedString text(current.string, body);
    for (const auto& hypertext : current.hypertexts) {
        // Each search starts at the beginning of the string, not after the previous link. With
        // "Here or {{here}}" the shown text is "Here or here" and the link lands on the first
        // word.
        const auto found =
            foundation::Text::rangeOf(current.string, hypertext, foundation::CompareOptions::caseInsensitive);
        if (!found) {
            LOG_WARNING("Unable to match given substring: {} in string {}", hypertext, current.string);
            continue;
        }
        _hypertexts.push_back({hypertext, *found});
        // The range was found in `current.string` but is applied to `text`, so the two must stay
        // aligned: a replacement has to be as long as what it replaces. The link's own spelling is
        // inserted, so its letter case replaces that of the match.
        text.replaceCharacters(*found, attributedHypertext(hypertext, link));
    }
    setAttributedStringValue(text);
    // The links may have moved, so the pointing-hand areas must be set up again; without a window
    // there are none to invalidate.
    if (kit::Window* window = this->window())
        window->invalidateCursorRectsForView(this);
}

std::vector<kit::Rect> HypertextLabel::rectsForHypertext(std::size_t index) const
{
    if (index >= _hypertexts.size())
        return {};
    return rects(_hypertexts[index].range);
}

std::vector<kit::AccessibilityElement> HypertextLabel::accessibilityParts() const
{
    std::vector<kit::AccessibilityElement> parts;
    for (std::size_t index = 0; index < _hypertexts.size(); ++index) {
        std::vector<kit::Rect> lines = rectsForHypertext(index);
        // A link with no drawn rectangle gets no element, which also keeps front() below valid.
        if (lines.empty())
            continue;
        kit::AccessibilityElement link;
        // The index in `_hypertexts`, not the position in `parts`: after a skipped link the two
        // differ, and accessibilityPressPart looks the link up by this number.
        link.part = static_cast<int>(index);
        link.role = kit::AccessibilityRole::link;
        link.name = _hypertexts[index].hypertext;
        link.states = kit::accessibilityEnabled;
        link.hasPress = true;
        link.frame = lines.front();
        // An element has a single frame, so a wrapped link gets the box around its lines. Lines at
        // (80, 0) sized 20 by 10 and at (0, 10) sized 30 by 10 give (0, 0) sized 100 by 20, which
        // also covers plain words that a click would not count.
        for (const kit::Rect& line : lines)
            link.frame = link.frame.unionWith(line);
        parts.push_back(std::move(link));
    }
    return parts;
}

bool HypertextLabel::accessibilityPressPart(int part)
{
    if (part < 0 || static_cast<std::size_t>(part) >= _hypertexts.size())
        return false;
    // A handler may drop the last outside reference to the label; this one keeps it, and the event
    // being triggered, alive until the return.
    auto keepAlive = shared_from_this();
    _events.hypertextSelected.trigger(part);
    return true;
}

void HypertextLabel::mouseDown(const kit::Event& event)
{
    auto keepAlive = shared_from_this();
    // The event carries window coordinates, while the link rectangles are in the label's bounds.
    // The base's mouseDown is not called, so the click starts no text handling there.
    const kit::Point point = convertPointFrom(event.locationInWindow(), nullptr);
    for (std::size_t index = 0; index < _hypertexts.size(); ++index) {
        for (const kit::Rect& rect : rectsForHypertext(index)) {
            if (rect.contains(point)) {
                _events.hypertextSelected.trigger(static_cast<int>(index));
                break;
            }
        }
    }
}

void HypertextLabel::resetCursorRects()
{
    // Removal uses the rectangles remembered from the last pass, because ones computed now follow
    // the new text and may not match those that were added.
    for (const kit::Rect& rect : _cursorRects)
        removeCursorRect(rect, kit::Cursor::pointingHand());
    _cursorRects.clear();
    for (std::size_t index = 0; index < _hypertexts.size(); ++index) {
        for (const kit::Rect& rect : rectsForHypertext(index)) {
            addCursorRect(rect, kit::Cursor::pointingHand());
            _cursorRects.push_back(rect);
        }
    }
}

} // namespace app
