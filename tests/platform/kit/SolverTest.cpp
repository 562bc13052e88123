#include "platform/kit/layout/Solver.h"

#include "platform/kit/layout/SolverRow.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit::solver;
using R = Relation;

namespace {

constexpr double kStrong = strength::strong;
constexpr double kMedium = strength::medium;
constexpr double kWeak = strength::weak;

// The strength the layout gives a priority below required.
double priority(double p)
{
    return std::pow(10.0, 9.0 * p / 1000.0);
}

TEST(Solver, PrioritiesInequalitiesAndMultipliers)
{
    // Each case is a small hand-solved system; the expected values are the unique optimum.
    struct Case {
        const char* name;
        std::function<std::vector<Constraint>(Variable&, Variable&)> build;
        double x;
        double y;
    };
    std::vector<Case> cases = {
        {"required equalities",
         [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x + y, R::equal, 10.0}, {x - y, R::equal, 2.0}};
         },
         6, 4},
        {"weak yields to strong",
         [](Variable& x, Variable& y) {
             return std::vector<Constraint>{
                 {x, R::equal, 10.0, kWeak}, {x, R::equal, 20.0, kStrong}, {y, R::equal, x, kMedium}};
         },
         20, 20},
        {"inequality clamps a weak wish",
         [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x, R::lessThanOrEqual, 50.0},
                                            {x, R::equal, 100.0, kWeak},
                                            {y, R::greaterThanOrEqual, x + 5.0}};
         },
         50, 55},
        {"multiplier on the right",
         [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{y, R::equal, 200.0}, {x, R::equal, 0.86 * Expression(y)}};
         },
         172, 200},
        {"inequality not binding",
         [](Variable& x, Variable& y) {
             return std::vector<Constraint>{
                 {x, R::greaterThanOrEqual, 10.0}, {x, R::equal, 30.0, kMedium}, {y, R::equal, 0.0, kWeak}};
         },
         30, 0},
        {"required wins over any weaker weight",
         [](Variable& x, Variable& y) {
             return std::vector<Constraint>{
                 {x, R::equal, 1.0, kStrong * 1000}, {x, R::equal, 7.0}, {y, R::equal, 2.0 * Expression(x)}};
         },
         7, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variable x("x"), y("y");
        Solver solver;
        for (const Constraint& constraint : c.build(x, y))
            EXPECT_EQ(solver.addConstraint(constraint), Solver::AddResult::added);
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.x, 1e-6);
        EXPECT_NEAR(y.value(), c.y, 1e-6);
    }
}

TEST(Solver, EditVariablesResolveIncrementally)
{
    // A window width w split into left and right halves with a minimum on the right.
    Variable w("w"), left("left"), right("right");
    Solver solver;
    solver.addConstraint({left + right, R::equal, w});
    solver.addConstraint({left, R::equal, right, kMedium});
    solver.addConstraint({right, R::greaterThanOrEqual, 100.0});
    ASSERT_TRUE(solver.addEditVariable(w, kStrong));
    EXPECT_FALSE(solver.addEditVariable(w, kStrong));

    struct Step {
        double width, left, right;
    };
    for (Step step : {Step{400, 200, 200}, Step{150, 50, 100}, Step{401, 200.5, 200.5}, Step{0, -100, 100}}) {
        solver.suggestValue(w, step.width);
        solver.updateVariables();
        EXPECT_NEAR(left.value(), step.left, 1e-6) << step.width;
        EXPECT_NEAR(right.value(), step.right, 1e-6) << step.width;
    }
    EXPECT_TRUE(solver.removeEditVariable(w));
    EXPECT_FALSE(solver.hasEditVariable(w));
}

