// The roster-like window of the layout benchmark: rows of a label and a button in horizontal stacks,
// the rows in a vertical stack that fills the window. About 500 views and 2,000 constraints.
//
//   first solve         the first layout pass of the whole window (build the system, solve, frames)
//   incremental resize  the window one point wider or narrower, then a layout pass
//   solver only         the same system in a bare solver: add everything, one edit-variable update, a
//                       refused required constraint (it contradicts one already there), a constraint
//                       removed and added again, and every constraint removed one by one
//
// Set CORVANA_LAYOUT_EXPORT=<file> to write the solver's system as JSON for bench/layout/kiwi_compare.py,
// which times kiwisolver on the same system.

#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/layout/Solver.h"
#include "platform/kit/views/StackView.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace kit;

namespace {

// Three views a row (the row, its name, its button) make 498; the list and the content view bring
// that to 500.
constexpr int kRows = 166;

// A leaf view whose natural size is given, so the layout work contains no measuring of text or
// images.
class Sized final : public View {
public:
    explicit Sized(Size size)
        : _size(size)
    {
    }
    Size intrinsicContentSize() const override { return _size; }

private:
    Size _size;
};

struct Roster {
    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 320, 4000));
    std::shared_ptr<StackView> list = std::make_shared<StackView>();

    Roster()
    {
        auto content = window->contentView();
        list->setOrientation(LayoutOrientation::vertical);
        list->setAlignment(LayoutAttribute::width);
        list->setSpacing(2);
        // Otherwise the list's frame would itself be turned into constraints, which would compete
        // with the anchors below.
        list->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(list);
        // The insets of 8 leave the list 304 of the window's 320 points. Its bottom is not tied,
        // so the rows and their spacing decide its height.
        LayoutConstraint::activate({list->topAnchor().constraint(content->topAnchor()),
                                    list->leadingAnchor().constraint(content->leadingAnchor(), 8),
                                    list->trailingAnchor().constraint(content->trailingAnchor(), -8)});
        for (int i = 0; i < kRows; ++i) {
            auto row = std::make_shared<StackView>();
            // Widths run from 60 to 99 and repeat every 40 rows, so neighbouring rows do not share
            // the same numbers.
            auto name = std::make_shared<Sized>(Size{static_cast<double>(60 + i % 40), 16});
            name->setContentCompressionResistancePriority(LayoutPriority(749), LayoutOrientation::horizontal);
            auto button = std::make_shared<Sized>(Size{24, 24});
            button->setContentHuggingPriority(LayoutPriority::defaultHigh, LayoutOrientation::horizontal);
            row->addView(name, StackViewGravity::leading);
            row->addView(button, StackViewGravity::trailing);
            list->addArrangedSubview(row);
        }
    }
};

int countViews(const View& view)
{
    int count = 1;
    for (const auto& subview : view.subviews())
        count += countViews(*subview);
    return count;
}

// Sums the constraints held by the views themselves. This can differ from the number in the
// solver, which FirstSolve reports as a separate counter.
int countConstraints(const View& view)
{
    int count = static_cast<int>(view.constraints().size());
    for (const auto& subview : view.subviews())
        count += countConstraints(*subview);
    return count;
}

// Writes the constraints, then the edit variables, as one JSON object. A file that cannot be
// opened is passed over silently, and the benchmark goes on without an export.
void exportSystem(const solver::Solver& solver, const char* path)
{
    std::FILE* out = std::fopen(path, "w");
    if (!out)
        return;
    std::map<const void*, int> index;
    auto variable = [&](const solver::Variable& v) {
        // The size is read before the insertion, so a new variable gets the next free number and a
        // known one keeps its own: a, b, a gives 0, 1, 0.
        auto [it, added] = index.emplace(v.identity(), static_cast<int>(index.size()));
        return it->second;
    };
    std::fprintf(out, "{\"constraints\": [\n");
    auto constraints = solver.constraints();
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        const auto& c = constraints[i];
        std::string terms;
        for (const auto& term : c.expression().terms())
            terms += fmt::format("{}[{}, {}]", terms.empty() ? "" : ", ", variable(term.variable),
                                 term.coefficient);
        const char* op = c.relation() == solver::Relation::equal             ? "=="
                         : c.relation() == solver::Relation::lessThanOrEqual ? "<="
                                                                             : ">=";
        // 17 significant digits let a double be read back exactly. Strength is either a quoted
        // word or a bare number; the formatted temporary lives until the call ends, so its c_str()
        // stays valid.
        std::fprintf(out, "  {\"terms\": [%s], \"constant\": %.17g, \"op\": \"%s\", \"strength\": %s}%s\n",
                     terms.c_str(), c.expression().constant(), op,
                     c.isRequired() ? "\"required\"" : fmt::format("{:.17g}", c.strength()).c_str(),
                     i + 1 < constraints.size() ? "," : "");
    }
    std::fprintf(out, "], \"edits\": [\n");
    auto edits = solver.editVariables();
    for (std::size_t i = 0; i < edits.size(); ++i)
        std::fprintf(out, "  {\"variable\": %d, \"strength\": %.17g, \"value\": %.17g}%s\n",
                     variable(edits[i].variable), edits[i].strength, edits[i].value,
                     i + 1 < edits.size() ? "," : "");
    // Written last because the edits can still add variables that no constraint mentioned.
    std::fprintf(out, "], \"variables\": %zu}\n", index.size());
    std::fclose(out);
}

