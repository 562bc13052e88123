#include "platform/kit/layout/Solver.h"

#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Sequences of adds, removals, re-adds, edits and suggestions. After each operation the required
// constraints hold, nothing is logged as an error, and a required constraint is refused only when the
// others leave it no room; and, held against the constraints that remain solved from scratch in a fresh
// solver, the errors summed strength by strength and ranked from the strongest are the same in both.
// Neither may be the better: the incremental answer must be an optimum, and so must the fresh one.
//
// A sequence is written as bench/layout's solver_replay reads it, so that one found by
// bench/layout/kiwi_compare.py (or printed by a failure here) can be kept as a case as it stands:
//
//   variables N                      the unknowns v0 … vN−1
//   add ID OP STRENGTH CONSTANT K  V1 C1 … VK CK
//                                    Σ Ci × vVi + CONSTANT  OP  0, OP one of == <= >=, STRENGTH a
//                                    number or "required"; an ID seen before adds that constraint again
//   remove ID
//   edit V STRENGTH
//   unedit V
//   suggest V VALUE
//   # ...                            a comment

using namespace kit::solver;

namespace {

struct Operation {
    enum class Kind { add, remove, edit, unedit, suggest };
    Kind kind = Kind::add;
    long id = 0;
    std::vector<std::pair<int, double>> terms;
    double constant = 0;
    Relation relation = Relation::equal;
    double strength = strength::required;
    int variable = 0;
    double value = 0;
};

std::string strengthText(double value)
{
    if (strength::isRequired(value))
        return "required";
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

std::string lineFor(const Operation& op)
{
    std::ostringstream out;
    out.precision(17);
    switch (op.kind) {
    case Operation::Kind::add: {
        const char* relation = op.relation == Relation::equal             ? "=="
                               : op.relation == Relation::lessThanOrEqual ? "<="
                                                                          : ">=";
        out << "add " << op.id << ' ' << relation << ' ' << strengthText(op.strength) << ' ' << op.constant
            << ' ' << op.terms.size();
        for (auto [variable, coefficient] : op.terms)
            out << ' ' << variable << ' ' << coefficient;
        break;
    }
    case Operation::Kind::remove:
        out << "remove " << op.id;
        break;
    case Operation::Kind::edit:
        out << "edit " << op.variable << ' ' << strengthText(op.strength);
        break;
    case Operation::Kind::unedit:
        out << "unedit " << op.variable;
        break;
    case Operation::Kind::suggest:
        out << "suggest " << op.variable << ' ' << op.value;
        break;
    }
    return out.str();
}

struct Script {
    int variables = 0;
    std::vector<Operation> operations;
};

Script parse(const std::string& text)
{
    Script script;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#')
            continue;
        Operation op;
        auto readStrength = [&] {
            std::string value;
            in >> value;
            return value == "required" ? strength::required : std::stod(value);
        };
        if (word == "variables") {
            in >> script.variables;
            continue;
        }
        if (word == "add") {
            std::string relation;
            std::size_t count = 0;
            in >> op.id >> relation;
            op.relation = relation == "=="   ? Relation::equal
                          : relation == "<=" ? Relation::lessThanOrEqual
                                             : Relation::greaterThanOrEqual;
            op.strength = readStrength();
            in >> op.constant >> count;
            for (std::size_t i = 0; i < count; ++i) {
                int variable = 0;
                double coefficient = 0;
                in >> variable >> coefficient;
                op.terms.emplace_back(variable, coefficient);
            }
        } else if (word == "remove") {
            op.kind = Operation::Kind::remove;
            in >> op.id;
        } else if (word == "edit") {
            op.kind = Operation::Kind::edit;
            in >> op.variable;
            op.strength = readStrength();
        } else if (word == "unedit") {
            op.kind = Operation::Kind::unedit;
            in >> op.variable;
        } else {
            EXPECT_EQ(word, "suggest") << line;
            op.kind = Operation::Kind::suggest;
            in >> op.variable >> op.value;
        }
        EXPECT_FALSE(in.fail()) << line;
        script.operations.push_back(std::move(op));
    }
    return script;
}

// How far the values are from satisfying lhs OP 0.
double violation(double lhs, Relation relation)
{
    switch (relation) {
    case Relation::equal:
        return std::abs(lhs);
    case Relation::lessThanOrEqual:
        return std::max(lhs, 0.0);
    case Relation::greaterThanOrEqual:
        return std::max(-lhs, 0.0);
    }
    return 0;
}

// The errors summed strength by strength, the strongest first (an edit asked for at required ranks
// above every strength), and how many constraints each sum is of.
struct Level {
    double sum = 0;
    int count = 0;
};
using Levels = std::map<double, Level, std::greater<>>;

std::string describe(const Levels& levels)
{
    std::ostringstream out;
    out.precision(12);
    for (const auto& [strength, level] : levels)
        out << ' ' << strengthText(strength) << ": " << level.sum << ';';
    return out.str();
}

// Two sums of `count` errors (in points) equal but for rounding: a ten-millionth of a point each, which
// an incremental solution gathers over hundreds of pivots. Tight, for where priorities and sums part, a
// stronger level may be better by a fraction of a point that pays for whole points at a weaker one.
bool same(double a, double b, int count)
{
    return std::abs(a - b) <= 1e-6 + 1e-7 * count + 1e-8 * std::max(std::abs(a), std::abs(b));
}

// Drives one solver through a sequence and checks every step against a fresh solve.
class Replay {
public:
    explicit Replay(int variables)
    {
        for (int i = 0; i < variables; ++i)
            _variables.emplace_back("v" + std::to_string(i));
        _script.push_back("variables " + std::to_string(variables));
    }

