#pragma once

#include "platform/kit/View.h"

namespace kit {

// The visible part of a scroll view's document. Scrolling moves the clip view's bounds origin over
// the document view, which keeps its frame; the bounds-did-change notification tells observers (lists
// refreshing their hover) that the visible part moved. Flipped exactly when the document view is.
class ClipView : public View {
public:
    explicit ClipView(const Rect& frame = Rect::zero());

    const std::shared_ptr<View>& documentView() const { return _documentView; }
    void setDocumentView(std::shared_ptr<View> view);

    bool isFlipped() const override { return _documentView && _documentView->isFlipped(); }

    // Scrolls so that the bounds origin is `point`, kept within the document (and the insets).
    void scroll(Point point);
    // The nearest bounds to `proposed` that stays within the document.
    Rect constrainBoundsRect(const Rect& proposed) const;
    // Scrolls as little as needed to show `rect` (in the document view's coordinates). False when it
    // was visible already.
    bool scrollRectToVisible(const Rect& rect);
    // The document's frame, and the part of it that shows, in the clip view's coordinates.
    Rect documentRect() const;
    Rect documentVisibleRect() const;

    EdgeInsets contentInsets() const { return _contentInsets; }
    void setContentInsets(const EdgeInsets& insets);

protected:
    void willRemoveSubview(View& subview) override;

private:
    std::shared_ptr<View> _documentView;
    EdgeInsets _contentInsets;
};

} // namespace kit
