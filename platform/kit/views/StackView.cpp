#include "platform/kit/views/StackView.h"

#include "platform/kit/Coder.h"

#include <algorithm>

namespace kit {

namespace {
// Equal gaps and proportional lengths hold just below required: a required minimum gap or a
// required length of a view wins over them, and everything weaker (hugging, compression) yields.
constexpr float kDistributionPriority = 999;
int slot(StackViewGravity gravity)
{
    return std::clamp(static_cast<int>(gravity), 1, 3) - 1;
}
constexpr StackViewGravity kGravities[] = {StackViewGravity::top, StackViewGravity::center,
                                           StackViewGravity::bottom};
} // namespace

StackView::StackView(const Rect& frame)
    : View(frame)
{
}
StackView::StackView(const Coder& coder)
    : View(coder)
{
}

std::shared_ptr<StackView> StackView::stackView(const std::vector<std::shared_ptr<View>>& views)
{
    auto stack = std::make_shared<StackView>();
    stack->setDistribution(StackViewDistribution::fill);
    for (const auto& view : views)
        stack->addArrangedSubview(view);
    return stack;
}

void StackView::setOrientation(LayoutOrientation orientation)
{
    if (_orientation == orientation)
        return;
    _orientation = orientation;
    // Each orientation has its own default alignment.
    _alignment =
        orientation == LayoutOrientation::horizontal ? LayoutAttribute::centerY : LayoutAttribute::centerX;
    rebuild();
}

void StackView::setAlignment(LayoutAttribute alignment)
{
    if (_alignment == alignment)
        return;
    _alignment = alignment;
    rebuild();
}

void StackView::setDistribution(StackViewDistribution distribution)
{
    if (_distribution == distribution)
        return;
    _distribution = distribution;
    rebuild();
}

void StackView::setSpacing(CGFloat spacing)
{
    if (_spacing == spacing)
        return;
    _spacing = spacing;
    rebuild();
}

CGFloat StackView::customSpacing(const View& after) const
{
    auto found = _customSpacing.find(&after);
    return found == _customSpacing.end() ? _spacing : found->second;
}

void StackView::setCustomSpacing(CGFloat spacing, const View& after)
{
    _customSpacing[&after] = spacing;
    rebuild();
}

void StackView::setEdgeInsets(const EdgeInsets& insets)
{
    if (_edgeInsets == insets)
        return;
    _edgeInsets = insets;
    rebuild();
}

void StackView::setDetachesHiddenViews(bool detaches)
{
    if (_detachesHiddenViews == detaches)
        return;
    _detachesHiddenViews = detaches;
    rebuild();
}

std::vector<std::shared_ptr<View>>& StackView::area(StackViewGravity gravity)
{
    return _areas[slot(gravity)];
}
const std::vector<std::shared_ptr<View>>& StackView::area(StackViewGravity gravity) const
{
    return _areas[slot(gravity)];
}

std::vector<std::shared_ptr<View>> StackView::views() const
{
    std::vector<std::shared_ptr<View>> all;
    for (const auto& list : _areas)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::vector<std::shared_ptr<View>> StackView::views(StackViewGravity gravity) const
{
    return area(gravity);
}

std::optional<StackView::Place> StackView::find(const View& view) const
{
    for (StackViewGravity gravity : kGravities) {
        const auto& list = area(gravity);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == &view)
                return Place{gravity, i};
        }
    }
    return std::nullopt;
}

void StackView::eraseFromAreas(const View& view)
{
    for (auto& list : _areas)
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& v) { return v.get() == &view; }),
                   list.end());
}

void StackView::setViews(const std::vector<std::shared_ptr<View>>& views, StackViewGravity gravity)
{
    for (const auto& view : this->views(gravity))
        removeView(view);
    for (const auto& view : views)
        addView(view, gravity);
}

void StackView::addView(const std::shared_ptr<View>& view, StackViewGravity gravity)
{
    insertView(view, area(gravity).size(), gravity);
}

