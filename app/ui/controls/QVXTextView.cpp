/*
 * Sets up a bordered comment box and paints its placeholder by hand. One optional string holds the
 * placeholder: configurePlaceholderFor() fills it, controlTextDidChange() drops or rebuilds it as
 * the text comes and goes, and draw() paints it after the base class's drawing. Both methods end
 * in a redraw request, because assigning the string repaints nothing by itself.
 */
#include "app/ui/controls/QVXTextView.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"

namespace app {

std::optional<TextViewFeedbackLocation> textViewFeedbackLocationFromRawValue(std::string_view raw)
{
    // The match is exact and case-sensitive: "LogFeedback" gives none.
    if (raw == "tnpsfeedback")
        return TextViewFeedbackLocation::tnpsfeedback;
    if (raw == "logfeedback")
        return TextViewFeedbackLocation::logfeedback;
    return std::nullopt;
}

std::string_view rawValue(TextViewFeedbackLocation location)
{
    return location == TextViewFeedbackLocation::logfeedback ? "logfeedback" : "tnpsfeedback";
}

QVXTextView::QVXTextView(const kit::Rect& frame)
    : TextView(frame)
{
    commonInit();
}

QVXTextView::QVXTextView(const kit::Coder& coder)
    : TextView(coder.frame)
{
    applyCoder(*this, coder);
    commonInit();
}

void QVXTextView::commonInit()
{
    // Has to come first, because the calls below use layer() without a null check.
    setWantsLayer(true);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(Colors::koala());
    layer()->setCornerRadius(4);
    setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    setTextColor(Colors::fiftyShadesDarker());
    // The platform's own padding, which the text origin 1 point left of the edge counts on: the text
    // starts 4 points in, under the placeholder, and never touches the border.
    setLineFragmentPadding(kLineFragmentPadding);
}

kit::Point QVXTextView::textContainerOrigin() const
{
    return kTextContainerOrigin;
}

void QVXTextView::configurePlaceholderFor(TextViewFeedbackLocation location)
{
    const bool log = location == TextViewFeedbackLocation::logfeedback;
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    attributes.foregroundColor = log ? Colors::maxSteel() : Colors::martinGrey();
    const std::string text =
        log ? foundation::localized("Tell us what went wrong", "Report an issue form - text box placeholder")
            : foundation::localized("Tell us what happened", "End of meeting survey - text box placeholder");
    placeHolderAttributedString = kit::AttributedString(text, attributes);
    _feedbackLocation = location;
    setNeedsDisplay(true);
}

void QVXTextView::controlTextDidChange()
{
    // Typing one character and deleting it takes both branches: at length 1 the string is dropped,
    // at length 0 it is built again from the remembered form, with the redraw requested in there.
    if (length() > 0) {
        placeHolderAttributedString.reset();
        setNeedsDisplay(true);
    } else {
        configurePlaceholderFor(_feedbackLocation);
    }
}

void QVXTextView::draw(const kit::Rect& dirtyRect)
{
    TextView::draw(dirtyRect);
    // The length is tested as well as the string, since text set without a call of
    // controlTextDidChange() leaves the string in place and the two would overlap.
    if (length() == 0 && placeHolderAttributedString)
        placeHolderAttributedString->draw(kPlaceholderOrigin);
}

bool QVXTextView::becomeFirstResponder()
{
    setNeedsDisplay(true);
    return TextView::becomeFirstResponder();
}

} // namespace app