// Times only the first layout pass. Building the window, counting its views and destroying it all
// happen while the clock is paused.
void FirstSolve(benchmark::State& state)
{
    int views = 0, constraints = 0;
    std::size_t solverConstraints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto roster = std::make_unique<Roster>();
        state.ResumeTiming();
        roster->window->layoutIfNeeded();
        state.PauseTiming();
        views = countViews(*roster->window->contentView());
        constraints = countConstraints(*roster->window->contentView());
        solverConstraints = roster->window->contentView()->layoutSolver()->constraintCount();
        // Destroyed here, while paused; left to the end of the loop body, the teardown would be
        // timed.
        roster.reset();
        state.ResumeTiming();
    }
    state.counters["views"] = views;
    state.counters["constraints"] = constraints;
    state.counters["solverConstraints"] = static_cast<double>(solverConstraints);
}
BENCHMARK(FirstSolve)->Unit(benchmark::kMillisecond);

void IncrementalResize(benchmark::State& state)
{
    Roster roster;
    // The first solve is done before the loop, which then measures only changes to a solved
    // system. The export below needs it too, since it reads the solver's constraints.
    roster.window->layoutIfNeeded();
    if (const char* path = std::getenv("CORVANA_LAYOUT_EXPORT"))
        exportSystem(*roster.window->contentView()->layoutSolver(), path);
    double width = 320;
    for (auto _ : state) {
        // Alternates 321, 320, 321, so each iteration asks for a width other than the current one.
        width = width == 320 ? 321 : 320;
        roster.window->setContentSize({width, 4000});
        roster.window->layoutIfNeeded();
    }
    benchmark::DoNotOptimize(roster.list->frame());
}
BENCHMARK(IncrementalResize)->Unit(benchmark::kMicrosecond);

// The same system in a bare solver, without views: what kiwisolver is compared against.
struct System {
    std::vector<solver::Constraint> constraints;
    std::vector<solver::Solver::EditVariable> edits;
    // Takes the constraints and edits from a window that has been laid out once. The window goes
    // away when the constructor ends; the benchmarks work from the two vectors.
    System()
    {
        Roster roster;
        roster.window->layoutIfNeeded();
        const auto* solver = roster.window->contentView()->layoutSolver();
        constraints = solver->constraints();
        edits = solver->editVariables();
    }
};

// Built on the first call and shared by the solver benchmarks. They call it before their timed
// loops, so the window's construction is not measured.
const System& system()
{
    static System instance;
    return instance;
}

void SolverFirstSolve(benchmark::State& state)
{
    const System& sys = system();
    for (auto _ : state) {
        // Made and destroyed inside the loop, so the figure includes the solver's own setup and
        // teardown.
        solver::Solver solver;
        for (const auto& edit : sys.edits) {
            solver.addEditVariable(edit.variable, edit.strength);
            solver.suggestValue(edit.variable, edit.value);
        }
        for (const auto& constraint : sys.constraints)
            solver.addConstraint(constraint);
        solver.updateVariables();
    }
}
BENCHMARK(SolverFirstSolve)->Unit(benchmark::kMillisecond);

void SolverEditUpdate(benchmark::State& state)
{
    const System& sys = system();
    solver::Solver solver;
    for (const auto& edit : sys.edits) {
        solver.addEditVariable(edit.variable, edit.strength);
        solver.suggestValue(edit.variable, edit.value);
    }
    for (const auto& constraint : sys.constraints)
        solver.addConstraint(constraint);
    solver.updateVariables();
    // The first edit variable is the one moved, so the system must hold at least one.
    const auto& width = sys.edits.front().variable;
    double base = sys.edits.front().value;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // Computed from the fixed base, so the value never drifts: from 320 it goes 321, 320, 321.
        solver.suggestValue(width, base + (wide ? 1 : 0));
        solver.updateVariables();
    }
}
BENCHMARK(SolverEditUpdate)->Unit(benchmark::kMicrosecond);

// Counts the error lines the solver writes while it exists (and keeps them off the terminal).
class ErrorCount {
public:
    // Adds the sink for the lifetime of this object; the destructor removes the same one, so the
    // place of the declaration decides which errors are counted.
    ErrorCount() { foundation::Log::addSink(_sink); }
    ~ErrorCount() { foundation::Log::removeSink(_sink); }
    int count() const { return _sink->errors; }

private:
    struct Sink final : foundation::LogSink {
        int errors = 0;
        void write(const foundation::LogRecord& record) override
        {
            // The comparison adds 1 for a record of exactly the error level and 0 for others.
            errors += record.level == foundation::LogLevel::error;
        }
    };
    std::shared_ptr<Sink> _sink = std::make_shared<Sink>();
};