TEST(Solver, UnsatisfiableRequiredIsRefusedAndLeavesTheSystemSolved)
{
    Variable x("x"), y("y");
    Solver solver;
    Constraint a(x, R::equal, 10.0);
    Constraint b(x + y, R::equal, 30.0);
    ASSERT_EQ(solver.addConstraint(a), Solver::AddResult::added);
    ASSERT_EQ(solver.addConstraint(b), Solver::AddResult::added);
    // A direct contradiction (all dummies) and one that needs the artificial phase to detect.
    Constraint direct(x, R::equal, 11.0);
    Constraint inequality(y, R::lessThanOrEqual, 5.0);
    EXPECT_EQ(solver.addConstraint(direct), Solver::AddResult::unsatisfiable);
    EXPECT_EQ(solver.addConstraint(inequality), Solver::AddResult::unsatisfiable);
    EXPECT_FALSE(solver.hasConstraint(direct));
    EXPECT_FALSE(solver.hasConstraint(inequality));
    EXPECT_EQ(solver.constraintCount(), 2u);

    solver.updateVariables();
    EXPECT_NEAR(x.value(), 10, 1e-9);
    EXPECT_NEAR(y.value(), 20, 1e-9);

    // The refused constraint can be added at a breakable strength and yields.
    EXPECT_EQ(solver.addConstraint(inequality.withStrength(kStrong)), Solver::AddResult::added);
    solver.updateVariables();
    EXPECT_NEAR(y.value(), 20, 1e-9);
}

TEST(Solver, RemovalRestoresTheWeakerSolutionAndDuplicatesAreHarmless)
{
    Variable x("x");
    Solver solver;
    Constraint preferred(x, R::equal, 100.0, kWeak);
    Constraint pinned(x, R::equal, 40.0);
    Constraint twin(x, R::equal, 40.0);
    solver.addConstraint(preferred);
    solver.addConstraint(pinned);
    EXPECT_EQ(solver.addConstraint(pinned), Solver::AddResult::duplicate);
    EXPECT_EQ(solver.addConstraint(twin), Solver::AddResult::added);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 40, 1e-9);

    EXPECT_TRUE(solver.removeConstraint(pinned));
    EXPECT_FALSE(solver.removeConstraint(pinned));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 40, 1e-9) << "the twin still holds";
    solver.removeConstraint(twin);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 100, 1e-9);
}

