/*
 * Animates row views after the table's rows have changed. The rows that stay slide from their old
 * frames to the ones rectOfRow gives, and a single row can slide or fade in or out. A row on its
 * way out waits in _leaving until finishLeaving takes it from there and recycles it.
 */
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/tables/TableView.h"

namespace kit {

void TableView::animateRowsToPlace(bool animate)
{
    // Read before the group opens and set again inside it, so the slides keep the caller's
    // duration whatever the group's own context starts with.
    double duration = AnimationContext::current().duration();
    if (!animate || duration <= 0) {
        for (auto& [row, realized] : _rows)
            placeRow(row, realized);
        return;
    }
    AnimationContext::runAnimationGroup([&](AnimationContext& context) {
        context.setDuration(duration);
        for (auto& [row, realized] : _rows) {
            Rect rect = rectOfRow(row);
            if (realized.view->frame() == rect) {
                placeRow(row, realized);
                continue;
            }
            // The cells take their new sizes at once; the row view slides to its place.
            Rect current = realized.view->frame();
            placeRow(row, realized);
            // placeRow has already moved the view, so the old frame goes back first to give the
            // animator its starting point.
            realized.view->setFrame(current);
            realized.view->animator().setFrame(rect);
        }
    });
}

void TableView::animateRowView(TableRowView& rowView, unsigned animation, bool leaving,
                               std::function<void()> completion)
{
    double duration = AnimationContext::current().duration();
    Rect place = rowView.frame();
    Rect away = place;
    // The slide is one value in these four bits, not a set of flags: left (0x30) has the bits of
    // both up and down, so it must be compared whole. In flipped coordinates, a row 20 high at y
    // 100 that slides up enters from 120 and leaves towards 80.
    switch (animation & 0xF0) {
    case tableViewAnimationSlideUp:
        away.origin.y += leaving ? -place.height() : place.height();
        break;
    case tableViewAnimationSlideDown:
        away.origin.y += leaving ? place.height() : -place.height();
        break;
    case tableViewAnimationSlideLeft:
        away.origin.x += leaving ? -place.width() : place.width();
        break;
    case tableViewAnimationSlideRight:
        away.origin.x += leaving ? place.width() : -place.width();
        break;
    default:
        break;
    }
    bool fades = (animation & tableViewAnimationEffectFade) != 0;
    if (!leaving) {
        if (fades)
            rowView.setAlphaValue(0);
        rowView.setFrame(away);
    }
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(duration);
            if (fades)
                rowView.animator().setAlphaValue(leaving ? 0 : 1);
            rowView.animator().setFrame(leaving ? away : place);
        },
        std::move(completion));
}

void TableView::finishLeaving(TableRowView* rowView)
{
    auto found = std::find_if(_leaving.begin(), _leaving.end(),
                              [&](const auto& entry) { return entry.second.view.get() == rowView; });
    if (found == _leaving.end())
        return;
    // Moved out before the erase, so the row view and its cells outlive their entry. A repeated
    // call for the same view finds nothing and returns.
    auto [row, realized] = std::move(*found);
    _leaving.erase(found);
    realized.view->setAlphaValue(1);
    recycle(row, realized);
}

} // namespace kit