// Loads the system in the order SolverFirstSolve uses: an edit variable is registered before a
// value is suggested for it, the constraints follow, and one update ends the load.
void addSystem(solver::Solver& solver, const System& sys)
{
    for (const auto& edit : sys.edits) {
        solver.addEditVariable(edit.variable, edit.strength);
        solver.suggestValue(edit.variable, edit.value);
    }
    for (const auto& constraint : sys.constraints)
        solver.addConstraint(constraint);
    solver.updateVariables();
}

// A required constraint that contradicts a required inequality of the window (the one nearest the middle
// of the list): e >= 0 is there, e <= -10 is added and refused, every time.
void SolverRefusedConstraint(benchmark::State& state)
{
    const System& sys = system();
    solver::Solver solver;
    addSystem(solver, sys);
    const solver::Constraint* contradicted = nullptr;
    std::size_t middle = sys.constraints.size() / 2;
    for (std::size_t distance = 0; !contradicted && distance <= middle; ++distance) {
        // Searches outwards from the middle: of 10 constraints it tries 5, then 4 and 6, down to 0
        // and 10, which the clamp below turns into 9. Distance never exceeds middle, so the
        // subtraction cannot wrap.
        for (std::size_t index : {middle - distance, middle + distance}) {
            const auto& c = sys.constraints[std::min(index, sys.constraints.size() - 1)];
            // Equalities are passed over, and so are inequalities on a single variable; the
            // conflict has to involve a relation between variables.
            if (c.isRequired() && c.relation() != solver::Relation::equal &&
                c.expression().terms().size() > 1) {
                contradicted = &c;
                break;
            }
        }
    }
    if (!contradicted) {
        state.SkipWithError("no required inequality in the window");
        return;
    }
    double sign = contradicted->relation() == solver::Relation::greaterThanOrEqual ? 1 : -1;
    // The sign makes both directions conflict: e >= 0 meets e <= -10, while e <= 0 meets -e <=
    // -10, which is e >= 10.
    solver::Constraint conflict(sign * contradicted->expression(), solver::Relation::lessThanOrEqual, -10.0);
    // Declared after the system is loaded, so only errors from the refused additions are counted.
    ErrorCount errors;
    int refused = 0;
    for (auto _ : state)
        refused += solver.addConstraint(conflict) == solver::Solver::AddResult::unsatisfiable;
    // Averaged over the iterations, so 1 means that every attempt was refused. The error lines
    // below are a total instead.
    state.counters["refused"] = benchmark::Counter(refused, benchmark::Counter::kAvgIterations);
    state.counters["errorLines"] = errors.count();
}
BENCHMARK(SolverRefusedConstraint)->Unit(benchmark::kMicrosecond);

// Every non-required constraint of the window in turn removed and added again, as swapping a view's
// constraints does.
void SolverRemoveAndAddAgain(benchmark::State& state)
{
    const System& sys = system();
    solver::Solver solver;
    addSystem(solver, sys);
    // Points into the shared system, which is const and lives until the program ends. At least one
    // entry is needed, as the index below is taken modulo their number.
    std::vector<const solver::Constraint*> weak;
    for (const auto& constraint : sys.constraints) {
        if (!constraint.isRequired())
            weak.push_back(&constraint);
    }
    ErrorCount errors;
    std::size_t next = 0;
    for (auto _ : state) {
        const solver::Constraint& constraint = *weak[next];
        next = (next + 1) % weak.size();
        // The constraint is back before the variables are updated, so every iteration starts from
        // the same set and one update covers both steps.
        solver.removeConstraint(constraint);
        solver.addConstraint(constraint);
        solver.updateVariables();
    }
    state.counters["errorLines"] = errors.count();
}
BENCHMARK(SolverRemoveAndAddAgain)->Unit(benchmark::kMicrosecond);

// Every constraint of the window removed one by one, the last added first, as closing the window does
// (the system built again, untimed, between rounds).
void SolverRemovals(benchmark::State& state)
{
    const System& sys = system();
    // Lives across all rounds, so errors logged while the system is rebuilt are counted along with
    // those from the removals.
    ErrorCount errors;
    for (auto _ : state) {
        state.PauseTiming();
        auto solver = std::make_unique<solver::Solver>();
        addSystem(*solver, sys);
        state.ResumeTiming();
        // Only constraints are removed; the edit variables stay in the solver for the final
        // update.
        for (auto it = sys.constraints.rbegin(); it != sys.constraints.rend(); ++it)
            solver->removeConstraint(*it);
        solver->updateVariables();
        state.PauseTiming();
        // Frees the solver while the clock is paused, so that its destruction is not counted as
        // removal time.
        solver.reset();
        state.ResumeTiming();
    }
    state.counters["removed"] = static_cast<double>(sys.constraints.size());
    // Given per round: 30 error lines over 10 rounds show as 3.
    state.counters["errorLines"] = benchmark::Counter(errors.count(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SolverRemovals)->Unit(benchmark::kMillisecond);

} // namespace
