#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/foundation/TextRange.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/TextAttributes.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A text whose links are written between double braces ("Read {{this}} and {{that}}"), parsed: the
// shown text without the braces and the link texts in the order of their markers. A marker is "{{",
// a run without braces, "}}"; braces that form no marker stay as written ("{{a}" stays, "{{{a}}}"
// shows "{a}" with the link "a").
class HypertextLabelConfig {
public:
    HypertextLabelConfig() = default;
    explicit HypertextLabelConfig(std::string markedUp);

    std::string string;
    std::vector<std::string> hypertexts;

    friend bool operator==(const HypertextLabelConfig&, const HypertextLabelConfig&) = default;
};

// The link text with `attributes` and a single underline (which replaces any underline given); with no
// attributes at all, the plain text without underline.
kit::AttributedString attributedHypertext(const std::string& hypertext,
                                          const std::optional<kit::TextAttributes>& attributes);

class HypertextLabelEvents {
public:
    // The index of the clicked link among the links placed in the text.
    basecore::EventWithMetadata<int> hypertextSelected;
};

// A label whose text carries links: each link of `config` is placed on the first occurrence of its
// text (letter case ignored) and drawn with the link attributes and an underline, shows the pointing
// hand, and reports a click as its index. A click counts only where a link's characters are drawn,
// line by line, so a wrapped link is hit on both of its lines but not on the plain words its lines
// enclose. A link text that cannot be found is logged and left out (later links then report one index
// lower). A click never starts a text selection.
//
// Owners set `generalAttributes` and `hypertextAttributes` (read only when the text is rebuilt), then
// connect `config`; each connection and each change of the followed value rebuilds the text.
//
// Made with `create` (the subscription holds the label weakly). Main thread only.
class HypertextLabel : public kit::TextField {
    struct Token {};

public:
    static std::shared_ptr<HypertextLabel> create(const kit::Coder& coder);
    static std::shared_ptr<HypertextLabel> create(const kit::Rect& frame = kit::Rect::zero());
    HypertextLabel(Token, const kit::Rect& frame);

    const HypertextLabelEvents& events() const { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<HypertextLabelConfig>> config =
        std::make_shared<talvo::ConnectableProperty<HypertextLabelConfig>>(
            HypertextLabelConfig(std::string()));
    // Over the whole text; its members win over the label's font and paragraph style.
    std::optional<kit::TextAttributes> generalAttributes;
    // Over the links; its members win over the general ones.
    std::optional<kit::TextAttributes> hypertextAttributes;

    struct PlacedHypertext {
        std::string hypertext;
        foundation::TextRange range; // UTF-16 units of the shown text
    };
    const std::vector<PlacedHypertext>& placedHypertexts() const { return _hypertexts; }
    // Where a placed link is drawn, one rectangle per line, in the label's bounds.
    std::vector<kit::Rect> rectsForHypertext(std::size_t index) const;

    // Clicks never give the label the focus (which would start editing or selecting).
    bool acceptsFirstResponder() const override { return false; }
    void mouseDown(const kit::Event& event) override;
    void resetCursorRects() override;
    // Each placed link is an element of its own (a link named by its text); a press reports it as
    // a click on it does.
    std::vector<kit::AccessibilityElement> accessibilityParts() const override;
    bool accessibilityPressPart(int part) override;

private:
    void updateText();

    HypertextLabelEvents _events;
    std::vector<PlacedHypertext> _hypertexts;
    std::vector<kit::Rect> _cursorRects;
    talvo::Lifetime _lifetime;
};

} // namespace app
