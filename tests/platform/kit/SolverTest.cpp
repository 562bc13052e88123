#include "platform/kit/layout/Solver.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit::solver;
using R = Relation;

namespace {

constexpr double kStrong = strength::strong;
constexpr double kMedium = strength::medium;
constexpr double kWeak = strength::weak;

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
        {"required equalities", [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x + y, R::equal, 10.0}, {x - y, R::equal, 2.0}};
         }, 6, 4},
        {"weak yields to strong", [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x, R::equal, 10.0, kWeak}, {x, R::equal, 20.0, kStrong},
                                            {y, R::equal, x, kMedium}};
         }, 20, 20},
        {"inequality clamps a weak wish", [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x, R::lessThanOrEqual, 50.0}, {x, R::equal, 100.0, kWeak},
                                            {y, R::greaterThanOrEqual, x + 5.0}};
         }, 50, 55},
        {"multiplier on the right", [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{y, R::equal, 200.0}, {x, R::equal, 0.86 * Expression(y)}};
         }, 172, 200},
        {"inequality not binding", [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x, R::greaterThanOrEqual, 10.0}, {x, R::equal, 30.0, kMedium},
                                            {y, R::equal, 0.0, kWeak}};
         }, 30, 0},
        {"required wins over any weaker weight", [](Variable& x, Variable& y) {
             return std::vector<Constraint>{{x, R::equal, 1.0, kStrong * 1000}, {x, R::equal, 7.0},
                                            {y, R::equal, 2.0 * Expression(x)}};
         }, 7, 14},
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
    for (const Case& c : {Case{979489985.40869808, 177.82794100389228}, Case{1e9, 177.82794100389228},
                          Case{3e8, 3.3}}) {
        SCOPED_TRACE(testing::Message() << c.nearRequired << " over " << c.textHug);
        LogCapture logs;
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
