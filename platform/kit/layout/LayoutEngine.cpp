#include "platform/kit/layout/LayoutEngine.h"

#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/layout/Autoresizing.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <cmath>

namespace kit::detail {

using solver::Constraint;
using solver::Expression;
using solver::Relation;
using solver::Variable;

struct LayoutEngine::Node {
    View* view;
    Variable left, top, width, height;
    // The view's own constraints: its mask's stand-ins, or its intrinsic size.
    std::vector<Constraint> own;
};

namespace {

// Layout values that differ from a whole number by rounding noise only are that number.
double snap(double value)
{
    double rounded = std::round(value);
    return std::abs(value - rounded) < 1e-6 ? rounded : value;
}

Relation relationFor(LayoutRelation relation)
{
    switch (relation) {
    case LayoutRelation::lessThanOrEqual:
        return Relation::lessThanOrEqual;
    case LayoutRelation::greaterThanOrEqual:
        return Relation::greaterThanOrEqual;
    case LayoutRelation::equal:
        break;
    }
    return Relation::equal;
}

} // namespace

LayoutEngine::LayoutEngine(View& root, Mode mode)
    : _root(root)
    , _mode(mode)
{
}
LayoutEngine::~LayoutEngine() = default;

double LayoutEngine::strengthFor(LayoutPriority priority)
{
    if (priority.isRequired())
        return solver::strength::required;
    double p = std::max(0.0f, priority.value);
    return std::pow(10.0, 9.0 * p / 1000.0);
}

namespace {

bool holdsConstraints(const View& view)
{
    if (!view.constraints().empty())
        return true;
    for (const auto& subview : view.subviews())
        if (holdsConstraints(*subview))
            return true;
    return false;
}

} // namespace

void LayoutEngine::subtreeAdded(const View& view)
{
    // A rebuild gives nodes only to the root and the views that constraints name, so a subtree that
    // holds none (a field editor coming in, a plain drawing view) would get none either.
    if (holdsConstraints(view))
        _dirty = true;
    else
        _shapeChangedQuietly = true;
}

void LayoutEngine::forgetSubtree(View& view)
{
    forgetNodes(view);
    _shapeChangedQuietly = true;
}

void LayoutEngine::forgetNodes(View& view)
{
    // Only a view that has a node is in any of the solver's constraints.
    if (_nodes.erase(&view) != 0)
        _dirty = true;
    _pendingOwn.erase(&view);
    for (const auto& subview : view.subviews())
        forgetNodes(*subview);
}

void LayoutEngine::noteSystemChange()
{
    // What changes besides a new or departed plain subtree is solved in the order a rebuild gives it, as
    // it would have been had that subtree's coming or going rebuilt the system.
    if (_shapeChangedQuietly)
        _dirty = true;
}

bool LayoutEngine::needsUpdate() const
{
    if (_dirty || _changed || !_pendingOwn.empty())
        return true;
    return (_rootWidthEdit || _rootSizeHeld) && _root.frame().size != _suggestedRootSize;
}

LayoutEngine::Node* LayoutEngine::ensureNode(View& view)
{
    auto found = _nodes.find(&view);
    if (found != _nodes.end())
        return found->second.get();
    Node* parent = nullptr;
    if (&view != &_root) {
        if (!view.superview() || !view.isDescendant(_root))
            return nullptr;
        parent = ensureNode(*view.superview());
        if (!parent)
            return nullptr;
    }
    auto node = std::make_unique<Node>();
    node->view = &view;
    Node* result = node.get();
    _nodes.emplace(&view, std::move(node));

    if (&view == &_root) {
        _solver.addConstraint(Constraint(result->left, Relation::equal, 0.0));
        _solver.addConstraint(Constraint(result->top, Relation::equal, 0.0));
        if (_mode == Mode::fitting) {
            double weak = strengthFor(LayoutPriority::fittingSizeCompression);
            _solver.addConstraint(Constraint(result->width, Relation::equal, 0.0, weak));
            _solver.addConstraint(Constraint(result->height, Relation::equal, 0.0, weak));
        } else if (_root.window()) {
            // A window's content size is given from outside, and only required constraints of the
            // content can overrule it (the window then grows or shrinks to what they need).
            _rootWidthEdit = result->width;
            _rootHeightEdit = result->height;
            _solver.addEditVariable(result->width, solver::strength::required);
            _solver.addEditVariable(result->height, solver::strength::required);
            _suggestedRootSize = {-1, -1};
        } else if (_root.translatesAutoresizingMaskIntoConstraints()) {
            // A root view that keeps its frame holds its size exactly; content that cannot fit is a
            // conflict, as it would be under any superview.
            _rootSizeHeld = true;
            _suggestedRootSize = {-1, -1};
        }
    }
    addOwn(*result);
    _changed = true;
    return result;
}

bool LayoutEngine::addSolverConstraint(Node& node, const Constraint& constraint)
{
    if (_deferOwn) {
        _deferred.emplace_back(&node, constraint);
        return true;
    }
    if (_solver.addConstraint(constraint) == solver::Solver::AddResult::added) {
        node.own.push_back(constraint);
        return true;
    }
    LOG_ERROR("Unable to satisfy {} together with the other constraints; breaking {}",
              node.view->description(), constraint.description());
    return false;
}

void LayoutEngine::addOwn(Node& node)
{
    View& view = *node.view;
    bool isRoot = &view == &_root;
    if (isRoot && (_rootWidthEdit || _rootSizeHeld))
        return;
    if (!isRoot && view.translatesAutoresizingMaskIntoConstraints()) {
        View& superview = *view.superview();
        Node& parent = *_nodes.at(&superview);
        Rect f = view.frame();
        Size s0 = superview.frame().size;
        unsigned mask = view.autoresizingMask();
        AxisResize x = axisResize(f.origin.x, f.size.width, s0.width - f.maxX(), mask & viewMinXMargin,
                                  mask & viewWidthSizable, mask & viewMaxXMargin, 2);
        AxisResize y =
            superview.isFlipped()
                ? axisResize(f.origin.y, f.size.height, s0.height - f.maxY(), mask & viewMinYMargin,
                             mask & viewHeightSizable, mask & viewMaxYMargin, 2)
                : axisResize(s0.height - f.maxY(), f.size.height, f.origin.y, mask & viewMaxYMargin,
                             mask & viewHeightSizable, mask & viewMinYMargin, 0);
        addSolverConstraint(node, Constraint(node.left - x.offsetShare * Expression(parent.width),
                                             Relation::equal, x.offset - x.offsetShare * s0.width));
        addSolverConstraint(node, Constraint(node.width - x.lengthShare * Expression(parent.width),
                                             Relation::equal, x.length - x.lengthShare * s0.width));
        addSolverConstraint(node, Constraint(node.top - y.offsetShare * Expression(parent.height),
                                             Relation::equal, y.offset - y.offsetShare * s0.height));
        addSolverConstraint(node, Constraint(node.height - y.lengthShare * Expression(parent.height),
                                             Relation::equal, y.length - y.lengthShare * s0.height));
        return;
    }
    Size intrinsic = view.intrinsicContentSize();
    EdgeInsets insets = view.alignmentRectInsets();
    auto addSize = [&](const Variable& variable, double inset, double value, LayoutOrientation orientation) {
        if (value < 0)
            return;
        Expression length = variable - inset;
        addSolverConstraint(node,
                            Constraint(length, Relation::greaterThanOrEqual, value,
                                       strengthFor(view.contentCompressionResistancePriority(orientation))));
        addSolverConstraint(node, Constraint(length, Relation::lessThanOrEqual, value,
                                             strengthFor(view.contentHuggingPriority(orientation))));
    };
    addSize(node.width, insets.left + insets.right, intrinsic.width, LayoutOrientation::horizontal);
    addSize(node.height, insets.top + insets.bottom, intrinsic.height, LayoutOrientation::vertical);
}

void LayoutEngine::removeOwn(Node& node)
{
    for (const Constraint& constraint : node.own)
        _solver.removeConstraint(constraint);
    node.own.clear();
}

std::optional<Expression> LayoutEngine::expressionFor(View& view, LayoutAttribute attribute,
                                                      const View& reference)
{
    Node* node = ensureNode(view);
    if (!node)
        return std::nullopt;
    // Positions are measured in `reference`'s frame: the sum of the offsets on the way up to it.
    bool horizontal = isHorizontal(attribute);
    Expression origin;
    if (!isSize(attribute)) {
        std::vector<solver::Term> offsets;
        for (View* v = &view; v && v != &reference; v = v->superview()) {
            Node* step = ensureNode(*v);
            if (!step)
                return std::nullopt;
            offsets.push_back({horizontal ? step->left : step->top, 1});
        }
        origin = Expression(std::move(offsets));
    }
    EdgeInsets in = view.alignmentRectInsets();
    const Variable &w = node->width, &h = node->height;
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return origin + in.left;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return origin + w - in.right;
    case LayoutAttribute::centerX:
        return origin + 0.5 * Expression(w) + 0.5 * (in.left - in.right);
    case LayoutAttribute::width:
        return w - (in.left + in.right);
    case LayoutAttribute::top:
        return origin + in.top;
    case LayoutAttribute::bottom:
        return origin + h - in.bottom;
    case LayoutAttribute::centerY:
        return origin + 0.5 * Expression(h) + 0.5 * (in.top - in.bottom);
    case LayoutAttribute::height:
        return h - (in.top + in.bottom);
    case LayoutAttribute::firstBaseline:
        return origin + (in.top + view.firstBaselineOffsetFromTop());
    case LayoutAttribute::lastBaseline:
        return origin + h - (in.bottom + view.lastBaselineOffsetFromBottom());
    case LayoutAttribute::notAnAttribute:
        break;
    }
    return std::nullopt;
}

