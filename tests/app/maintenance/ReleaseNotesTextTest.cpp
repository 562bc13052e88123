#include "app/maintenance/ReleaseNotesText.h"

#include "platform/foundation/Text.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::attributedReleaseNotes;

std::string textOf(std::string_view html)
{
    return attributedReleaseNotes(html).string();
}

// The attributes of the first character of `needle` in the rendered text.
kit::TextAttributes attributesAt(const kit::AttributedString& text, std::string_view needle)
{
    const auto byte = text.string().find(needle);
    EXPECT_NE(byte, std::string::npos) << needle;
    const auto index = foundation::Text::utf16Offset(text.string(), byte);
    return text.attributes(index.value_or(0));
}

TEST(ReleaseNotesText, TheSubsetBecomesParagraphsListsAndBreaks)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"<p>One</p><p>Two</p>", "One\n\nTwo"},
        {"  <p>\n  Spaced \t  out\n words </p>  ", "Spaced out words"},
        {"First<br>Second<br/><br />Fourth", "First\nSecond\n\nFourth"},
        {"<br><br><p>Lead</p><br>", "Lead"},
        {"<h1>Corvana 0.2.0</h1><p>Faster joins.</p>", "Corvana 0.2.0\n\nFaster joins."},
        {"<ul><li>Alpha</li><li>Beta</li></ul>", "\u2022 Alpha\n\u2022 Beta"},
        {"<ol><li>One<li>Two<li>Three</ol>After", "1. One\n2. Two\n3. Three\n\nAfter"},
        {"<ul><li>Outer<ul><li>Inner</li></ul></li><li>Next</li></ul>",
         "\u2022 Outer\n    \u2022 Inner\n\u2022 Next"},
        {"<ul><li></li><li>Only</li></ul>", "\u2022 Only"},
        {"<P>Upper <EM>case</EM></P>", "Upper case"},
        {"a<b>b</b>c", "abc"},
        {"<div>Block</div>Text", "Block\n\nText"},
        {"Unknown <blink>tags</blink> <custom-tag x=1>keep text</custom-tag>", "Unknown tags keep text"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.html), c.text) << c.html;
}

TEST(ReleaseNotesText, EmphasisHeadingsAndLinksChangeTheLookOnly)
{
    const auto text = attributedReleaseNotes("<h2>Head</h2><p>plain <em>slanted</em> <strong>heavy</strong> "
                                             "<a href=\"https://x.example/\">link text</a></p>");
    const auto plain = attributesAt(text, "plain");
    ASSERT_TRUE(plain.font);
    EXPECT_EQ(plain.font->weight(), kit::FontWeight::regular);
    EXPECT_FALSE(plain.font->isItalic());
    EXPECT_FALSE(plain.underlineStyle);

    const auto slanted = attributesAt(text, "slanted");
    ASSERT_TRUE(slanted.font);
    EXPECT_TRUE(slanted.font->isItalic());
    const auto heavy = attributesAt(text, "heavy");
    ASSERT_TRUE(heavy.font);
    EXPECT_EQ(heavy.font->weight(), kit::FontWeight::bold);

    const auto head = attributesAt(text, "Head");
    ASSERT_TRUE(head.font);
    EXPECT_EQ(head.font->weight(), kit::FontWeight::bold);
    EXPECT_GT(head.font->pointSize(), plain.font->pointSize());

    // A link looks like one but carries no address: clicking it follows nothing.
    const auto link = attributesAt(text, "link");
    EXPECT_EQ(link.underlineStyle, kit::UnderlineStyle::single);
    EXPECT_EQ(link.foregroundColor, kit::Color::linkColor());
    EXPECT_FALSE(link.link);
    EXPECT_FALSE(attributesAt(text, " link").underlineStyle) << "the space before a link is no part of it";
    EXPECT_EQ(attributesAt(text, " text").underlineStyle, kit::UnderlineStyle::single);
    text.enumerateAttributes({0, text.length()},
                             [](const kit::TextAttributes& attributes, foundation::TextRange) {
                                 EXPECT_FALSE(attributes.link);
                                 EXPECT_FALSE(attributes.attachment);
                             });
    EXPECT_EQ(text.string(), "Head\n\nplain slanted heavy link text");
}

TEST(ReleaseNotesText, ReferencesAreDecodedAndBadOnesAreHarmless)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"Fish &amp; chips &lt;b&gt;not bold&lt;/b&gt; &quot;q&quot; &apos;a&#39;",
         "Fish & chips <b>not bold</b> \"q\" 'a'"},
        {"A&nbsp;B", "A\u00A0B"},
        {"&#233;t&#xE9; &#x1F600;", "\u00E9t\u00E9 \U0001F600"},
        // No valid character behind the number: the replacement character.
        {"x&#0;y&#xD800;z&#1114112;w&#99999999999999999999;v", "x\uFFFDy\uFFFDz\uFFFDw\uFFFDv"},
        // Control characters by reference are no text either.
        {"a&#7;b", "a\uFFFDb"},
        // Unknown or unterminated references stay as written.
        {"&bogus; & &# &#x; AT&T", "&bogus; & &# &#x; AT&T"},
        // A decoded "<" starts no tag.
        {"&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.html), c.text) << c.html;
}

