/*
 * Walks a text once from left to right, cutting it at white space into tokens, and judges each
 * token on its own, so a link cannot span a blank. A token first loses its opening brackets and
 * quotes, then its trailing punctuation; what is left goes to urlFor, which decides whether it is
 * an address and builds the URL. The helpers work on views into the caller's text and keep no
 * state.
 */
#include "platform/kit/editing/LinkDetector.h"

#include "platform/foundation/Text.h"

#include <algorithm>
#include <cctype>

namespace kit {

namespace {

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x00a0 || c == 0x2028 || c == 0x2029 ||
           c == 0x3000 || (c >= 0x2000 && c <= 0x200b);
}

bool isTrailingPunctuation(char16_t c)
{
    return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u'"' ||
           c == u'\'' || c == 0x201d || c == 0x2019;
}

// `prefix` has to be in lower case, because folding touches the text's side alone. Units beyond
// ASCII are compared as they are, which also keeps std::tolower within the values it accepts.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c < 0x80)
            c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Drops trailing punctuation and unbalanced closing brackets from a candidate.
std::u16string_view trimmed(std::u16string_view token)
{
    while (!token.empty()) {
        char16_t last = token.back();
        if (isTrailingPunctuation(last)) {
            token.remove_suffix(1);
            continue;
        }
        if (last == u')' || last == u']') {
            char16_t open = last == u')' ? u'(' : u'[';
            auto opens = std::count(token.begin(), token.end(), open);
            auto closes = std::count(token.begin(), token.end(), last);
            if (closes > opens) {
                token.remove_suffix(1);
                continue;
            }
        }
        break;
    }
    return token;
}

// Strips leading brackets and quotes, returning how many were skipped.
std::size_t leadingSkip(std::u16string_view token)
{
    std::size_t i = 0;
    while (i < token.size() &&
           (token[i] == u'(' || token[i] == u'[' || token[i] == u'<' || token[i] == u'"' ||
            token[i] == u'\'' || token[i] == 0x201c || token[i] == 0x2018))
        ++i;
    return i;
}

bool isHostCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.' || c >= 0x80;
}

// "name@host.tld": a local part and a host with a dot inside it (not first or last).
bool isMailAddress(std::u16string_view token)
{
    auto at = token.find(u'@');
    if (at == std::u16string_view::npos || at == 0 || token.find(u'@', at + 1) != std::u16string_view::npos)
        return false;
    std::u16string_view host = token.substr(at + 1);
    auto dot = host.find(u'.');
    // Finding a dot also proves that the host is not empty, which back() needs.
    if (dot == std::u16string_view::npos || dot == 0 || host.back() == u'.')
        return false;
    return std::all_of(host.begin(), host.end(), isHostCharacter);
}

std::optional<std::string> urlFor(std::u16string_view token)
{
    if (startsWithNoCase(token, u"https://") || startsWithNoCase(token, u"http://")) {
        const std::size_t scheme = token[4] == u':' ? 7 : 8;
        if (token.size() <= scheme)
            return std::nullopt;
        return foundation::Text::fromUtf16(token);
    }
    if (startsWithNoCase(token, u"www.")) {
        if (token.size() <= 4 || token.substr(4).find(u'.') == std::u16string_view::npos)
            return std::nullopt;
        return "http://" + foundation::Text::fromUtf16(token);
    }
    if (startsWithNoCase(token, u"mailto:") && token.size() > 7)
        return foundation::Text::fromUtf16(token);
    if (isMailAddress(token))
        return "mailto:" + foundation::Text::fromUtf16(token);
    return std::nullopt;
}

} // namespace

std::vector<DetectedLink> detectLinks(std::u16string_view text)
{
    std::vector<DetectedLink> links;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        std::u16string_view token = text.substr(start, i - start);
        const std::size_t skip = leadingSkip(token);
        token = trimmed(token.substr(skip));
        if (token.empty())
            continue;
        if (auto url = urlFor(token))
            links.push_back({{start + skip, token.size()}, std::move(*url)});
    }
    return links;
}

} // namespace kit