    // Whether the next step compares the solution with a fresh solve (the costly check).
    bool compareFresh = true;

    // The first fault after the operation, or nothing.
    std::optional<std::string> step(const Operation& op)
    {
        _script.push_back(lineFor(op));
        int errorsBefore = _logs.count(foundation::LogLevel::error);
        switch (op.kind) {
        case Operation::Kind::add: {
            auto it = _constraints.try_emplace(op.id, op, constraintFor(op, _variables)).first;
            Solver::AddResult result = _solver.addConstraint(it->second.handle);
            if (result == Solver::AddResult::added) {
                _present[op.id] = _nextOrder++;
            } else if (result == Solver::AddResult::unsatisfiable) {
                if (!strength::isRequired(op.strength))
                    return "a constraint below required was refused";
                if (!freshRefuses(it->second.op))
                    return "a required constraint was refused that the others leave room for";
            } else if (!_present.count(op.id)) {
                return "an add of a constraint not in the solver was called a duplicate";
            }
            break;
        }
        case Operation::Kind::remove: {
            auto it = _constraints.find(op.id);
            bool removed = it != _constraints.end() && _solver.removeConstraint(it->second.handle);
            if (removed != (_present.erase(op.id) == 1))
                return "the removal disagrees about whether the constraint was there";
            break;
        }
        case Operation::Kind::edit:
            if (_solver.addEditVariable(_variables.at(op.variable), op.strength))
                _edits[op.variable] = {op.strength, 0.0};
            break;
        case Operation::Kind::unedit:
            if (_solver.removeEditVariable(_variables.at(op.variable)))
                _edits.erase(op.variable);
            break;
        case Operation::Kind::suggest:
            if (auto it = _edits.find(op.variable); it != _edits.end()) {
                _solver.suggestValue(_variables.at(op.variable), op.value);
                it->second.value = op.value;
            }
            break;
        }
        if (_logs.count(foundation::LogLevel::error) != errorsBefore)
            return "the solver logged: " + _logs.messages(foundation::LogLevel::error).back();
        _solver.updateVariables();
        std::vector<double> values;
        for (const Variable& variable : _variables)
            values.push_back(variable.value());
        if (auto broken = brokenRequired(values))
            return broken;
        if (!compareFresh)
            return std::nullopt;

        std::vector<Variable> freshVariables(_variables.size());
        Solver fresh;
        if (auto failed = build(fresh, freshVariables))
            return failed;
        if (_logs.count(foundation::LogLevel::error) != errorsBefore)
            return "the fresh solve logged: " + _logs.messages(foundation::LogLevel::error).back();
        fresh.updateVariables();
        std::vector<double> reference;
        for (const Variable& variable : freshVariables)
            reference.push_back(variable.value());
        if (auto broken = brokenRequired(reference))
            return "the fresh solve: " + *broken;
        Levels kit = levels(values), ref = levels(reference);
        for (const auto& [strength, level] : kit) {
            double other = ref[strength].sum;
            if (!same(level.sum, other, level.count)) {
                std::string which = level.sum > other ? "the incremental solution is off the optimum"
                                                      : "the fresh solution is off the optimum";
                return which + " at strength " + strengthText(strength) + "; incremental" + describe(kit) +
                       " fresh" + describe(ref);
            }
        }
        return std::nullopt;
    }