void LayoutEngine::addConstraint(LayoutConstraint& constraint)
{
    if (_mode == Mode::tree)
        constraint._solverConstraint.reset();
    if (auto form = formFor(constraint))
        addForm(constraint, *form);
}

std::optional<Constraint> LayoutEngine::formFor(LayoutConstraint& constraint)
{
    auto first = constraint.firstItem();
    if (!first)
        return std::nullopt;
    auto second = constraint.secondItem();
    bool related = second && constraint.secondAttribute() != LayoutAttribute::notAnAttribute;
    // Every position is measured in the frame of the view holding both items, from its top-left
    // corner, so a multiplier on a position scales about that corner. A position against a number
    // alone is measured in the superview's frame.
    View* reference = related              ? first->ancestorShared(*second)
                      : first->superview() ? first->superview()
                                           : first.get();
    if (!reference)
        return std::nullopt;
    auto lhs = expressionFor(*first, constraint.firstAttribute(), *reference);
    if (!lhs)
        return std::nullopt;
    Expression rhs = constraint.constant();
    if (related) {
        auto other = expressionFor(*second, constraint.secondAttribute(), *reference);
        if (!other)
            return std::nullopt;
        rhs = constraint.multiplier() * *other + constraint.constant();
    }
    return Constraint(*lhs, relationFor(constraint.relation()), rhs, strengthFor(constraint.priority()));
}

