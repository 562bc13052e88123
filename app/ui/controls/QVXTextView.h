#pragma once

#include "platform/kit/Coder.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/text/AttributedString.h"

#include <optional>
#include <string_view>

namespace app {

enum class TextViewFeedbackLocation { tnpsfeedback, logfeedback };

// The raw values "tnpsfeedback" and "logfeedback"; any other gives none.
std::optional<TextViewFeedbackLocation> textViewFeedbackLocationFromRawValue(std::string_view raw);
std::string_view rawValue(TextViewFeedbackLocation location);

// The multi-line comment box of the feedback forms: a 1-point `koala` border with rounded corners on
// a clear background, "ProximaNova-Regular" 13 in `fiftyShadesDarker`, and a placeholder of the form
// drawn while the box is empty; the text stands 4 points in from the left edge. The text is not
// limited and nothing is published: owners read (and clear) it directly. The look does not change with
// focus. Main thread only.
class QVXTextView : public kit::TextView {
public:
    explicit QVXTextView(const kit::Rect& frame = kit::Rect::zero());
    explicit QVXTextView(const kit::Coder& coder);

    // Builds the form's placeholder and remembers the form.
    void configurePlaceholderFor(TextViewFeedbackLocation location);
    // Drops the placeholder while there is text and rebuilds it for the remembered form once the box is
    // empty again (the survey's form until one is configured).
    void controlTextDidChange();

    std::optional<kit::AttributedString> placeHolderAttributedString;

    void draw(const kit::Rect& dirtyRect) override;
    bool becomeFirstResponder() override;

    // The text container starts 1 point left of the view's edge and 2 below its top, whatever inset is
    // set; its lines keep the platform's padding of 5 points, so the text itself starts 4 points in.
    kit::Point textContainerOrigin() const override;

    // Where the placeholder's top-left corner is drawn.
    static constexpr kit::Point kPlaceholderOrigin{4.5, 1};
    static constexpr kit::Point kTextContainerOrigin{-1, 2};
    static constexpr kit::CGFloat kLineFragmentPadding = 5;

private:
    void commonInit();

    TextViewFeedbackLocation _feedbackLocation = TextViewFeedbackLocation::tnpsfeedback;
};

} // namespace app