TEST(Solver, RemovingARequiredEqualityKeepsTheOnesThatRepeatIt)
{
    // Wishes pull x and y apart, and required equalities tie them; one of the equalities repeats what
    // the others say. Removing the first must leave the rest held, the repeated one included.
    Variable x("x"), y("y"), z("z");
    struct Case {
        const char* name;
        std::vector<Constraint> required;
    };
    std::vector<Case> cases = {
        {"the same equality twice", {{x + y, R::equal, 100.0}, {x + y, R::equal, 100.0}, {z, R::equal, y}}},
        {"an equality that two others imply",
         {{x + y, R::equal, 100.0}, {y, R::equal, z}, {x + z, R::equal, 100.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solver solver;
        solver.addConstraint({x, R::equal, 10.0, kMedium});
        solver.addConstraint({y, R::equal, 20.0, kWeak});
        solver.addConstraint({z, R::equal, 20.0, kWeak});
        for (const Constraint& constraint : c.required)
            ASSERT_EQ(solver.addConstraint(constraint), Solver::AddResult::added);
        ASSERT_TRUE(solver.removeConstraint(c.required.front()));
        solver.updateVariables();
        for (std::size_t i = 1; i < c.required.size(); ++i)
            EXPECT_NEAR(c.required[i].expression().value(), 0, 1e-9) << c.required[i].description();
        EXPECT_NEAR(x.value(), 10, 1e-9);
        EXPECT_NEAR(y.value(), 90, 1e-9);
        EXPECT_NEAR(z.value(), 90, 1e-9);
    }
}

TEST(Solver, SwappingExclusiveSetsNeverConflictsWhenRemovalComesFirst)
{
    Variable h("h"), stage("stage");
    Solver solver;
    solver.addConstraint({stage, R::equal, 600.0});
    Constraint full(h, R::equal, stage);
    Constraint fixed(h, R::equal, 55.0);
    Constraint fourteen(h, R::equal, 0.14 * Expression(stage));
    solver.addConstraint(full);
    for (int round = 0; round < 3; ++round) {
        solver.removeConstraint(full);
        ASSERT_EQ(solver.addConstraint(fixed), Solver::AddResult::added);
        solver.removeConstraint(fixed);
        ASSERT_EQ(solver.addConstraint(fourteen), Solver::AddResult::added);
        solver.updateVariables();
        EXPECT_NEAR(h.value(), 84, 1e-9);
        solver.removeConstraint(fourteen);
        ASSERT_EQ(solver.addConstraint(full), Solver::AddResult::added);
        solver.updateVariables();
        EXPECT_NEAR(h.value(), 600, 1e-9);
    }
}

TEST(Solver, EditAfterARefusedConstraintKeepsItsValue)
{
    Variable w("w"), x("x");
    Solver solver;
    solver.addEditVariable(w, kStrong);
    solver.suggestValue(w, 300);
    solver.addConstraint({x, R::equal, w - 10.0});
    solver.addConstraint({x, R::greaterThanOrEqual, 0.0});
    EXPECT_EQ(solver.addConstraint({x, R::equal, -5.0}), Solver::AddResult::unsatisfiable);
    solver.updateVariables();
    EXPECT_NEAR(w.value(), 300, 1e-9);
    EXPECT_NEAR(x.value(), 290, 1e-9);
    solver.suggestValue(w, 5);
    solver.updateVariables();
    // x ≥ 0 is required, so the edit yields.
    EXPECT_NEAR(x.value(), 0, 1e-9);
    EXPECT_NEAR(w.value(), 10, 1e-9);
}

TEST(Solver, LongChainYieldsCheapestWishesFirstThroughEditsAndRemovals)
{
    // A row of n items: each wishes to be 50 wide at its own weak weight (item i at i + 1) and must
    // be at least 10 + i % 5; the row must fit in the edited width w. Shrinking the row takes from
    // the cheapest wishes first, each down to its minimum. Hundreds of symbols and rows as long as
    // the chain exercise the tableau's row lookup well past small systems.
    constexpr int n = 80;
    Variable w("w");
    std::vector<Variable> position(n + 1), width(n);
    Solver solver;
    solver.addConstraint({position[0], R::equal, 0.0});
    for (int i = 0; i < n; ++i) {
        solver.addConstraint({position[i + 1], R::equal, position[i] + width[i] + 2.0});
        solver.addConstraint({width[i], R::greaterThanOrEqual, 10.0 + i % 5});
        solver.addConstraint({width[i], R::equal, 50.0, kWeak * (i + 1)});
    }
    Constraint fits(position[n], R::lessThanOrEqual, w);
    solver.addConstraint(fits);
    solver.addEditVariable(w, kStrong);

    auto expectWidths = [&](double rowWidth, const char* step) {
        SCOPED_TRACE(step);
        solver.updateVariables();
        double shortfall = std::max(0.0, n * 52.0 - rowWidth);
        for (int i = 0; i < n; ++i) {
            double give = std::min(shortfall, 40.0 - i % 5);
            shortfall -= give;
            ASSERT_NEAR(width[i].value(), 50 - give, 1e-6) << "item " << i;
        }
        EXPECT_NEAR(position[n].value(), std::min(rowWidth, n * 52.0), 1e-6);
    };
    solver.suggestValue(w, n * 52.0 + 100);
    expectWidths(n * 52.0 + 100, "room for every wish");
    solver.suggestValue(w, n * 52.0 - 1000.5);
    expectWidths(n * 52.0 - 1000.5, "the cheapest items shrink");
    solver.suggestValue(w, n * 52.0 - 2500);
    expectWidths(n * 52.0 - 2500, "most items shrink");
    ASSERT_TRUE(solver.removeConstraint(fits));
    expectWidths(n * 52.0, "nothing to fit");
    ASSERT_EQ(solver.addConstraint(fits), Solver::AddResult::added);
    expectWidths(n * 52.0 - 2500, "fitting again");
    solver.suggestValue(w, n * 52.0 - 3);
    expectWidths(n * 52.0 - 3, "back to nearly every wish");
}

TEST(Solver, RemovedConstraintLeavesNoResidueInTheObjective)
{
    // A button after a text in a 240-wide field: the button hugs its 2-point content and starts where
    // the text ends, both just below required, and the text hugs its 4 points more weakly. Removing
    // the button's hug leaves its error symbol in no row; the weights that cancelled on it in the
    // objective leave a rounding residue there unless the removal drops the symbol, and a negative
    // residue on a symbol that no row bounds reads as an unbounded objective. Each pair of weights
    // below leaves a negative residue.
    struct Case {
        double nearRequired;
        double textHug;
    };
    for (const Case& c :
         {Case{979489985.40869808, 177.82794100389228}, Case{1e9, 177.82794100389228}, Case{3e8, 3.3}}) {
        SCOPED_TRACE(testing::Message() << c.nearRequired << " over " << c.textHug);
        testsupport::LogCapture logs;
        Variable fieldLeading("fieldLeading"), fieldWidth("fieldWidth"), buttonLeading("buttonLeading"),
            buttonWidth("buttonWidth"), textWidth("textWidth");
        Constraint buttonHug(buttonWidth, R::lessThanOrEqual, 2.0, c.nearRequired);
        Solver solver;
        for (const Constraint& constraint : std::vector<Constraint>{
                 {fieldLeading, R::equal, 0.0},
                 {buttonLeading + buttonWidth, R::equal, fieldWidth},
                 {fieldWidth, R::equal, 240.0},
                 buttonHug,
                 {buttonLeading, R::equal, fieldLeading + textWidth, c.nearRequired},
                 {textWidth, R::lessThanOrEqual, 4.0, c.textHug},
             })
            ASSERT_EQ(solver.addConstraint(constraint), Solver::AddResult::added) << constraint.description();
        solver.updateVariables();
        EXPECT_NEAR(buttonWidth.value(), 2, 1e-6);
        EXPECT_NEAR(textWidth.value(), 238, 1e-6);

        ASSERT_TRUE(solver.removeConstraint(buttonHug));
        // Without the hug, a weak wish for a wide button is what the text's hug yields to least.
        ASSERT_EQ(solver.addConstraint({buttonWidth, R::equal, 200.0, kWeak}), Solver::AddResult::added);
        solver.updateVariables();
        EXPECT_NEAR(textWidth.value(), 4, 1e-6);
        EXPECT_NEAR(buttonLeading.value(), 4, 1e-6);
        EXPECT_NEAR(buttonWidth.value(), 236, 1e-6);
        EXPECT_EQ(logs.count(foundation::LogLevel::error), 0) << solver.dump();
    }
}

TEST(Solver, ARequiredEditIsNeverOutvotedByWeakerConstraints)
{
    // A window whose width W is edited at required holds views pinned 8 from either edge, each wishing
    // to be 600 wide at one priority. However many wishes there are, the suggested width holds.
    struct Case {
        int views;
        double priority;
    };
    for (Case c : {Case{1, 999}, Case{2, 999}, Case{8, 900}, Case{70, 800}, Case{3, 999.99}}) {
        SCOPED_TRACE(testing::Message() << c.views << " views at " << c.priority);
        Variable W("W");
        std::vector<Variable> left(static_cast<std::size_t>(c.views)), width(left.size());
        Solver solver;
        ASSERT_TRUE(solver.addEditVariable(W, strength::required));
        for (std::size_t i = 0; i < left.size(); ++i) {
            solver.addConstraint({left[i], R::equal, 8.0});
            solver.addConstraint({left[i] + width[i] + 8.0, R::equal, W});
            solver.addConstraint({width[i], R::equal, 600.0, priority(c.priority)});
        }
        for (double suggested : {300.0, 900.0, 616.0, 40.0}) {
            solver.suggestValue(W, suggested);
            solver.updateVariables();
            EXPECT_NEAR(W.value(), suggested, 1e-6);
            EXPECT_NEAR(width.back().value(), suggested - 16, 1e-6);
        }
        // Only a required constraint overrules the edit.
        ASSERT_EQ(solver.addConstraint({width.front(), R::greaterThanOrEqual, 100.0}),
                  Solver::AddResult::added);
        solver.updateVariables();
        EXPECT_NEAR(W.value(), 116, 1e-6);
    }
}

TEST(Solver, PrioritiesDecideBetweenLevelsAndSumsWithinOne)
{
    // x is wished for at several priorities, `count` wishes of each row of the table; the strongest
    // priority whose wishes are not all satisfiable at once decides, whatever the number of weaker ones,
    // and within one priority the errors are summed (the majority of equal wishes wins).
    struct Wish {
        double value;
        double priority;
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Wish> wishes;
        double x;
    };
    std::vector<Case> cases = {
        {"one stronger over fifty weaker", {{100, 751, 1}, {200, 750, 50}}, 100},
        {"neighbouring priorities below required", {{10, 999, 1}, {20, 998, 1}}, 10},
        {"neighbouring low priorities", {{10, 250, 1}, {20, 249, 300}}, 10},
        {"the majority within a priority", {{100, 750, 1}, {200, 750, 2}}, 200},
        {"a weaker level decides among the stronger one's ties",
         {{0, 750, 1}, {50, 750, 1}, {30, 250, 9}, {45, 1, 1}},
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variable x("x");
        Solver solver;
        solver.addConstraint({x, R::greaterThanOrEqual, -1000.0});
        for (const Wish& wish : c.wishes) {
            for (int i = 0; i < wish.count; ++i)
                ASSERT_EQ(solver.addConstraint({x, R::equal, wish.value, priority(wish.priority)}),
                          Solver::AddResult::added);
        }
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.x, 1e-6);
    }

    // An inequality at a priority holds against any number of weaker equalities, through edits too.
    Variable w("w"), x("x");
    Solver solver;
    solver.addEditVariable(w, priority(500));
    solver.addConstraint({x, R::lessThanOrEqual, w, priority(501)});
    for (int i = 0; i < 40; ++i)
        solver.addConstraint({x, R::equal, 300.0, priority(499)});
    for (double suggested : {100.0, 500.0, 250.0}) {
        solver.suggestValue(w, suggested);
        solver.updateVariables();
        EXPECT_NEAR(w.value(), suggested, 1e-6);
        EXPECT_NEAR(x.value(), std::min(suggested, 300.0), 1e-6);
    }
}

TEST(Solver, RemovalsLeaveNoFalseAlarmOfAnUnboundedObjective)
{
    // A row of three views in a window whose width is edited at required: the first placed and at least
    // 36 wide, the second wishing to be 95 wide at 800, the third 57 at 400. Removing the constraints
    // one by one from the last, and adding them again, must keep the solution right and log nothing.
    Variable W("W"), x0("x0"), w0("w0"), x1("x1"), w1("w1"), x2("x2"), w2("w2");
    std::vector<Constraint> constraints = {
        {x0, R::equal, 8.0},
        {w0, R::greaterThanOrEqual, 36.0},
        {x1, R::equal, x0 + w0 + 4.0},
        {x2, R::equal, x1 + w1 + 12.0},
        {x2 + w2 + 8.0, R::lessThanOrEqual, W},
        {w1, R::equal, 95.0, priority(800)},
        {w2, R::equal, 57.0, priority(400)},
    };
    for (bool editFirst : {true, false})
        for (double windowWidth : {320.0, 200.0, 120.0}) {
            SCOPED_TRACE(testing::Message() << windowWidth << (editFirst ? ", edit first" : ", edit last"));
            testsupport::LogCapture logs;
            Solver solver;
            if (editFirst)
                solver.addEditVariable(W, strength::required);
            for (const Constraint& constraint : constraints)
                ASSERT_EQ(solver.addConstraint(constraint), Solver::AddResult::added);
            if (!editFirst)
                solver.addEditVariable(W, strength::required);
            solver.suggestValue(W, windowWidth);
            // w1 holds its 95 (w2 has no minimum to stop it); w2 takes what is left once w0 has its 36.
            auto expectSolved = [&](const char* step) {
                SCOPED_TRACE(step);
                solver.updateVariables();
                EXPECT_NEAR(W.value(), windowWidth, 1e-6);
                EXPECT_NEAR(w1.value(), 95, 1e-6);
                EXPECT_NEAR(w2.value(), std::min(57.0, windowWidth - 32 - 36 - 95), 1e-6);
                EXPECT_GE(w0.value(), 36 - 1e-6);
                EXPECT_LE(x2.value() + w2.value() + 8, windowWidth + 1e-6);
            };
            expectSolved("all constraints");
            for (std::size_t removed = 1; removed <= 5; ++removed) {
                ASSERT_TRUE(solver.removeConstraint(constraints[constraints.size() - removed]));
                solver.suggestValue(W, windowWidth + static_cast<double>(removed));
            }
            solver.updateVariables();
            EXPECT_NEAR(x0.value(), 8, 1e-6);
            EXPECT_NEAR(W.value(), windowWidth + 5, 1e-6);
            for (std::size_t i = 2; i < constraints.size(); ++i)
                ASSERT_EQ(solver.addConstraint(constraints[i]), Solver::AddResult::added);
            solver.suggestValue(W, windowWidth);
            expectSolved("added again");
            EXPECT_EQ(logs.count(foundation::LogLevel::error), 0) << solver.dump();
        }
}

TEST(Solver, TheObjectivesToleranceScalesWithItsWeight)
{
    // A rounding residue of weights near 1e9 is zero to a row of that weight, while a coefficient that
    // truly lowers it is not; to a row of weight 1 the same residue is a real coefficient.
    using detail::ObjectiveRow;
    using detail::Symbol;
    Symbol residue{1, Symbol::Kind::error}, real{2, Symbol::Kind::error}, dummy{3, Symbol::Kind::dummy};
    ObjectiveRow heavy(priority(999));
    heavy.insert(residue, priority(999));
    heavy.insert(residue, -priority(999) - 5e-8);
    heavy.insert(dummy, -10.0);
    EXPECT_FALSE(heavy.mostNegative().isValid()) << "a residue, and a dummy never enters";
    heavy.insert(real, -1e-3 * priority(999));
    EXPECT_EQ(heavy.mostNegative(), real);
    EXPECT_FALSE(heavy.mostNegative([](Symbol) { return false; }).isValid());

    ObjectiveRow light(1);
    light.insert(residue, -5e-8);
    EXPECT_EQ(light.mostNegative(), residue);
}

TEST(Solver, ARefusedConstraintLeavesTheTableauAsItWas)
{
    // Two views side by side in an edited width: refusing a required constraint that contradicts them
    // leaves the tableau exactly as it was, symbols and all, so nothing on screen moves (a rebuild
    // would make every symbol anew); and the system goes on.
    Variable w("w"), a("a"), aw("aw"), b("b"), bw("bw");
    Solver solver;
    solver.addEditVariable(w, kStrong);
    solver.suggestValue(w, 400);
    for (const Constraint& constraint : std::vector<Constraint>{
             {a, R::equal, 10.0},
             {aw, R::greaterThanOrEqual, 50.0},
             {aw, R::equal, 120.0, kWeak},
             {b, R::greaterThanOrEqual, a + aw + 8.0},
             {b + bw + 10.0, R::equal, w},
             {bw, R::greaterThanOrEqual, 30.0},
             {bw, R::equal, 100.0, kMedium},
         })
        ASSERT_EQ(solver.addConstraint(constraint), Solver::AddResult::added);
    solver.updateVariables();
    std::string before = solver.dump();
    double positions[] = {a.value(), aw.value(), b.value(), bw.value()};
    struct Case {
        const char* name;
        Constraint constraint;
    };
    std::vector<Case> refused = {
        {"the views overlap", {b + bw, R::lessThanOrEqual, a + aw}},
        {"the second view before the first", {b, R::lessThanOrEqual, a}},
        {"a minimum broken", {aw + bw, R::lessThanOrEqual, 60.0}},
        {"an equality beyond the edge", {b + bw, R::equal, w + 30.0}},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : refused) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(solver.addConstraint(c.constraint), Solver::AddResult::unsatisfiable);
            EXPECT_FALSE(solver.hasConstraint(c.constraint));
            EXPECT_EQ(solver.dump(), before);
        }
    }
    solver.updateVariables();
    EXPECT_EQ(a.value(), positions[0]);
    EXPECT_EQ(aw.value(), positions[1]);
    EXPECT_EQ(b.value(), positions[2]);
    EXPECT_EQ(bw.value(), positions[3]);
    EXPECT_EQ(solver.constraintCount(), 7u);

    // Edits, adds and removals work on as before.
    solver.suggestValue(w, 200);
    Constraint gap(b, R::equal, a + aw + 20.0, kStrong);
    ASSERT_EQ(solver.addConstraint(gap), Solver::AddResult::added);
    solver.updateVariables();
    EXPECT_NEAR(bw.value(), 100, 1e-9);
    EXPECT_NEAR(b.value(), 90, 1e-9);
    EXPECT_NEAR(aw.value(), 60, 1e-9);
    ASSERT_TRUE(solver.removeConstraint(gap));
    solver.updateVariables();
    EXPECT_NEAR(aw.value(), 72, 1e-9);
}

TEST(Solver, DumpNamesVariablesAndConstraints)
{
    Variable width("width");
    Solver solver;
    solver.addConstraint({width, R::greaterThanOrEqual, 10.0});
    std::string dump = solver.dump();
    EXPECT_NE(dump.find("width"), std::string::npos);
    EXPECT_NE(dump.find(">= 0 | required"), std::string::npos);
}

// A window that rebuilds its layout (a reset, then every constraint again) each time its content
// changes lives as long as the program: every rebuild must make the same tableau, not one numbered on
// from the last, whose tables grow with each number ever given out.
TEST(Solver, EachRebuildAfterAResetMakesTheSameTableau)
{
    Variable left("left"), width("width"), right("right");
    const std::vector<Constraint> constraints = {{left, R::equal, 10.0},
                                                 {width, R::greaterThanOrEqual, 100.0},
                                                 {width, R::equal, 400.0, kWeak},
                                                 {right, R::equal, left + width}};
    Solver solver;
    std::string first;
    for (int rebuild = 0; rebuild < 50; ++rebuild) {
        solver.reset();
        for (const Constraint& constraint : constraints)
            ASSERT_EQ(solver.addConstraint(constraint), Solver::AddResult::added);
        ASSERT_TRUE(solver.addEditVariable(width, kStrong));
        solver.suggestValue(width, 250.0);
        solver.updateVariables();
        EXPECT_DOUBLE_EQ(right.value(), 260.0);
        // The tableau and the symbols' names; the constraint list follows, in no fixed order.
        std::string dump = solver.dump();
        dump = dump.substr(0, dump.find("\nConstraints\n"));
        if (rebuild == 0)
            first = dump;
        else
            ASSERT_EQ(dump, first) << "rebuild " << rebuild;
    }
}

} // namespace
