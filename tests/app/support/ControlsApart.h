#pragma once

#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Control.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What a user needs of every screen: each control it shows can be seen and clicked. A test lays the
// window out in the state to check and calls `checkControlsApart(window, "meeting-960x568", {popover})`.
namespace apptest {

namespace controlsapart {

// The largest control taken for a badge on another one's corner.
inline constexpr kit::CGFloat kBadgeSize = 16;

struct Shown {
    kit::View* view;
    // The part drawn, in window coordinates: its bounds cut by every clipping ancestor.
    kit::Rect visible;
    // Its whole frame in window coordinates, cut only by the clipping ancestors inside the window's
    // content (a scroll view's clip, a masking container).
    kit::Rect whole;
};

// A view the user can act on: a control other than a label.
inline bool isControl(const kit::View& view)
{
    if (!dynamic_cast<const kit::Control*>(&view))
        return false;
    if (auto* text = dynamic_cast<const kit::TextField*>(&view))
        return text->isEditable();
    return true;
}

inline std::string nameOf(const kit::View& view)
{
    std::ostringstream out;
    const std::string& id = view.accessibilityIdentifier();
    const std::string label = view.accessibilityLabel();
    out << (id.empty() ? (label.empty() ? view.description() : "\"" + label + "\"") : id);
    const kit::Rect at = view.convertRectTo(view.bounds(), nullptr);
    out << " at (" << at.minX() << ", " << at.minY() << ", " << at.width() << " x " << at.height() << ")";
    return out.str();
}

inline void collect(kit::View& view, kit::CGFloat alpha, const kit::Rect& clip, const kit::Rect& innerClip,
                    bool top, std::vector<Shown>& into)
{
    if (view.isHidden())
        return;
    alpha *= view.alphaValue();
    if (alpha < 0.05)
        return;
    const kit::Rect frame = view.convertRectTo(view.bounds(), nullptr);
    if (isControl(view) && frame.width() >= 1 && frame.height() >= 1) {
        const kit::Rect visible = frame.intersection(clip);
        if (visible.width() >= 1 && visible.height() >= 1)
            into.push_back({&view, visible, frame.intersection(innerClip)});
    }
    kit::Rect childClip = clip, childInnerClip = innerClip;
    if (view.clipsToBounds()) {
        childClip = clip.intersection(frame);
        if (!top)
            childInnerClip = innerClip.intersection(frame);
    }
    for (const auto& subview : view.subviews())
        collect(*subview, alpha, childClip, childInnerClip, false, into);
}

inline bool within(const kit::View* view, const kit::View* ancestor)
{
    return view && ancestor && (view == ancestor || view->isDescendant(*ancestor));
}

} // namespace controlsapart

// Fails the running test, naming `screen`, for every visible control of `window` that
//  - lies partly outside the window's content,
//  - overlaps another visible control (by more than a point each way) when neither contains the other
//    and neither stands in one of `above` (the popovers, menus and tooltips shown over the screen by
//    design) or is a badge on the other's corner, or
//  - stands in one of `above`, or is a badge, and is drawn under a control it overlaps, or
//  - does not take a click at the middle of its visible part (something drawn over it takes it).
inline void checkControlsApart(const std::shared_ptr<kit::Window>& window, const std::string& screen,
                               const std::vector<std::shared_ptr<kit::View>>& above = {})
{
    using controlsapart::Shown;
    using controlsapart::within;
    auto content = window->contentView();
    ASSERT_TRUE(content) << screen;
    content->layoutSubtreeIfNeeded();
    const kit::Rect bounds = content->convertRectTo(content->bounds(), nullptr);
    std::vector<Shown> shown;
    controlsapart::collect(*content, 1, bounds, kit::Rect(-1e6, -1e6, 2e6, 2e6), true, shown);
    auto overlay = [&](const kit::View* view) -> const kit::View* {
        for (const auto& candidate : above)
            if (candidate && !candidate->isHiddenOrHasHiddenAncestor() && within(view, candidate.get()))
                return candidate.get();
        return nullptr;
    };
    auto hitAt = [&](kit::Point point) {
        const auto* frameView = content->superview();
        return content->hitTest(frameView ? frameView->convertPointFrom(point, nullptr) : point);
    };
    for (const auto& control : shown) {
        const std::string name = controlsapart::nameOf(*control.view);
        EXPECT_TRUE(bounds.insetBy(-0.5, -0.5).contains(control.whole))
            << screen << ": " << name << " lies partly outside the window";
        const kit::Point middle{control.visible.midX(), control.visible.midY()};
        kit::View* hit = hitAt(middle);
        // The click may go to a control drawn on this one, or to a popover shown over it by design. A
        // label hands its click on to the control it stands in.
        kit::View* acting = hit;
        while (acting && !controlsapart::isControl(*acting) && !within(control.view, acting))
            acting = acting->superview();
        const bool labelOnIt =
            hit && dynamic_cast<const kit::TextField*>(hit) && !controlsapart::isControl(*hit) &&
            control.visible.insetBy(-0.5, -0.5).contains(hit->convertRectTo(hit->bounds(), nullptr));
        const bool onIt = within(hit, control.view) || (hit && within(control.view, hit)) ||
                          (acting && within(acting, control.view)) || labelOnIt;
        const bool onControlOnIt =
            hit && !onIt && std::any_of(shown.begin(), shown.end(), [&](const Shown& other) {
                return within(hit, other.view) && control.visible.insetBy(-0.5, -0.5).contains(other.visible);
            });
        const kit::View* over = overlay(hit);
        const bool underPopover = over && !within(control.view, over);
        EXPECT_TRUE(onIt || onControlOnIt || underPopover)
            << screen << ": a click in the middle of " << name << " goes to "
            << (hit ? controlsapart::nameOf(*hit) : std::string("nothing"));
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            if (within(a.view, b.view) || within(b.view, a.view))
                continue;
            // A control drawn on another one (a row's buttons, a field's clear button) stands inside it.
            if (a.visible.insetBy(-0.5, -0.5).contains(b.visible) ||
                b.visible.insetBy(-0.5, -0.5).contains(a.visible))
                continue;
            const kit::Rect common = a.visible.intersection(b.visible);
            if (common.width() <= 1 || common.height() <= 1)
                continue;
            const std::string names =
                controlsapart::nameOf(*a.view) + " and " + controlsapart::nameOf(*b.view);
            // A badge (a first-time hint's mark, a count) sits on a control's corner, over it.
            auto badge = [&](const Shown& shown) -> const kit::View* {
                return shown.visible.width() <= controlsapart::kBadgeSize &&
                               shown.visible.height() <= controlsapart::kBadgeSize
                           ? shown.view
                           : nullptr;
            };
            const kit::View* overA = overlay(a.view) ? overlay(a.view) : badge(a);
            const kit::View* overB = overlay(b.view) ? overlay(b.view) : badge(b);
            if (overA == overB) {
                ADD_FAILURE() << screen << ": " << names << " overlap";
                continue;
            }
            // The one in a popover, menu or tooltip must be drawn over the other.
            const kit::View* upper = overA ? a.view : b.view;
            kit::View* hit = hitAt({common.midX(), common.midY()});
            EXPECT_TRUE(within(hit, upper)) << screen << ": " << names << " overlap, and "
                                            << controlsapart::nameOf(*upper) << " is under the other";
        }
}

} // namespace apptest