void LayoutEngine::addForm(LayoutConstraint& constraint, const Constraint& form)
{
    // A measuring engine is temporary and must leave the tree engine's state on the constraints alone.
    bool tree = _mode == Mode::tree;
    switch (_solver.addConstraint(form)) {
    case solver::Solver::AddResult::added:
    case solver::Solver::AddResult::duplicate:
        if (tree)
            constraint._solverConstraint = form;
        break;
    case solver::Solver::AddResult::unsatisfiable:
        if (tree)
            reportConflict(constraint);
        break;
    }
    _changed = true;
}

void LayoutEngine::reportConflict(LayoutConstraint& constraint)
{
    if (constraint._conflictReported)
        return;
    constraint._conflictReported = true;
    std::string involved;
    auto first = constraint.firstItem().get();
    auto second = constraint.secondItem().get();
    std::vector<View*> stack{&_root};
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        for (const auto& other : view->constraints()) {
            if (other.get() == &constraint || !other->_solverConstraint)
                continue;
            View* a = other->firstItem().get();
            View* b = other->secondItem().get();
            if ((a && (a == first || a == second)) || (b && (b == first || b == second)))
                involved += "\n    " + other->description();
        }
        for (const auto& subview : view->subviews())
            stack.push_back(subview.get());
    }
    LOG_ERROR("Unable to simultaneously satisfy constraints:{}\nWill attempt to recover by breaking "
              "constraint\n    {}",
              involved, constraint.description());
}