TEST(ReleaseNotesText, ScriptsStylesImagesAndEmbedsLeaveNothing)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"<p>Before</p><script>document.write('<p>evil</p>')</script><p>After</p>", "Before\n\nAfter"},
        {"<SCRIPT type=text/javascript>var a = '</p>';</ScRiPt>Safe", "Safe"},
        {"<style>p { color: red }</style><p>Text</p>", "Text"},
        {"<head><title>T</title><link rel=stylesheet href=http://x.example/s.css></head>Body", "Body"},
        {"<img src=\"http://tracker.example/pixel.gif\" alt=\"pixel\">Seen", "Seen"},
        {"<iframe src=\"https://x.example/\">inside</iframe><object data=x>obj</object>Rest", "Rest"},
        {"<svg><script>alert(1)</script><text>drawn</text></svg>Out", "Out"},
        {"<a href=\"javascript:alert(1)\" onclick=\"alert(2)\">Click</a>", "Click"},
        {"<p onmouseover=\"alert(1)\" style=\"background:url(http://x.example/)\">Styled</p>", "Styled"},
        {"<!-- <script>alert(1)</script> -->Visible<!DOCTYPE html><?xml version=\"1.0\"?>", "Visible"},
        {"<meta http-equiv=refresh content=\"0;url=http://x.example/\">Stay", "Stay"},
        {"<noscript>no</noscript><template><p>t</p></template><textarea>ta</textarea>End", "End"},
    };
    for (const auto& c : cases) {
        const auto text = attributedReleaseNotes(c.html);
        EXPECT_EQ(text.string(), c.text) << c.html;
        text.enumerateAttributes({0, text.length()},
                                 [&c](const kit::TextAttributes& attributes, foundation::TextRange) {
                                     EXPECT_FALSE(attributes.link) << c.html;
                                     EXPECT_FALSE(attributes.attachment) << c.html;
                                 });
    }
}

TEST(ReleaseNotesText, MalformedMarkupEndsDefined)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const std::vector<Case> cases = {
        // Open elements close at the end.
        {"<p>Open <strong>bold <em>both", "Open bold both"},
        // A script that never closes swallows the rest, never shows it.
        {"Shown<script>alert(1)", "Shown"},
        {"Shown<style>p{}", "Shown"},
        // A tag that never closes, or a quote that never ends, takes the rest with it.
        {"Start <a href=\"never", "Start"},
        {"Start <p", "Start"},
        // An unclosed comment hides the rest.
        {"Start<!-- and on", "Start"},
        // Quoted ">" inside a tag stays in the tag.
        {"<a title=\"a > b\">Link</a>", "Link"},
        // Closing tags without an opening one are dropped.
        {"</li></ul></strong>Plain</p></h1>", "Plain"},
        // "<" that starts no tag is text.
        {"1 < 2 and 3 <= 4, <3 <> < /p>", "1 < 2 and 3 <= 4, <3 <> < /p>"},
        // Malformed UTF-8 reads as the replacement character; control characters go.
        {"bad \xC3\x28 byte\x01\x7F end", "bad \uFFFD( byte end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.html), c.text) << c.html;

    // A closing tag that does not match what is open changes nothing it should not.
    const auto text = attributedReleaseNotes("<strong>bold</em> still</strong> plain");
    ASSERT_TRUE(attributesAt(text, "still").font);
    EXPECT_EQ(attributesAt(text, "still").font->weight(), kit::FontWeight::bold);
    EXPECT_EQ(attributesAt(text, "plain").font->weight(), kit::FontWeight::regular);
}

TEST(ReleaseNotesText, HugeInputIsCutAndDeepNestingStaysFlat)
{
    std::string huge;
    while (huge.size() < app::kMaxReleaseNotesBytes + 1000)
        huge += "<p>Line \u00E9</p>";
    const auto text = attributedReleaseNotes(huge);
    EXPECT_TRUE(foundation::Text::isValidUtf8(text.string()));
    EXPECT_LT(text.string().size(), app::kMaxReleaseNotesBytes);
    EXPECT_EQ(text.string().substr(text.string().size() - 3), "\u2026");

    // A cut that would fall inside a character falls before it.
    std::string multibyte(app::kMaxReleaseNotesBytes - 1, 'a');
    multibyte += "\u00E9\u00E9";
    const auto cut = attributedReleaseNotes(multibyte).string();
    EXPECT_TRUE(foundation::Text::isValidUtf8(cut));
    EXPECT_EQ(cut.substr(cut.size() - 4), "a\u2026");

    // Nesting ten thousand deep costs no stack and indents no further than a few levels.
    std::string nested;
    for (int i = 0; i < 10000; ++i)
        nested += "<ul><li><em><strong>";
    nested += "deep";
    const auto deep = textOf(nested);
    EXPECT_EQ(deep.substr(deep.size() - 4), "deep");
    EXPECT_LT(deep.size(), 60u);

    // Ten thousand tags with attributes are read once each.
    std::string tags;
    for (int i = 0; i < 10000; ++i)
        tags += "<a x='1' y=\"2\">w</a>";
    EXPECT_EQ(textOf(tags).size(), 10000u);
}

} // namespace
