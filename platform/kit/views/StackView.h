#pragma once

#include "platform/kit/View.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <map>
#include <vector>

namespace kit {

// The three areas of a stack: top (leading in a horizontal stack) = 1, centre = 2, bottom (trailing)
// = 3, the platform's raw values.
enum class StackViewGravity { top = 1, leading = 1, center = 2, bottom = 3, trailing = 3 };

enum class StackViewDistribution {
    gravityAreas = -1,
    fill = 0,
    fillEqually = 1,
    fillProportionally = 2,
    equalSpacing = 3,
    equalCentering = 4,
};

// How much a view wants to stay in its stack: views at `notVisible` are detached.
using StackViewVisibilityPriority = float;
inline constexpr StackViewVisibilityPriority kStackVisibilityMustHold = 1000;
inline constexpr StackViewVisibilityPriority kStackVisibilityDetachOnlyIfNecessary = 900;
inline constexpr StackViewVisibilityPriority kStackVisibilityNotVisible = 0;

// Lays out its views in a row or a column with constraints of its own, rebuilt before each layout
// pass: each gravity area's views follow each other at `spacing` (or the custom spacing after a
// view), areas keep at least `spacing` apart, and `alignment` places the views across the stack.
// The other distributions fill the stack from edge to edge: `fill` at `spacing`, `fillEqually` with
// equal lengths, `fillProportionally` with lengths in the ratio of the views' intrinsic lengths,
// `equalSpacing` with equal gaps of at least `spacing`, `equalCentering` with the views' centres
// equally far apart and gaps of at least `spacing`. Equal gaps are measured by hidden spacer views
// that the stack adds as subviews of its own (never arranged views); lengths and gaps are made equal
// just below required, so that a gap's minimum wins when the space is short.
// With detached hidden views (the default) a hidden view leaves the arrangement and the gap closes;
// it stays a subview and comes back in its place when shown. The stack hugs its content at its own
// hugging priorities.
//
// `addView`, `insertView` and `removeView` are virtual so that subclasses see every change, also the
// ones made through the arranged-subview operations.
class StackView : public View {
public:
    explicit StackView(const Rect& frame = Rect::zero());
    explicit StackView(const Coder& coder);
    static std::shared_ptr<StackView> stackView(const std::vector<std::shared_ptr<View>>& views);

    LayoutOrientation orientation() const { return _orientation; }
    void setOrientation(LayoutOrientation orientation);
    // Across the stack: top, centerY, bottom, firstBaseline, lastBaseline or height for a row;
    // leading, centerX, trailing or width for a column.
    LayoutAttribute alignment() const { return _alignment; }
    void setAlignment(LayoutAttribute alignment);
    StackViewDistribution distribution() const { return _distribution; }
    void setDistribution(StackViewDistribution distribution);
    CGFloat spacing() const { return _spacing; }
    void setSpacing(CGFloat spacing);
    CGFloat customSpacing(const View& after) const;
    void setCustomSpacing(CGFloat spacing, const View& after);
    EdgeInsets edgeInsets() const { return _edgeInsets; }
    void setEdgeInsets(const EdgeInsets& insets);
    bool detachesHiddenViews() const { return _detachesHiddenViews; }
    void setDetachesHiddenViews(bool detaches);

    // Every view of the stack, area by area, detached ones included.
    std::vector<std::shared_ptr<View>> views() const;
    std::vector<std::shared_ptr<View>> views(StackViewGravity gravity) const;
    void setViews(const std::vector<std::shared_ptr<View>>& views, StackViewGravity gravity);
    virtual void addView(const std::shared_ptr<View>& view, StackViewGravity gravity);
    virtual void insertView(const std::shared_ptr<View>& view, std::size_t index, StackViewGravity gravity);
    // Takes the view out of the stack and out of the view tree; the gap closes.
    virtual void removeView(const std::shared_ptr<View>& view);

    // The views in arrangement order (every area, in order).
    std::vector<std::shared_ptr<View>> arrangedSubviews() const { return views(); }
    void addArrangedSubview(const std::shared_ptr<View>& view);
    void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
    // Takes the view out of the arrangement; it stays a subview.
    void removeArrangedSubview(const std::shared_ptr<View>& view);
    // The views of the stack that are out of the arrangement now (hidden or not visible).
    std::vector<std::shared_ptr<View>> detachedViews() const;

    StackViewVisibilityPriority visibilityPriority(const View& view) const;
    void setVisibilityPriority(StackViewVisibilityPriority priority, const View& view);

    LayoutPriority huggingPriority(LayoutOrientation orientation) const;
    void setHuggingPriority(LayoutPriority priority, LayoutOrientation orientation);

    void updateConstraints() override;

protected:
    void subviewDidChangeHidden(View& subview) override;
    void willRemoveSubview(View& subview) override;

private:
    struct Place {
        StackViewGravity gravity;
        std::size_t index;
    };
    std::optional<Place> find(const View& view) const;
    std::vector<std::shared_ptr<View>>& area(StackViewGravity gravity);
    const std::vector<std::shared_ptr<View>>& area(StackViewGravity gravity) const;
    bool isAttached(const View& view) const;
    void rebuild() { setNeedsUpdateConstraints(true); }
    void eraseFromAreas(const View& view);

    // Hidden views spanning each gap (or each centre-to-centre distance) for the equal distributions.
    void keepSpacers(std::size_t count);

    std::vector<std::shared_ptr<View>> _areas[3];
    std::vector<std::shared_ptr<View>> _spacers;
    LayoutConstraints _arrangement;
    std::map<const View*, CGFloat> _customSpacing;
    std::map<const View*, StackViewVisibilityPriority> _visibility;
    LayoutOrientation _orientation = LayoutOrientation::horizontal;
    LayoutAttribute _alignment = LayoutAttribute::centerY;
    StackViewDistribution _distribution = StackViewDistribution::gravityAreas;
    CGFloat _spacing = 8;
    EdgeInsets _edgeInsets;
    LayoutPriority _stackHugging[2] = {LayoutPriority::defaultLow, LayoutPriority::defaultLow};
    bool _detachesHiddenViews = true;
    bool _removingView = false;
};

} // namespace kit