void LayoutEngine::constraintActivated(LayoutConstraint& constraint)
{
    noteSystemChange();
    if (_dirty)
        return;
    addConstraint(constraint);
}

void LayoutEngine::constraintDeactivated(LayoutConstraint& constraint)
{
    if (constraint._solverConstraint) {
        noteSystemChange();
        if (!_dirty)
            _solver.removeConstraint(*constraint._solverConstraint);
        constraint._solverConstraint.reset();
        _changed = true;
    }
}

void LayoutEngine::constraintChanged(LayoutConstraint& constraint)
{
    noteSystemChange();
    if (_dirty)
        return;
    if (constraint._solverConstraint)
        _solver.removeConstraint(*constraint._solverConstraint);
    addConstraint(constraint);
}

void LayoutEngine::frameSetByUser(View& view)
{
    if (&view != &_root && view.translatesAutoresizingMaskIntoConstraints() && takesPart(view)) {
        noteSystemChange();
        _pendingOwn.insert(&view);
    }
}

void LayoutEngine::intrinsicSizeChanged(View& view)
{
    if (takesPart(view) && (!view.translatesAutoresizingMaskIntoConstraints() ||
                            (&view == &_root && !_rootWidthEdit && !_rootSizeHeld))) {
        noteSystemChange();
        _pendingOwn.insert(&view);
    }
}

void LayoutEngine::rebuild()
{
    _solver.reset();
    _nodes.clear();
    _pendingOwn.clear();
    _rootWidthEdit.reset();
    _rootHeightEdit.reset();
    _rootSizeHeld = false;
    _rootSize.clear();
    _deferred.clear();
    _dirty = false;
    _shapeChangedQuietly = false;
    ensureNode(_root);
    // Every constraint, the views' own ones (masks and intrinsic sizes) among them, from the strongest
    // down (required first), and at one strength those held deeper in the tree first. Each addition
    // then refines a solution that already holds everything more important, where an arbitrary order
    // makes the simplex re-balance weak preferences again and again as required structure arrives.
    // Inner first matters on a column of rows: a row's size is settled before the column chains the
    // row's position to it, so the chaining mostly brings positions no row holds yet, which need no
    // substitution; the other way round each size solved afterwards rewrites the position of every
    // row below it. (Sorting by depth before strength is far worse: weak sizes are then settled
    // before the required structure around them and re-balanced at each step.)
    struct Pending {
        int depth;
        double strength;
        LayoutConstraint* layout; // or the view's own constraint
        Node* node;
        std::optional<Constraint> form;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<View*, int>> stack{{&_root, 0}};
    _deferOwn = true;
    while (!stack.empty()) {
        auto [view, depth] = stack.back();
        stack.pop_back();
        for (const auto& constraint : view->constraints()) {
            if (_mode == Mode::tree)
                constraint->_solverConstraint.reset();
            if (auto form = formFor(*constraint))
                pending.push_back({depth, form->strength(), constraint.get(), nullptr, std::move(form)});
        }
        for (auto it = view->subviews().rbegin(); it != view->subviews().rend(); ++it)
            stack.emplace_back(it->get(), depth + 1);
    }
    _deferOwn = false;
    auto depthOf = [&](const View& view) {
        int depth = 0;
        for (const View* v = &view; v && v != &_root; v = v->superview())
            ++depth;
        return depth;
    };
    for (auto& [node, constraint] : _deferred)
        pending.push_back({depthOf(*node->view), constraint.strength(), nullptr, node, constraint});
    _deferred.clear();
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return a.strength != b.strength ? a.strength > b.strength : a.depth > b.depth;
    });
    for (Pending& entry : pending) {
        if (entry.layout)
            addForm(*entry.layout, *entry.form);
        else
            addSolverConstraint(*entry.node, *entry.form);
    }
    _changed = true;
}