void StackView::insertView(const std::shared_ptr<View>& view, std::size_t index, StackViewGravity gravity)
{
    eraseFromAreas(*view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& list = area(gravity);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), view);
    if (view->superview() != this)
        addSubview(view);
    rebuild();
}

void StackView::removeView(const std::shared_ptr<View>& view)
{
    if (!find(*view))
        return;
    eraseFromAreas(*view);
    _removingView = true;
    view->removeFromSuperview();
    _removingView = false;
    rebuild();
}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view)
{
    // Appends after the last arranged view, in its area.
    StackViewGravity gravity = StackViewGravity::top;
    for (StackViewGravity g : kGravities) {
        if (!area(g).empty())
            gravity = g;
    }
    addView(view, gravity);
}

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index)
{
    std::size_t offset = 0;
    for (StackViewGravity gravity : kGravities) {
        std::size_t count = area(gravity).size();
        if (index <= offset + count &&
            (count > 0 || gravity == StackViewGravity::bottom || index == offset)) {
            insertView(view, index - offset, gravity);
            return;
        }
        offset += count;
    }
    addArrangedSubview(view);
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view)
{
    if (!find(*view))
        return;
    eraseFromAreas(*view);
    rebuild();
}

bool StackView::isAttached(const View& view) const
{
    if (_detachesHiddenViews && view.isHidden())
        return false;
    return visibilityPriority(view) > kStackVisibilityNotVisible;
}

std::vector<std::shared_ptr<View>> StackView::detachedViews() const
{
    std::vector<std::shared_ptr<View>> detached;
    for (const auto& view : views()) {
        if (!isAttached(*view))
            detached.push_back(view);
    }
    return detached;
}

StackViewVisibilityPriority StackView::visibilityPriority(const View& view) const
{
    auto found = _visibility.find(&view);
    return found == _visibility.end() ? kStackVisibilityMustHold : found->second;
}

void StackView::setVisibilityPriority(StackViewVisibilityPriority priority, const View& view)
{
    _visibility[&view] = priority;
    rebuild();
}

LayoutPriority StackView::huggingPriority(LayoutOrientation orientation) const
{
    return _stackHugging[static_cast<int>(orientation)];
}

void StackView::setHuggingPriority(LayoutPriority priority, LayoutOrientation orientation)
{
    _stackHugging[static_cast<int>(orientation)] = priority;
    rebuild();
}

void StackView::subviewDidChangeHidden(View& subview)
{
    if (_detachesHiddenViews && find(subview))
        rebuild();
}

void StackView::willRemoveSubview(View& subview)
{
    // A view removed from the tree directly leaves the stack as well.
    if (!_removingView && find(subview)) {
        eraseFromAreas(subview);
        _customSpacing.erase(&subview);
        _visibility.erase(&subview);
        rebuild();
    }
}

void StackView::keepSpacers(std::size_t count)
{
    while (_spacers.size() > count) {
        _spacers.back()->removeFromSuperview();
        _spacers.pop_back();
    }
    while (_spacers.size() < count) {
        auto spacer = std::make_shared<View>();
        spacer->setHidden(true);
        spacer->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(spacer);
        _spacers.push_back(spacer);
    }
}