    // The sequence so far, as a script.
    std::string script() const
    {
        std::string text;
        for (const std::string& line : _script)
            text += line + "\n";
        return text;
    }

private:
    struct Stored {
        Stored(const Operation& op, Constraint handle)
            : op(op)
            , handle(std::move(handle))
        {
        }
        Operation op;
        Constraint handle;
    };
    struct Edit {
        double strength;
        double value;
    };

    static Constraint constraintFor(const Operation& op, const std::vector<Variable>& variables)
    {
        std::vector<Term> terms;
        for (auto [variable, coefficient] : op.terms)
            terms.push_back({variables.at(variable), coefficient});
        return Constraint(Expression(std::move(terms), op.constant), op.relation, 0.0, op.strength);
    }

    // The edit variables with their values, then the constraints that remain in the order they were
    // added, in a fresh solver.
    std::optional<std::string> build(Solver& fresh, const std::vector<Variable>& variables) const
    {
        std::vector<std::pair<std::uint64_t, long>> ordered;
        for (auto [id, order] : _present)
            ordered.emplace_back(order, id);
        std::sort(ordered.begin(), ordered.end());
        for (auto [variable, edit] : _edits) {
            fresh.addEditVariable(variables.at(variable), edit.strength);
            fresh.suggestValue(variables.at(variable), edit.value);
        }
        for (auto [order, id] : ordered) {
            if (fresh.addConstraint(constraintFor(_constraints.at(id).op, variables)) !=
                Solver::AddResult::added)
                return "a fresh solver refuses constraint " + std::to_string(id) + " of those that remain";
        }
        return std::nullopt;
    }

    // Whether a fresh solver holding the constraints that remain refuses `op` too.
    bool freshRefuses(const Operation& op) const
    {
        std::vector<Variable> variables(_variables.size());
        Solver fresh;
        return !build(fresh, variables) &&
               fresh.addConstraint(constraintFor(op, variables)) == Solver::AddResult::unsatisfiable;
    }

    std::optional<std::string> brokenRequired(const std::vector<double>& values) const
    {
        for (auto [id, order] : _present) {
            const Operation& op = _constraints.at(id).op;
            if (!strength::isRequired(op.strength))
                continue;
            double lhs = op.constant, scale = 1 + std::abs(op.constant);
            for (auto [variable, coefficient] : op.terms) {
                lhs += coefficient * values.at(variable);
                scale += std::abs(coefficient * values.at(variable));
            }
            if (violation(lhs, op.relation) > 1e-7 * scale)
                return "required constraint " + std::to_string(id) + " is broken by " +
                       std::to_string(violation(lhs, op.relation));
        }
        return std::nullopt;
    }

    Levels levels(const std::vector<double>& values) const
    {
        Levels result;
        for (auto [id, order] : _present) {
            const Operation& op = _constraints.at(id).op;
            if (strength::isRequired(op.strength))
                continue;
            double lhs = op.constant;
            for (auto [variable, coefficient] : op.terms)
                lhs += coefficient * values.at(variable);
            Level& level = result[op.strength];
            level.sum += violation(lhs, op.relation);
            ++level.count;
        }
        for (auto [variable, edit] : _edits) {
            Level& level = result[edit.strength];
            level.sum += std::abs(values.at(variable) - edit.value);
            ++level.count;
        }
        return result;
    }