void LayoutEngine::update()
{
    if (_dirty) {
        rebuild();
    } else {
        for (View* view : _pendingOwn) {
            Node& node = *_nodes.at(view);
            removeOwn(node);
            addOwn(node);
        }
    }
    _pendingOwn.clear();
    _shapeChangedQuietly = false;
    if (_rootWidthEdit) {
        Size size = _root.frame().size;
        if (size != _suggestedRootSize) {
            _solver.suggestValue(*_rootWidthEdit, size.width);
            _solver.suggestValue(*_rootHeightEdit, size.height);
            _suggestedRootSize = size;
        }
    } else if (_rootSizeHeld) {
        Size size = _root.frame().size;
        if (size != _suggestedRootSize) {
            for (const Constraint& constraint : _rootSize)
                _solver.removeConstraint(constraint);
            Node& node = *_nodes.at(&_root);
            _rootSize = {Constraint(node.width, Relation::equal, size.width),
                         Constraint(node.height, Relation::equal, size.height)};
            for (const Constraint& constraint : _rootSize) {
                if (_solver.addConstraint(constraint) != solver::Solver::AddResult::added)
                    LOG_ERROR(
                        "The constraints inside {} need another size than its frame {}; the frame stays",
                        _root.description(), toString(_root.frame()));
            }
            _suggestedRootSize = size;
        }
    }
    _solver.updateVariables();
    _changed = false;
    if (_mode == Mode::tree)
        writeFrames(_root);
}

Size LayoutEngine::solvedRootSize() const
{
    auto it = _nodes.find(&_root);
    if (it == _nodes.end())
        return {};
    return {snap(it->second->width.value()), snap(it->second->height.value())};
}

void LayoutEngine::writeFrames(View& root)
{
    std::vector<std::shared_ptr<View>> moved;
    Node& rootNode = *_nodes.at(&root);
    if (!root.translatesAutoresizingMaskIntoConstraints() || root.window()) {
        Rect frame{root.frame().origin, {snap(rootNode.width.value()), snap(rootNode.height.value())}};
        if (root.applyFrame(frame, true))
            moved.push_back(root.shared_from_this());
    }
    std::vector<Node*> stack{&rootNode};
    while (!stack.empty()) {
        Node& parent = *stack.back();
        stack.pop_back();
        View& superview = *parent.view;
        double parentHeight = snap(parent.height.value());
        for (const auto& subview : superview.subviews()) {
            auto found = _nodes.find(subview.get());
            if (found == _nodes.end())
                continue;
            Node& node = *found->second;
            double x = snap(node.left.value());
            double top = snap(node.top.value());
            double width = snap(node.width.value());
            double height = snap(node.height.value());
            double y = superview.isFlipped() ? top : snap(parentHeight - top - height);
            if (subview->applyFrame({x, y, width, height}, true))
                moved.push_back(subview);
            stack.push_back(&node);
        }
    }
    // Observers hear of new frames only once every frame is in place.
    for (const auto& view : moved)
        view->postFrameDidChange();
}

} // namespace kit::detail