void StackView::updateConstraints()
{
    LayoutConstraint::deactivate(_arrangement);
    _arrangement.clear();

    bool row = _orientation == LayoutOrientation::horizontal;
    const LayoutAttribute start = row ? LayoutAttribute::leading : LayoutAttribute::top;
    const LayoutAttribute end = row ? LayoutAttribute::trailing : LayoutAttribute::bottom;
    const LayoutAttribute length = row ? LayoutAttribute::width : LayoutAttribute::height;
    const LayoutAttribute crossStart = row ? LayoutAttribute::top : LayoutAttribute::leading;
    const LayoutAttribute crossEnd = row ? LayoutAttribute::bottom : LayoutAttribute::trailing;
    const LayoutAttribute crossCenter = row ? LayoutAttribute::centerY : LayoutAttribute::centerX;
    const CGFloat startInset = row ? _edgeInsets.left : _edgeInsets.top;
    const CGFloat endInset = row ? _edgeInsets.right : _edgeInsets.bottom;
    const CGFloat crossStartInset = row ? _edgeInsets.top : _edgeInsets.left;
    const CGFloat crossEndInset = row ? _edgeInsets.bottom : _edgeInsets.right;
    const LayoutPriority alongHugging = huggingPriority(_orientation);
    const LayoutPriority crossHugging =
        huggingPriority(row ? LayoutOrientation::vertical : LayoutOrientation::horizontal);

    auto self = shared_from_this();
    auto add = [&](const std::shared_ptr<View>& a, LayoutAttribute attributeA, LayoutRelation relation,
                   const std::shared_ptr<View>& b, LayoutAttribute attributeB, CGFloat constant,
                   LayoutPriority priority = LayoutPriority::required, CGFloat multiplier = 1) {
        auto constraint =
            LayoutConstraint::make(a, attributeA, relation, b, attributeB, multiplier, constant);
        constraint->setPriority(priority);
        _arrangement.push_back(constraint);
    };
    // a ≥ b + c as a required floor; the stack's own hugging (below) pulls every floor tight at once,
    // so a view's own hugging decides its size, not the number of floors it touches.
    auto atLeast = [&](const std::shared_ptr<View>& a, LayoutAttribute attributeA,
                       const std::shared_ptr<View>& b, LayoutAttribute attributeB, CGFloat constant,
                       LayoutPriority) {
        add(a, attributeA, LayoutRelation::greaterThanOrEqual, b, attributeB, constant);
    };
    auto hug = [&](LayoutAttribute lengthAttribute, LayoutPriority priority) {
        add(self, lengthAttribute, LayoutRelation::equal, nullptr, LayoutAttribute::notAnAttribute, 0,
            std::min(priority.value, 999.0f));
    };

    std::vector<std::shared_ptr<View>> attached[3];
    std::vector<std::shared_ptr<View>> all;
    for (int i = 0; i < 3; ++i) {
        for (const auto& view : _areas[i]) {
            if (isAttached(*view)) {
                attached[i].push_back(view);
                all.push_back(view);
            }
        }
    }

    bool spacedDistribution = _distribution == StackViewDistribution::equalSpacing ||
                              _distribution == StackViewDistribution::equalCentering;
    keepSpacers(spacedDistribution && all.size() > 1 ? all.size() - 1 : 0);

    auto chain = [&](const std::vector<std::shared_ptr<View>>& list) {
        for (std::size_t i = 1; i < list.size(); ++i)
            add(list[i], start, LayoutRelation::equal, list[i - 1], end, customSpacing(*list[i - 1]));
    };

    if (_distribution == StackViewDistribution::gravityAreas) {
        for (const auto& list : attached)
            chain(list);
        // Walk the areas in order, keeping each non-empty area at least `spacing` after the previous.
        std::shared_ptr<View> previous;
        for (const auto& list : attached) {
            if (list.empty())
                continue;
            if (previous)
                atLeast(list.front(), start, previous, end, customSpacing(*previous), alongHugging);
            previous = list.back();
        }
        const auto& top = attached[0];
        const auto& center = attached[1];
        const auto& bottom = attached[2];
        if (!top.empty())
            add(top.front(), start, LayoutRelation::equal, self, start, startInset);
        else if (!all.empty())
            atLeast(all.front(), start, self, start, startInset, alongHugging);
        if (!bottom.empty())
            add(bottom.back(), end, LayoutRelation::equal, self, end, -endInset);
        else if (!all.empty())
            atLeast(self, end, all.back(), end, endInset, alongHugging);
        if (!center.empty() && center.size() == 1) {
            add(center.front(), row ? LayoutAttribute::centerX : LayoutAttribute::centerY,
                LayoutRelation::equal, self, row ? LayoutAttribute::centerX : LayoutAttribute::centerY,
                (startInset - endInset) / 2, 500);
        } else if (!center.empty()) {
            // The centre area's first and last view keep equal distances to the stack's edges.
            add(center.front(), start, LayoutRelation::equal, self, start, startInset, 490);
            add(self, end, LayoutRelation::equal, center.back(), end, endInset, 490);
        }
    } else if (!all.empty()) {
        add(all.front(), start, LayoutRelation::equal, self, start, startInset);
        add(all.back(), end, LayoutRelation::equal, self, end, -endInset);
        bool spaced = _distribution == StackViewDistribution::equalSpacing ||
                      _distribution == StackViewDistribution::equalCentering;
        if (!spaced) {
            chain(all);
        } else {
            const LayoutAttribute center = row ? LayoutAttribute::centerX : LayoutAttribute::centerY;
            bool centering = _distribution == StackViewDistribution::equalCentering;
            for (std::size_t i = 1; i < all.size(); ++i) {
                atLeast(all[i], start, all[i - 1], end, customSpacing(*all[i - 1]), alongHugging);
                // The spacer spans the gap, or the distance between the two centres.
                const auto& spacer = _spacers[i - 1];
                add(spacer, start, LayoutRelation::equal, all[i - 1], centering ? center : end, 0);
                add(spacer, end, LayoutRelation::equal, all[i], centering ? center : start, 0);
                add(spacer, crossStart, LayoutRelation::equal, self, crossStart, 0);
                add(spacer, row ? LayoutAttribute::height : LayoutAttribute::width, LayoutRelation::equal,
                    nullptr, LayoutAttribute::notAnAttribute, 0);
                if (i > 1)
                    add(spacer, length, LayoutRelation::equal, _spacers[0], length, 0, kDistributionPriority);
            }
        }
        if (_distribution == StackViewDistribution::fillEqually) {
            for (std::size_t i = 1; i < all.size(); ++i)
                add(all[i], length, LayoutRelation::equal, all[0], length, 0);
        }
        if (_distribution == StackViewDistribution::fillProportionally) {
            // Against the first view with an intrinsic length; views without one fill as in `fill`.
            auto intrinsicLength = [&](const View& view) {
                Size size = view.intrinsicContentSize();
                return row ? size.width : size.height;
            };
            std::shared_ptr<View> reference;
            for (const auto& view : all) {
                double own = intrinsicLength(*view);
                if (own <= 0)
                    continue;
                if (!reference)
                    reference = view;
                else
                    add(view, length, LayoutRelation::equal, reference, length, 0, kDistributionPriority,
                        own / intrinsicLength(*reference));
            }
        }
    }

    if (!all.empty()) {
        hug(length, alongHugging);
        hug(row ? LayoutAttribute::height : LayoutAttribute::width, crossHugging);
    }

    // Across the stack.
    for (const auto& view : all) {
        bool fill = _alignment == LayoutAttribute::width || _alignment == LayoutAttribute::height;
        bool toStart =
            _alignment == crossStart ||
            (row ? _alignment == LayoutAttribute::top
                 : (_alignment == LayoutAttribute::left || _alignment == LayoutAttribute::leading));
        bool toEnd =
            _alignment == crossEnd ||
            (row ? _alignment == LayoutAttribute::bottom
                 : (_alignment == LayoutAttribute::right || _alignment == LayoutAttribute::trailing));
        bool baseline = row && (_alignment == LayoutAttribute::firstBaseline ||
                                _alignment == LayoutAttribute::lastBaseline);
        if (fill || toStart)
            add(view, crossStart, LayoutRelation::equal, self, crossStart, crossStartInset);
        else
            atLeast(view, crossStart, self, crossStart, crossStartInset, crossHugging);
        if (fill || toEnd)
            add(view, crossEnd, LayoutRelation::equal, self, crossEnd, -crossEndInset);
        else
            atLeast(self, crossEnd, view, crossEnd, crossEndInset, crossHugging);
        if (!fill && !toStart && !toEnd && !baseline)
            add(view, crossCenter, LayoutRelation::equal, self, crossCenter,
                (crossStartInset - crossEndInset) / 2);
        if (baseline && view != all.front())
            add(view, _alignment, LayoutRelation::equal, all.front(), _alignment, 0);
    }
    LayoutConstraint::activate(_arrangement);
    View::updateConstraints();
}

} // namespace kit