    testsupport::LogCapture _logs;
    Solver _solver;
    std::vector<Variable> _variables;
    std::map<long, Stored> _constraints;
    std::map<long, std::uint64_t> _present;
    std::map<int, Edit> _edits;
    std::uint64_t _nextOrder = 1;
    std::vector<std::string> _script;
};

// Runs the whole sequence; the first fault, with the sequence up to it. The fresh solve is compared at
// every `every`th operation and at the last (1: at every one, 0: at the last only); the other checks
// run at every operation.
std::optional<std::string> firstFault(const Script& script, std::size_t every = 1)
{
    Replay replay(script.variables);
    for (std::size_t i = 0; i < script.operations.size(); ++i) {
        replay.compareFresh = (every != 0 && (i + 1) % every == 0) || i + 1 == script.operations.size();
        if (auto fault = replay.step(script.operations[i]))
            return "step " + std::to_string(i + 1) + " (" + lineFor(script.operations[i]) + "): " + *fault +
                   "\n" + replay.script();
    }
    return std::nullopt;
}

// Sequences that went wrong, each shrunk from a random one to the operation that showed the fault (the
// files say which, and how); bench/layout/kiwi_compare.py --replay checks one against kiwisolver.
class KeptSequence : public testing::TestWithParam<const char*> {};

TEST_P(KeptSequence, StaysOnTheOptimum)
{
    const std::filesystem::path path =
        std::filesystem::path(CORVANA_SOURCE_DIR) / "tests/platform/kit/solver-sequences" / GetParam();
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    // The checks that cost little at every operation, a fresh solve at the last.
    if (auto fault = firstFault(parse(text.str()), 0))
        ADD_FAILURE() << *fault;
}

INSTANTIATE_TEST_SUITE_P(
    SolverSequences, KeptSequence,
    testing::Values("dual-ratio-by-a-weaker-priority.txt", "coefficients-dropped-as-rounding.txt",
                    "removal-off-the-optimum.txt", "false-unbounded-objective.txt",
                    "suggestion-breaks-a-required-constraint.txt", "suggestion-pivots-on-a-residue.txt",
                    "suggestions-pivot-on-small-coefficients.txt", "removal-pivots-on-a-residue.txt",
                    "removal-leaves-a-residue-no-row-bounds.txt",
                    "removals-pivot-on-residues-of-a-billionth.txt"),
    [](const testing::TestParamInfo<const char*>& info) {
        // "removal-off-the-optimum.txt" → "removalOffTheOptimum"
        std::string name;
        bool upper = false;
        for (const char* c = info.param; *c && *c != '.'; ++c) {
            if (*c == '-') {
                upper = true;
            } else {
                name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                upper = false;
            }
        }
        return name;
    });

// ---- Random sequences ----

class Random {
public:
    explicit Random(std::uint64_t seed)
        : _state(seed * 0x9E3779B97F4A7C15ull + 1)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::uint64_t _state;
};

// The strength the layout gives a priority below required.
double priority(double p)
{
    return std::pow(10.0, 9.0 * p / 1000.0);
}

// Layout-like constraints: v0 is the window's width, then each view has a position and a width (v1 + 2i,
// v2 + 2i) and a parent among the views before it (or the window). Each sequence uses a few strengths,
// where several priorities meet, or all of them; the named strengths, sums of them, and the priorities
// the layout uses most with their neighbours.
class Generator {
public:
    Generator(Random& random, int views)
        : _random(random)
        , _views(views)
    {
        const std::vector<double> all = {1.0,           2.0,           1e3,           1e6,
                                         1e6 + 1e3,     priority(1),   priority(250), priority(490),
                                         priority(500), priority(749), priority(750), priority(998),
                                         priority(999)};
        std::vector<double> pool = all;
        int count = random.pick(std::vector<int>{1, 1, 2, 2, 3, static_cast<int>(all.size())});
        for (int i = 0; i < count; ++i) {
            std::size_t at = static_cast<std::size_t>(random.below(static_cast<int>(pool.size())));
            _strengths.push_back(pool[at]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        std::vector<double> edits = {1e6, priority(500), priority(750), priority(999), strength::required};
        edits.insert(edits.end(), _strengths.begin(), _strengths.end());
        _editStrength = random.pick(edits);
        for (int i = 0; i < views; ++i)
            _parents.push_back(i == 0 || random.uniform() < 0.2 ? -1 : random.below(i));
    }

    int variables() const { return 1 + 2 * _views; }
    double editStrength() const { return _editStrength; }

    Operation constraint()
    {
        Random& r = _random;
        int i = r.below(_views), p = _parents[static_cast<std::size_t>(i)], j = r.below(_views);
        int x = 1 + 2 * i, w = 2 + 2 * i;
        // The parent's leading edge and width (the window's are 0 and v0).
        std::vector<std::pair<int, double>> px, pw = {{0, 1.0}};
        if (p >= 0) {
            px = {{1 + 2 * p, 1.0}};
            pw = {{2 + 2 * p, 1.0}};
        }
        auto minus = [](std::vector<std::pair<int, double>> terms, double factor) {
            for (auto& term : terms)
                term.second *= -factor;
            return terms;
        };
        auto join = [](std::vector<std::pair<int, double>> a, const std::vector<std::pair<int, double>>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        double gap = r.pick(std::vector<double>{0, 2, 4, 8, 12, 20});
        Operation op;
        switch (r.below(10)) {
        case 0: // a wish for a width
            op.terms = {{w, 1.0}};
            op.constant = -(10 + r.below(390));
            op.strength = strength(0.05);
            break;
        case 1: // a minimum width
            op.terms = {{w, 1.0}};
            op.constant = -r.below(60);
            op.relation = Relation::greaterThanOrEqual;
            op.strength = strength(0.7);
            break;
        case 2: // a maximum width (a hug)
            op.terms = {{w, 1.0}};
            op.constant = -(20 + r.below(480));
            op.relation = Relation::lessThanOrEqual;
            op.strength = strength(0.2);
            break;
        case 3: // the leading edge inside the parent, at an inset
            op.terms = join({{x, 1.0}}, minus(px, 1));
            op.constant = -gap;
            op.relation = r.below(2) ? Relation::equal : Relation::greaterThanOrEqual;
            op.strength = strength(0.4);
            break;
        case 4: // the trailing edge inside the parent
            op.terms = join({{x, 1.0}, {w, 1.0}}, minus(join(px, pw), 1));
            op.constant = gap;
            op.relation = r.below(2) ? Relation::equal : Relation::lessThanOrEqual;
            op.strength = strength(0.5);
            break;
        case 5: // after another view
            op.terms = {{x, 1.0}, {1 + 2 * j, -1.0}, {2 + 2 * j, -1.0}};
            op.constant = -gap;
            op.relation = Relation::greaterThanOrEqual;
            op.strength = strength(0.5);
            break;
        case 6: // a width in proportion to another's
            op.terms = {{w, 1.0},
                        {2 + 2 * j, -r.pick(std::vector<double>{1.0, 1.0, 0.5, 2.0, 0.25, 0.86, 1.5})}};
            op.strength = strength(0.2);
            break;
        case 7: // centred in the parent
            op.terms = join(join({{x, 2.0}, {w, 1.0}}, minus(px, 2)), minus(pw, 1));
            op.strength = strength(0.2);
            break;
        case 8: // a width in proportion to the window's
            op.terms = {{w, 1.0}, {0, -r.pick(std::vector<double>{0.5, 0.25, 0.14, 1.0})}};
            op.relation = r.below(2) ? Relation::equal : Relation::lessThanOrEqual;
            op.strength = strength(0.1);
            break;
        default: { // anything: a few terms, small coefficients
            int count = 2 + r.below(3);
            for (int k = 0; k < count; ++k)
                op.terms.emplace_back(r.below(variables()),
                                      r.pick(std::vector<double>{-3, -2, -1, -0.5, 0.5, 1, 2, 3}));
            op.constant = -300 + r.below(600);
            op.relation = r.pick(std::vector<Relation>{Relation::equal, Relation::lessThanOrEqual,
                                                       Relation::greaterThanOrEqual});
            op.strength = strength(0.15);
        }
        }
        op.id = ++_nextId;
        return op;
    }

private:
    double strength(double required)
    {
        return _random.uniform() < required ? strength::required : _random.pick(_strengths);
    }

    Random& _random;
    int _views;
    std::vector<double> _strengths;
    double _editStrength;
    std::vector<int> _parents;
    long _nextId = 0;
};

// A first build of 1.6 constraints a variable with the window's width edited, then `steps` operations:
// removals (mostly of constraints below required, as swapping a view's constraints does), re-adds, new
// constraints, suggestions, and edit variables added and taken away.
Script randomScript(std::uint64_t seed, int views, int steps)
{
    Random random(seed);
    Generator generator(random, views);
    Script script;
    script.variables = generator.variables();
    std::map<long, Operation> present, removed;
    std::vector<int> edits;
    auto add = [&](const Operation& op) {
        present[op.id] = op;
        script.operations.push_back(op);
    };
    auto edit = [&](int variable) {
        edits.push_back(variable);
        Operation op;
        op.kind = Operation::Kind::edit;
        op.variable = variable;
        op.strength = generator.editStrength();
        script.operations.push_back(op);
    };
    auto suggest = [&](int variable) {
        Operation op;
        op.kind = Operation::Kind::suggest;
        op.variable = variable;
        op.value = variable == 0 ? random.below(1200) : -50 + random.below(850);
        script.operations.push_back(op);
    };
    edit(0);
    suggest(0);
    for (int i = 0; i < script.variables * 8 / 5; ++i)
        add(generator.constraint());
    for (int step = 0; step < steps; ++step) {
        double roll = random.uniform();
        if (roll < 0.25 && !present.empty()) {
            std::vector<long> candidates;
            for (const auto& [id, op] : present) {
                if (!strength::isRequired(op.strength))
                    candidates.push_back(id);
            }
            if (candidates.empty() || random.uniform() < 0.25) {
                candidates.clear();
                for (const auto& [id, op] : present)
                    candidates.push_back(id);
            }
            long id = random.pick(candidates);
            removed[id] = present[id];
            present.erase(id);
            Operation op;
            op.kind = Operation::Kind::remove;
            op.id = id;
            script.operations.push_back(op);
        } else if (roll < 0.5 && !removed.empty()) {
            auto it = std::next(removed.begin(), random.below(static_cast<int>(removed.size())));
            add(it->second);
            removed.erase(it);
        } else if (roll < 0.62) {
            add(generator.constraint());
        } else if (roll < 0.9) {
            suggest(random.uniform() < 0.8 ? random.pick(edits) : 0);
        } else if (roll < 0.95) {
            int variable = random.below(script.variables);
            if (std::find(edits.begin(), edits.end(), variable) == edits.end()) {
                edit(variable);
                suggest(variable);
            }
        } else if (edits.size() > 1) {
            std::size_t at = 1 + static_cast<std::size_t>(random.below(static_cast<int>(edits.size()) - 1));
            Operation op;
            op.kind = Operation::Kind::unedit;
            op.variable = edits[at];
            edits.erase(edits.begin() + static_cast<std::ptrdiff_t>(at));
            script.operations.push_back(op);
        }
    }
    return script;
}

TEST(SolverSequences, RandomSequencesStayOnTheOptimum)
{
    // Small systems (four views: nine variables, fourteen constraints to start with, twenty operations
    // after), so that a few hundred sequences run in a few seconds in the sanitised debug build: every
    // operation is checked for broken required constraints and logged errors, every tenth and the last
    // against a fresh solve as well. The faults of rounding show on larger systems, as the sequences of
    // solver-sequences/ do; a longer run by hand:
    //   CORVANA_SOLVER_SEQUENCES="SEEDS VIEWS STEPS EVERY", e.g. "200 60 300 1"
    // (sequences the size of bench/layout/kiwi_compare.py's, each operation compared).
    int seeds = 250, views = 4, steps = 20;
    std::size_t every = 10;
    if (const char* text = std::getenv("CORVANA_SOLVER_SEQUENCES"))
        std::istringstream(text) >> seeds >> views >> steps >> every;
    int failed = 0;
    for (int seed = 0; seed < seeds && failed < 3; ++seed) {
        if (auto fault = firstFault(randomScript(static_cast<std::uint64_t>(seed), views, steps), every)) {
            ADD_FAILURE() << "seed " << seed << ", " << *fault;
            ++failed;
        }
    }
}

} // namespace
