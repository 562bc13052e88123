#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/layout/LayoutTypes.h"
#include "platform/kit/layout/Solver.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kit::detail {

// Turns the constraints of one view tree into frames. It lives on the tree's root and is rebuilt from
// the tree when the tree's shape changes; between rebuilds, activation, deactivation, constant and
// priority changes and size changes are applied to the solver incrementally.
//
// Every view that a constraint mentions takes part, with its ancestors: four variables for its frame
// in its superview's space (left, top, width, height; y grows downward from the superview's top).
// Keeping positions relative keeps the system sparse: constraints inside one container never mention
// where the container is, so a column of rows does not chain every row's content to the rows above. A taking
// part view that translates its autoresizing mask is held by required constraints that reproduce the mask's
// behaviour; one that does not gets its intrinsic size as hugging and compression-resistance constraints.
class LayoutEngine final {
public:
    enum class Mode {
        tree,    // places the frames of the tree
        fitting, // measures the smallest size of the root's content; writes no frame
    };

    explicit LayoutEngine(View& root, Mode mode = Mode::tree);
    ~LayoutEngine();

    // The tree changed shape (or a view changed whether it translates its mask): rebuild before the
    // next solve.
    void invalidate() { _dirty = true; }
    // A subtree joined the tree: rebuild before the next solve, unless it holds no constraint and so
    // brings nothing a rebuild would hold (a constraint is held by a common ancestor of its items, so
    // no constraint outside the subtree can name its views yet).
    void subtreeAdded(const View& view);
    // Forgets the views of a subtree that leaves the tree, so that no stale entry outlives them; a
    // subtree none of whose views took part leaves the solved system as it is.
    void forgetSubtree(View& view);

    void constraintActivated(LayoutConstraint& constraint);
    void constraintDeactivated(LayoutConstraint& constraint);
    void constraintChanged(LayoutConstraint& constraint);
    void frameSetByUser(View& view);
    void intrinsicSizeChanged(View& view);

    bool takesPart(const View& view) const { return _nodes.count(&view) != 0; }
    bool needsUpdate() const;
    // Solves and, in tree mode, writes the frame of every view that takes part.
    void update();
    // In fitting mode, after `update()`: the root's size.
    Size solvedRootSize() const;

    static double strengthFor(LayoutPriority priority);
    const solver::Solver& solver() const { return _solver; }

private:
    struct Node;
    Node* ensureNode(View& view);
    void forgetNodes(View& view);
    void noteSystemChange();
    void rebuild();
    void addConstraint(LayoutConstraint& constraint);
    // The solver form of a layout constraint, creating the nodes of its views; none when an item is
    // outside the tree.
    std::optional<solver::Constraint> formFor(LayoutConstraint& constraint);
    void addForm(LayoutConstraint& constraint, const solver::Constraint& form);
    void addOwn(Node& node);
    void removeOwn(Node& node);
    bool addSolverConstraint(Node& node, const solver::Constraint& constraint);
    std::optional<solver::Expression> expressionFor(View& view, LayoutAttribute attribute,
                                                    const View& reference);
    void reportConflict(LayoutConstraint& constraint);
    void writeFrames(View& view);

    View& _root;
    Mode _mode;
    solver::Solver _solver;
    std::unordered_map<const View*, std::unique_ptr<Node>> _nodes;
    std::unordered_set<View*> _pendingOwn;
    std::optional<solver::Variable> _rootWidthEdit;
    std::optional<solver::Variable> _rootHeightEdit;
    std::vector<solver::Constraint> _rootSize;
    Size _suggestedRootSize{-1, -1};
    bool _rootSizeHeld = false;
    bool _dirty = true;
    // A subtree that holds no constraint came or one without nodes went since the last solve: no
    // rebuild is due for it, but any other change before the next solve brings one, as before.
    bool _shapeChangedQuietly = false;
    bool _deferOwn = false;
    std::vector<std::pair<Node*, solver::Constraint>> _deferred;
    bool _changed = true;
};

} // namespace kit::detail
