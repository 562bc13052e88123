#include "platform/kit/layout/Solver.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/kit/layout/SolverRow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>

namespace kit::solver {

using detail::nearZero;
using detail::ObjectiveRow;
using detail::Row;
using detail::Symbol;
using Kind = detail::Symbol::Kind;

namespace {
// Edits must stay breakable, so an edit asked for at `required` is held at this strength instead: above
// every weight the layout gives a priority (the strongest, just below required, is about 1e9), so it
// yields to required constraints only.
constexpr double kMaxEditStrength = 1e12;
// A safety net against cycling on degenerate tableaus: far more pivots than any real layout needs.
constexpr int kMaxPivots = 1'000'000;
// How far below zero a ratio test lets a restricted row end (Harris's tolerance), a tenth of what row
// constants are held to zero by (kEpsilon): in exchange the test may pivot on the largest of the
// coefficients whose rows bind within it, not on whichever ties first.
constexpr double kFeasibility = 1e-9;
// A coefficient this small is never a pivot: it is what rounding leaves of a cancelled one, and a
// layout's own coefficients are far larger.
constexpr double kNegligiblePivot = 1e-9;
// A coefficient below this share of the largest in its column (for the dual ratio test, in its row) is
// what rounding left of a zero, however far above kNegligiblePivot it stands: after many removals and
// re-adds rows hold residues up to a billionth of the coefficients around them, and pivoting on one
// multiplies the cells it is substituted into by as much, and their rounding with them, until a
// required constraint is broken by points. A layout's own coefficients within one column stay far
// closer than this, so a pivot multiplies no cell by more than ten million.
constexpr double kResidueShare = 1e-7;
double pivotFloor(double largest)
{
    return std::max(kNegligiblePivot, kResidueShare * largest);
}
// Where a choice of pivot is free, one whose coefficient is at least this share of the largest on offer
// divides the tableau safely enough.
constexpr double kPivotShare = 0.1;
} // namespace

// ---- Variable, Expression, Constraint ----

Variable::Variable()
    : _data(std::make_shared<Data>())
{
}
Variable::Variable(std::string name)
    : _data(std::make_shared<Data>(Data{std::move(name), 0}))
{
}

double Expression::value() const
{
    double result = _constant;
    for (const Term& term : _terms)
        result += term.coefficient * term.variable.value();
    return result;
}

Expression& Expression::operator+=(const Expression& other)
{
    _terms.insert(_terms.end(), other._terms.begin(), other._terms.end());
    _constant += other._constant;
    return *this;
}

Expression& Expression::operator-=(const Expression& other)
{
    for (const Term& term : other._terms)
        _terms.push_back({term.variable, -term.coefficient});
    _constant -= other._constant;
    return *this;
}

Expression& Expression::operator*=(double factor)
{
    for (Term& term : _terms)
        term.coefficient *= factor;
    _constant *= factor;
    return *this;
}

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs, double strength)
    : _data(std::make_shared<Data>(Data{lhs - rhs, relation, std::clamp(strength, 0.0, strength::required)}))
{
}

Constraint Constraint::withStrength(double strength) const
{
    return Constraint(std::make_shared<Data>(
        Data{_data->expression, _data->relation, std::clamp(strength, 0.0, strength::required)}));
}

std::string Constraint::description() const
{
    std::string text;
    for (const Term& term : expression().terms()) {
        if (!text.empty())
            text += " + ";
        text += fmt::format("{} * {}", term.coefficient,
                            term.variable.name().empty() ? "?" : term.variable.name());
    }
    text += fmt::format(" + {}", expression().constant());
    const char* op = relation() == Relation::equal             ? "=="
                     : relation() == Relation::lessThanOrEqual ? "<="
                                                               : ">=";
    if (isRequired())
        return fmt::format("{} {} 0 | required", text, op);
    return fmt::format("{} {} 0 | {}", text, op, strength());
}

// ---- The tableau ----

class Solver::Impl {
public:
    struct Tag {
        Symbol marker;
        Symbol other;
    };
    struct ConstraintInfo {
        Constraint constraint;
        Tag tag;
        std::uint64_t order;
    };
    struct VariableInfo {
        Variable variable;
        Symbol symbol;
        int uses = 0;
    };
    struct EditInfo {
        Variable variable;
        Constraint constraint;
        double constant;
    };
    struct BasicRow {
        Symbol symbol;
        Row row;
    };
    // The basic rows in one contiguous array, found by their symbol's id through a flat position
    // table, with a column index beside them: for each symbol, the basic rows that may hold it. Every
    // pivot needs the rows holding one symbol, and on a chain of views most rows hold few symbols while
    // a few hold hundreds, so a scan of every row (or a per-row filter, which long rows saturate)
    // costs far more than the substitutions themselves. A column may keep rows that lost the symbol
    // since; `containing` checks and drops them.
    class Rows {
    public:
        using Entry = std::pair<std::uint32_t, BasicRow>;
        using iterator = std::vector<Entry>::iterator;
        static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
        iterator begin() { return _entries.begin(); }
        iterator end() { return _entries.end(); }
        std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
        std::vector<Entry>::const_iterator end() const { return _entries.end(); }
        std::size_t size() const { return _entries.size(); }
        Entry& at(std::size_t position) { return _entries[position]; }
        iterator find(std::uint32_t id)
        {
            std::uint32_t position = id < _position.size() ? _position[id] : kNone;
            return position == kNone ? _entries.end() : _entries.begin() + position;
        }
        std::vector<Entry>::const_iterator find(std::uint32_t id) const
        {
            std::uint32_t position = id < _position.size() ? _position[id] : kNone;
            return position == kNone ? _entries.end() : _entries.begin() + position;
        }
        void set(std::uint32_t id, BasicRow row)
        {
            grow(id);
            for (const Row::Cell& cell : row.row.cells())
                noteAdded(id, cell.symbol);
            if (_position[id] == kNone) {
                _position[id] = static_cast<std::uint32_t>(_entries.size());
                _entries.push_back({id, std::move(row)});
            } else {
                _entries[_position[id]].second = std::move(row);
            }
        }
        // `symbol` entered the row of basic symbol `id`.
        void noteAdded(std::uint32_t id, Symbol symbol)
        {
            grow(symbol.id);
            _columns[symbol.id].push_back(id);
        }
        // The positions of the rows holding `symbol`, each once; the column is pruned on the way.
        const std::vector<std::uint32_t>& containing(Symbol symbol)
        {
            _found.clear();
            if (symbol.id >= _columns.size())
                return _found;
            ++_stamp;
            auto& column = _columns[symbol.id];
            std::size_t kept = 0;
            for (std::uint32_t id : column) {
                std::uint32_t position = _position[id];
                if (position == kNone || _seen[id] == _stamp)
                    continue;
                if (_entries[position].second.row.coefficientFor(symbol) == 0)
                    continue;
                _seen[id] = _stamp;
                column[kept++] = id;
                _found.push_back(position);
            }
            column.resize(kept);
            return _found;
        }
        // `symbol` became basic: no row holds it any more.
        void clearColumn(Symbol symbol)
        {
            if (symbol.id < _columns.size())
                _columns[symbol.id].clear();
        }
        void erase(iterator it)
        {
            std::uint32_t id = it->first;
            auto position = static_cast<std::size_t>(it - _entries.begin());
            if (position + 1 != _entries.size()) {
                *it = std::move(_entries.back());
                _position[it->first] = static_cast<std::uint32_t>(position);
            }
            _entries.pop_back();
            _position[id] = kNone;
        }
        void erase(std::uint32_t id)
        {
            auto it = find(id);
            if (it != end())
                erase(it);
        }
        void clear()
        {
            _entries.clear();
            _position.clear();
            _columns.clear();
            _seen.clear();
        }

    private:
        void grow(std::uint32_t id)
        {
            if (id >= _position.size()) {
                std::size_t size = std::max<std::size_t>(id + 1, _position.size() * 2);
                _position.resize(size, kNone);
                _columns.resize(size);
                _seen.resize(size, 0);
            }
        }
        std::vector<Entry> _entries;
        std::vector<std::uint32_t> _position;
        std::vector<std::vector<std::uint32_t>> _columns;
        std::vector<std::uint64_t> _seen;
        std::uint64_t _stamp = 0;
        std::vector<std::uint32_t> _found;
    };

    // What the solver minimises: one row per strength, strongest first, compared lexicographically. Any
    // number of errors at one strength weigh less than the least error at a stronger one, so a priority
    // decides before any sum of weaker ones does; errors of one strength are summed, weighted by it.
    class Objective {
    public:
        struct Level {
            double strength;
            ObjectiveRow row;
            std::size_t uses = 0;
        };
        const std::vector<Level>& levels() const { return _levels; }
        // The row of `strength`, made when no constraint had that strength yet.
        ObjectiveRow& level(double strength)
        {
            auto it = position(strength);
            if (it == _levels.end() || it->strength != strength)
                it = _levels.insert(it, Level{strength, ObjectiveRow(strength), 0});
            return it->row;
        }
        void retain(double strength) { ++position(strength)->uses; }
        // A level no constraint uses any more goes, with whatever rounding residue it held.
        void release(double strength)
        {
            auto it = position(strength);
            if (it == _levels.end() || it->strength != strength || (it->uses != 0 && --it->uses != 0))
                return;
            // The symbols it held back at weaker levels may enter there now.
            for (auto weaker = _levels.erase(it); weaker != _levels.end(); ++weaker)
                weaker->row.relistAll();
        }
        void substitute(Symbol symbol, const Row& row)
        {
            for (Level& level : _levels)
                level.row.substitute(symbol, row);
        }
        void remove(Symbol symbol)
        {
            for (Level& level : _levels)
                level.row.remove(symbol);
        }
        double coefficientFor(std::size_t level, Symbol symbol) const
        {
            return _levels[level].row.coefficientFor(symbol);
        }
        // The entering symbol of a primal pivot: at the strongest level where a symbol lowers the row
        // without raising a stronger one (its coefficients there are zero), the most negative such.
        Symbol mostNegative()
        {
            // A symbol whose coefficient at a level became zero may enter at a weaker one.
            for (std::size_t j = 0; j < _levels.size(); ++j) {
                _levels[j].row.takeZeroed([&](std::uint32_t id) {
                    for (std::size_t k = j + 1; k < _levels.size(); ++k)
                        _levels[k].row.relist(id);
                });
            }
            for (std::size_t k = 0; k < _levels.size(); ++k) {
                Symbol entering = _levels[k].row.mostNegative([&](Symbol symbol) {
                    for (std::size_t j = 0; j < k; ++j) {
                        if (_levels[j].row.coefficientFor(symbol) != 0)
                            return false;
                    }
                    return true;
                });
                if (entering.isValid())
                    return entering;
            }
            return {};
        }

    private:
        std::vector<Level>::iterator position(double strength)
        {
            return std::lower_bound(_levels.begin(), _levels.end(), strength,
                                    [](const Level& level, double value) { return level.strength > value; });
        }
        std::vector<Level> _levels;
    };

    std::unordered_map<const void*, ConstraintInfo> constraints;
    std::unordered_map<const void*, VariableInfo> variables;
    std::unordered_map<const void*, EditInfo> edits;
    Rows rows;
    std::vector<Symbol> infeasible;
    Objective objective;
    // The phase-one objective of a constraint that has no subject: short, so sparse.
    std::unique_ptr<Row> artificial;
    std::uint32_t nextId = 1;
    std::uint64_t nextOrder = 1;
    // The pivots of the phase-one optimisation under way, (leaving, entering), to undo them when the
    // constraint is refused.
    std::vector<std::pair<Symbol, Symbol>> phaseOnePivots;
    bool recordingPivots = false;
    // Rounding made the objective read as falling without bound: the operation ends with a rebuild.
    bool rebuildWanted = false;
    // External symbols made for the constraint being added: in no other row yet.
    std::vector<std::uint32_t> freshSymbols;
    // The symbols a substitution brought into one row, kept to reuse its capacity.
    std::vector<Symbol> addedSymbols;

    Symbol newSymbol(Kind kind) { return Symbol{nextId++, kind}; }

    AddResult add(const Constraint& constraint, std::uint64_t order);
    bool remove(const Constraint& constraint);
    void suggest(EditInfo& info, double value);
    void rebuild();
    // Rebuilds the tableau if an optimisation asked for it. Every public operation ends with it.
    void settle();

private:
    Symbol symbolFor(const Variable& variable);
    void releaseVariables(const Constraint& constraint);
    Row createRow(const Constraint& constraint, Tag& tag);
    static Symbol chooseSubject(const Row& row, const Tag& tag);
    static bool allDummies(const Row& row);
    bool addWithArtificialVariable(const Row& row, const Tag& tag, const Constraint& constraint);
    bool undoPhaseOne(Symbol art, const Tag& tag);
    template <typename Goal> void optimize(Goal& objectiveRow);
    void dualOptimize();
    void pivot(Symbol leaving, Symbol entering);
    void substitute(Symbol symbol, const Row& row);
    // A restricted row that bounds how far a symbol may move: the row's position, its basic symbol's
    // value, and how fast that falls as the symbol moves.
    struct Bound {
        std::uint32_t position;
        double constant;
        double rate;
    };
    static constexpr std::size_t kNoCandidate = std::numeric_limits<std::size_t>::max();
    // The bound that binds, or kNoCandidate when none does; no rate at or below `floor` is a pivot.
    static std::size_t boundingRow(const std::vector<Bound>& bounds, double floor);
    Rows::iterator leavingRowFor(Symbol entering);
    Rows::iterator markerLeavingRow(Symbol marker, Symbol other);
    struct DualCandidate {
        Symbol symbol;
        double coefficient;
    };
    Symbol dualEnteringSymbol(const Row& row);
    // Scratch lists of the ratio tests, kept to reuse their capacity.
    std::vector<Bound> falling;
    std::vector<Bound> rising;
    std::vector<Bound> externals;
    std::vector<DualCandidate> dualCandidates;
    void removeMarkerEffects(Symbol marker, double strength);
    // Drops a symbol of a removed constraint from the tableau and the objective.
    void forget(Symbol symbol);
};

Symbol Solver::Impl::symbolFor(const Variable& variable)
{
    auto [it, inserted] = variables.try_emplace(variable.identity(), VariableInfo{variable, {}, 0});
    if (inserted) {
        it->second.symbol = newSymbol(Kind::external);
        freshSymbols.push_back(it->second.symbol.id);
    }
    ++it->second.uses;
    return it->second.symbol;
}

void Solver::Impl::releaseVariables(const Constraint& constraint)
{
    for (const Term& term : constraint.expression().terms()) {
        if (nearZero(term.coefficient))
            continue;
        auto it = variables.find(term.variable.identity());
        if (it == variables.end() || --it->second.uses > 0)
            continue;
        // A basic row defining a variable that no constraint mentions any more defines nothing else: no
        // other row holds a basic symbol, so the row can go with it.
        rows.erase(it->second.symbol.id);
        variables.erase(it);
    }
}

Row Solver::Impl::createRow(const Constraint& constraint, Tag& tag)
{
    const Expression& expression = constraint.expression();
    Row row(expression.constant());
    for (const Term& term : expression.terms()) {
        if (nearZero(term.coefficient))
            continue;
        Symbol symbol = symbolFor(term.variable);
        auto basic = rows.find(symbol.id);
        if (basic != rows.end())
            row.insert(basic->second.row, term.coefficient);
        else
            row.insert(symbol, term.coefficient);
    }

    double strength = constraint.strength();
    bool required = constraint.isRequired();
    switch (constraint.relation()) {
    case Relation::lessThanOrEqual:
    case Relation::greaterThanOrEqual: {
        // expr ≤ 0 becomes expr + slack = 0; expr ≥ 0 becomes expr − slack = 0, slack ≥ 0.
        double sign = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
        tag.marker = newSymbol(Kind::slack);
        row.insert(tag.marker, sign);
        if (!required) {
            tag.other = newSymbol(Kind::error);
            row.insert(tag.other, -sign);
            objective.level(strength).insert(tag.other, strength);
        }
        break;
    }
    case Relation::equal:
        if (!required) {
            // expr = errorPlus − errorMinus, both minimised.
            tag.marker = newSymbol(Kind::error);
            tag.other = newSymbol(Kind::error);
            row.insert(tag.marker, -1.0);
            row.insert(tag.other, 1.0);
            ObjectiveRow& level = objective.level(strength);
            level.insert(tag.marker, strength);
            level.insert(tag.other, strength);
        } else {
            tag.marker = newSymbol(Kind::dummy);
            row.insert(tag.marker);
        }
        break;
    }
    if (row.constant() < 0)
        row.reverseSign();
    return row;
}

Symbol Solver::Impl::chooseSubject(const Row& row, const Tag& tag)
{
    // The newest external variable: it appears in the fewest other rows (often none), so making it
    // basic costs the least substitution and keeps the tableau sparse. The oldest would re-express
    // long-standing rows in terms of new variables, and chains of views would fill the tableau in. Not
    // one whose coefficient is a rounding residue: solving for it would divide the row by nearly nothing.
    for (auto it = row.cells().rbegin(); it != row.cells().rend(); ++it) {
        if (it->symbol.kind == Kind::external && std::abs(it->coefficient) > kNegligiblePivot)
            return it->symbol;
    }
    for (Symbol candidate : {tag.marker, tag.other}) {
        if ((candidate.kind == Kind::slack || candidate.kind == Kind::error) &&
            row.coefficientFor(candidate) < 0)
            return candidate;
    }
    return {};
}

bool Solver::Impl::allDummies(const Row& row)
{
    return std::all_of(row.cells().begin(), row.cells().end(),
                       [](const Row::Cell& cell) { return cell.symbol.kind == Kind::dummy; });
}

Solver::AddResult Solver::Impl::add(const Constraint& constraint, std::uint64_t order)
{
    if (constraints.count(constraint.identity()))
        return AddResult::duplicate;

    Tag tag;
    freshSymbols.clear();
    bool required = constraint.isRequired();
    Row row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);
    if (!subject.isValid() && allDummies(row)) {
        if (!nearZero(row.constant())) {
            // Only required equalities reach here, and they touched nothing but the variable table.
            releaseVariables(constraint);
            return AddResult::unsatisfiable;
        }
        subject = tag.marker;
    }

    if (!subject.isValid()) {
        if (!addWithArtificialVariable(row, tag, constraint))
            return AddResult::unsatisfiable;
    } else {
        row.solveFor(subject);
        // A variable first seen in this constraint is in no other row: nothing to substitute, and the
        // objective only gained error terms with positive weights, so the solution stays optimal.
        bool fresh = std::find(freshSymbols.begin(), freshSymbols.end(), subject.id) != freshSymbols.end();
        if (!fresh)
            substitute(subject, row);
        rows.set(subject.id, BasicRow{subject, std::move(row)});
        constraints.emplace(constraint.identity(), ConstraintInfo{constraint, tag, order});
        if (!required)
            objective.retain(constraint.strength());
        if (!fresh)
            optimize(objective);
        return AddResult::added;
    }
    constraints.emplace(constraint.identity(), ConstraintInfo{constraint, tag, order});
    if (!required)
        objective.retain(constraint.strength());
    optimize(objective);
    return AddResult::added;
}

bool Solver::Impl::addWithArtificialVariable(const Row& row, const Tag& tag, const Constraint& constraint)
{
    Symbol art = newSymbol(Kind::slack);
    rows.set(art.id, BasicRow{art, row});
    artificial = std::make_unique<Row>(row);
    phaseOnePivots.clear();
    recordingPivots = true;
    optimize(*artificial);
    recordingPivots = false;
    bool success = nearZero(artificial->constant());
    artificial.reset();
    if (!success) {
        // Refused: the pivots are undone in reverse, which brings back the basis (and so the solution)
        // the tableau had, and the artificial row goes with the constraint's own symbols. Should a pivot
        // not undo (its symbol rounded away), rebuilding from the constraints that are there is exact.
        if (undoPhaseOne(art, tag)) {
            releaseVariables(constraint);
        } else {
            LOG_WARNING("Layout solver: rebuilding the tableau after a refused constraint");
            rebuild();
        }
        return false;
    }

    auto it = rows.find(art.id);
    if (it != rows.end()) {
        Row basic = std::move(it->second.row);
        rows.erase(it);
        if (basic.isConstant())
            return success;
        // The artificial symbol is zero, so any slack or error of its row may take its place; the
        // largest coefficient divides the row least.
        Symbol entering;
        double largest = kNegligiblePivot;
        for (const Row::Cell& cell : basic.cells()) {
            if ((cell.symbol.kind == Kind::slack || cell.symbol.kind == Kind::error) &&
                std::abs(cell.coefficient) > largest) {
                entering = cell.symbol;
                largest = std::abs(cell.coefficient);
            }
        }
        if (!entering.isValid()) {
            // The tableau holds part of a constraint that cannot be placed; rebuilding from the
            // constraints that were there is exact.
            rebuild();
            return false;
        }
        basic.solveFor(art, entering);
        substitute(entering, basic);
        rows.set(entering.id, BasicRow{entering, std::move(basic)});
    }
    for (std::uint32_t position : rows.containing(art))
        rows.at(position).second.row.remove(art);
    rows.clearColumn(art);
    objective.remove(art);
    return success;
}

bool Solver::Impl::undoPhaseOne(Symbol art, const Tag& tag)
{
    for (auto it = phaseOnePivots.rbegin(); it != phaseOnePivots.rend(); ++it) {
        auto [leaving, entering] = *it;
        auto basic = rows.find(entering.id);
        if (basic == rows.end() || basic->second.row.coefficientFor(leaving) == 0)
            return false;
        pivot(entering, leaving);
    }
    phaseOnePivots.clear();
    if (rows.find(art.id) == rows.end())
        return false;
    for (Symbol symbol : {art, tag.marker, tag.other}) {
        if (symbol.isValid())
            forget(symbol);
    }
    infeasible.clear();
    return true;
}

template <typename Goal> void Solver::Impl::optimize(Goal& objectiveRow)
{
    for (int pivots = 0; pivots < kMaxPivots; ++pivots) {
        // Dantzig's rule, the most negative coefficient: the first negative one (Bland's rule) cannot
        // cycle but wanders through thousands of small steps on layouts with many weak constraints.
        // The pivot cap above guards against the cycling this rule allows in theory.
        Symbol entering = objectiveRow.mostNegative();
        if (!entering.isValid())
            return;
        auto leaving = leavingRowFor(entering);
        if (leaving == rows.end()) {
            // No objective falls without bound: each is a sum of errors, and no error is negative. A
            // symbol whose rise no row limits cannot lower it, so its negative coefficient is what
            // rounding left of a zero (or of a positive one). Phase one drops it and goes on, for it
            // must decide whether the constraint can hold. The tableau's rounding has then grown
            // past what a pivot can be trusted with: stopping would leave every other symbol that
            // lowers the objective where it is, and optimising on from a tableau this worn has been
            // seen to end off the optimum several operations later, so the operation ends with the
            // tableau rebuilt from the constraints instead.
            if constexpr (std::is_same_v<Goal, Row>) {
                objectiveRow.remove(entering);
                continue;
            } else {
                rebuildWanted = true;
                return;
            }
        }
        pivot(leaving->second.symbol, entering);
    }
    LOG_ERROR("Layout solver: optimisation did not converge after {} pivots", kMaxPivots);
}

void Solver::Impl::dualOptimize()
{
    int pivots = 0;
    while (!infeasible.empty()) {
        Symbol leaving = infeasible.back();
        infeasible.pop_back();
        auto it = rows.find(leaving.id);
        if (it == rows.end() || nearZero(it->second.row.constant()) || it->second.row.constant() >= 0)
            continue;
        Symbol entering = dualEnteringSymbol(it->second.row);
        if (!entering.isValid() || ++pivots > kMaxPivots) {
            LOG_ERROR("Layout solver: no feasible solution after an edit; keeping the last solution");
            infeasible.clear();
            return;
        }
        pivot(leaving, entering);
    }
}

void Solver::Impl::pivot(Symbol leaving, Symbol entering)
{
    if (recordingPivots)
        phaseOnePivots.emplace_back(leaving, entering);
    auto it = rows.find(leaving.id);
    Row row = std::move(it->second.row);
    rows.erase(it);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    rows.set(entering.id, BasicRow{entering, std::move(row)});
}

void Solver::Impl::substitute(Symbol symbol, const Row& row)
{
    std::vector<Symbol>& added = addedSymbols;
    for (std::uint32_t position : rows.containing(symbol)) {
        auto& [id, entry] = rows.at(position);
        added.clear();
        entry.row.substitute(symbol, row, &added);
        for (Symbol symbolAdded : added)
            rows.noteAdded(id, symbolAdded);
        // What rounding and the ratio tests' tolerance leave below zero is no infeasibility.
        if (entry.symbol.isRestricted() && entry.row.constant() < -detail::kEpsilon)
            infeasible.push_back(entry.symbol);
    }
    rows.clearColumn(symbol);
    objective.substitute(symbol, row);
    if (artificial)
        artificial->substitute(symbol, row);
}

Solver::Impl::Rows::iterator Solver::Impl::leavingRowFor(Symbol entering)
{
    // The restricted rows that fall as the entering symbol rises.
    falling.clear();
    double largest = 0;
    for (std::uint32_t position : rows.containing(entering)) {
        const BasicRow& entry = rows.at(position).second;
        double coefficient = entry.row.coefficientFor(entering);
        largest = std::max(largest, std::abs(coefficient));
        if (entry.symbol.kind != Kind::external && coefficient < 0)
            falling.push_back({position, entry.row.constant(), -coefficient});
    }
    std::size_t chosen = boundingRow(falling, pivotFloor(largest));
    return chosen == kNoCandidate ? rows.end() : rows.begin() + falling[chosen].position;
}

std::size_t Solver::Impl::boundingRow(const std::vector<Bound>& bounds, double floor)
{
    // Harris's ratio test. The first pass finds how far the symbol may move with every row kept above
    // −kFeasibility; the second takes, among the rows that bind within that step, the one whose
    // coefficient is largest. The plain least ratio takes among rows that tie (every degenerate row ties,
    // at zero) the first one met, however small its coefficient: on a rounding residue that pivot
    // divides the tableau by nearly nothing.
    double limit = std::numeric_limits<double>::max();
    for (const Bound& bound : bounds) {
        if (bound.rate > floor)
            limit = std::min(limit, std::max(bound.constant + kFeasibility, 0.0) / bound.rate);
    }
    std::size_t chosen = kNoCandidate;
    double largest = 0;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const Bound& bound = bounds[i];
        if (bound.rate > floor && bound.rate > largest &&
            std::max(bound.constant, 0.0) <= limit * bound.rate) {
            largest = bound.rate;
            chosen = i;
        }
    }
    return chosen;
}

Solver::Impl::Rows::iterator Solver::Impl::markerLeavingRow(Symbol marker, Symbol other)
{
    // When the constraint's other symbol is basic, the marker is in that row alone (the two columns are
    // opposite in every row), and that row goes. Rounding may leave residues of the marker in other
    // rows, and a ratio test that picked one of those would take away a row of another constraint.
    if (other.isValid()) {
        auto it = rows.find(other.id);
        if (it != rows.end() && it->second.row.coefficientFor(marker) != 0)
            return it;
    }
    // Pivoting the marker into a row moves the solution along the marker's column until that row's
    // basic symbol is zero: the marker rises while the restricted rows with a negative coefficient fall,
    // the first of them to reach zero binding; failing those, it falls until the first of the rows with
    // a positive one does; failing both, any row of an external variable holding it will do. A row whose
    // basic symbol is a dummy (a required equality that others imply, or the same equality twice) must
    // stay exactly zero, so it admits no move at all: pivoting there keeps every value, where the ratio
    // test of the restricted rows would move the solution and break that equality. No cell below the
    // column's residue floor is a pivot, whatever its row.
    falling.clear();
    rising.clear();
    externals.clear();
    double largestExternal = 0;
    double largest = 0;
    auto dummy = rows.end();
    double largestDummy = 0;
    for (std::uint32_t position : rows.containing(marker)) {
        auto it = rows.begin() + position;
        double coefficient = it->second.row.coefficientFor(marker);
        if (coefficient == 0)
            continue;
        largest = std::max(largest, std::abs(coefficient));
        if (it->second.symbol.kind == Kind::dummy) {
            if (std::abs(coefficient) > largestDummy) {
                dummy = it;
                largestDummy = std::abs(coefficient);
            }
        } else if (it->second.symbol.kind == Kind::external) {
            externals.push_back({position, 0, std::abs(coefficient)});
            largestExternal = std::max(largestExternal, std::abs(coefficient));
        } else if (coefficient < 0) {
            falling.push_back({position, it->second.row.constant(), -coefficient});
        } else {
            rising.push_back({position, it->second.row.constant(), coefficient});
        }
    }
    double floor = pivotFloor(largest);
    if (dummy != rows.end() && largestDummy > floor)
        return dummy;
    if (std::size_t chosen = boundingRow(falling, floor); chosen != kNoCandidate)
        return rows.begin() + falling[chosen].position;
    if (std::size_t chosen = boundingRow(rising, floor); chosen != kNoCandidate)
        return rows.begin() + rising[chosen].position;
    // An external row bounds nothing, so any will do: the shortest (its substitution into the others
    // costs the least) among those whose coefficient is not far below the largest.
    auto external = rows.end();
    for (const Bound& candidate : externals) {
        auto it = rows.begin() + candidate.position;
        if (candidate.rate > kNegligiblePivot && candidate.rate >= kPivotShare * largestExternal &&
            (external == rows.end() || it->second.row.cells().size() < external->second.row.cells().size()))
            external = it;
    }
    return external;
}

Symbol Solver::Impl::dualEnteringSymbol(const Row& row)
{
    // The dual ratio test: among the symbols whose rise lifts the row (positive coefficients), the one
    // whose pivot keeps the objective's coefficients in order, the least ratio of objective coefficient
    // to row coefficient, the ratios compared level by level from the strongest. A weaker level's
    // coefficient may be negative where a stronger one's is positive, and is compared as it stands.
    // Each level narrows the symbols by Harris's test (those within the level's tolerance of the least
    // ratio stay), and the largest coefficient among those left enters: the first symbol on a tie could
    // be one of no cost (a ratio of zero) whose coefficient is a rounding residue, and that pivot divides
    // the tableau by nearly nothing.
    const auto& levels = objective.levels();
    std::vector<DualCandidate>& left = dualCandidates;
    left.clear();
    double largestCell = 0;
    for (const Row::Cell& cell : row.cells())
        largestCell = std::max(largestCell, std::abs(cell.coefficient));
    double floor = pivotFloor(largestCell);
    for (const Row::Cell& cell : row.cells()) {
        if (cell.coefficient > floor && cell.symbol.kind != Kind::dummy)
            left.push_back({cell.symbol, cell.coefficient});
    }
    for (std::size_t k = 0; k < levels.size() && left.size() > 1; ++k) {
        const ObjectiveRow& level = levels[k].row;
        double tolerance = level.tolerance();
        double limit = std::numeric_limits<double>::max();
        for (const DualCandidate& candidate : left)
            limit =
                std::min(limit, (level.coefficientFor(candidate.symbol) + tolerance) / candidate.coefficient);
        std::size_t kept = 0;
        for (const DualCandidate& candidate : left) {
            if (level.coefficientFor(candidate.symbol) <= limit * candidate.coefficient)
                left[kept++] = candidate;
        }
        left.resize(kept);
    }
    Symbol entering;
    double largest = 0;
    for (const DualCandidate& candidate : left) {
        if (candidate.coefficient > largest) {
            largest = candidate.coefficient;
            entering = candidate.symbol;
        }
    }
    return entering;
}

void Solver::Impl::forget(Symbol symbol)
{
    auto basic = rows.find(symbol.id);
    if (basic != rows.end())
        rows.erase(basic);
    for (std::uint32_t position : rows.containing(symbol))
        rows.at(position).second.row.remove(symbol);
    rows.clearColumn(symbol);
    objective.remove(symbol);
}

void Solver::Impl::removeMarkerEffects(Symbol marker, double strength)
{
    ObjectiveRow& level = objective.level(strength);
    auto it = rows.find(marker.id);
    if (it != rows.end())
        level.insert(it->second.row, -strength);
    else
        level.insert(marker, -strength);
}

bool Solver::Impl::remove(const Constraint& constraint)
{
    auto found = constraints.find(constraint.identity());
    if (found == constraints.end())
        return false;
    Tag tag = found->second.tag;
    constraints.erase(found);

    if (tag.marker.kind == Kind::error)
        removeMarkerEffects(tag.marker, constraint.strength());
    if (tag.other.kind == Kind::error)
        removeMarkerEffects(tag.other, constraint.strength());

    auto basic = rows.find(tag.marker.id);
    if (basic != rows.end()) {
        rows.erase(basic);
    } else {
        auto leaving = markerLeavingRow(tag.marker, tag.other);
        if (leaving != rows.end()) {
            Symbol leavingSymbol = leaving->second.symbol;
            Row row = std::move(leaving->second.row);
            rows.erase(leaving);
            row.solveFor(leavingSymbol, tag.marker);
            substitute(tag.marker, row);
        }
    }
    // The constraint's other symbol (the error beside an inequality's slack, or an equality's second
    // error) was in this constraint alone, so with the marker's row gone its coefficient is zero in
    // every row and in the objective. Computed, it is zero only up to rounding: on weights near 1e9 the
    // objective keeps a residue of 1e-8 or so, and a negative residue on a symbol that no row bounds
    // reads as an unbounded objective at this and every later optimisation. The symbol means nothing
    // any more, so it goes.
    if (tag.other.isValid())
        forget(tag.other);
    if (!constraint.isRequired())
        objective.release(constraint.strength());
    optimize(objective);
    releaseVariables(constraint);
    return true;
}

void Solver::Impl::suggest(EditInfo& info, double value)
{
    const Tag& tag = constraints.at(info.constraint.identity()).tag;
    double delta = value - info.constant;
    info.constant = value;
    // The edit constraint is v − value = plus − minus: moving the value by δ is the same system with
    // plus shifted by δ (or minus by −δ), which only moves row constants.
    auto it = rows.find(tag.marker.id);
    if (it != rows.end()) {
        if (it->second.row.add(-delta) < 0)
            infeasible.push_back(tag.marker);
    } else if ((it = rows.find(tag.other.id)) != rows.end()) {
        if (it->second.row.add(delta) < 0)
            infeasible.push_back(tag.other);
    } else {
        for (std::uint32_t position : rows.containing(tag.marker)) {
            BasicRow& entry = rows.at(position).second;
            double coefficient = entry.row.coefficientFor(tag.marker);
            if (coefficient != 0 && entry.row.add(delta * coefficient) < 0 && entry.symbol.isRestricted())
                infeasible.push_back(entry.symbol);
        }
    }
    dualOptimize();
}

void Solver::Impl::settle()
{
    if (!rebuildWanted)
        return;
    rebuildWanted = false;
    LOG_WARNING("Layout solver: rounding left the objective falling without bound; rebuilding the tableau");
    rebuild();
    if (rebuildWanted) {
        rebuildWanted = false;
        LOG_ERROR("Layout solver: the objective is unbounded after a rebuild; keeping the last solution");
    }
}

void Solver::Impl::rebuild()
{
    std::vector<ConstraintInfo> saved;
    saved.reserve(constraints.size());
    for (auto& [id, info] : constraints)
        saved.push_back(info);
    std::sort(saved.begin(), saved.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    std::vector<std::pair<Variable, double>> editValues;
    for (auto& [id, edit] : edits) {
        editValues.emplace_back(edit.variable, edit.constant);
        edit.constant = 0;
    }

    constraints.clear();
    variables.clear();
    rows.clear();
    infeasible.clear();
    objective = Objective();
    artificial.reset();
    for (const ConstraintInfo& info : saved) {
        if (add(info.constraint, info.order) != AddResult::added)
            LOG_ERROR("Layout solver: constraint {} failed to re-add", info.constraint.description());
    }
    for (auto& [variable, value] : editValues)
        suggest(edits.at(variable.identity()), value);
}

// ---- Solver ----

Solver::Solver()
    : _impl(std::make_unique<Impl>())
{
}
Solver::~Solver() = default;

Solver::AddResult Solver::addConstraint(const Constraint& constraint)
{
    AddResult result = _impl->add(constraint, _impl->nextOrder++);
    _impl->settle();
    return result;
}

bool Solver::removeConstraint(const Constraint& constraint)
{
    bool removed = _impl->remove(constraint);
    _impl->settle();
    return removed;
}

bool Solver::hasConstraint(const Constraint& constraint) const
{
    return _impl->constraints.count(constraint.identity()) != 0;
}

std::size_t Solver::constraintCount() const
{
    return _impl->constraints.size() - _impl->edits.size();
}

bool Solver::addEditVariable(const Variable& variable, double strength)
{
    if (_impl->edits.count(variable.identity()))
        return false;
    strength = std::min(strength, kMaxEditStrength);
    Constraint constraint(variable, Relation::equal, 0.0, strength);
    _impl->add(constraint, _impl->nextOrder++);
    _impl->edits.emplace(variable.identity(), Impl::EditInfo{variable, constraint, 0});
    _impl->settle();
    return true;
}

bool Solver::removeEditVariable(const Variable& variable)
{
    auto it = _impl->edits.find(variable.identity());
    if (it == _impl->edits.end())
        return false;
    Constraint constraint = it->second.constraint;
    _impl->edits.erase(it);
    _impl->remove(constraint);
    _impl->settle();
    return true;
}

bool Solver::hasEditVariable(const Variable& variable) const
{
    return _impl->edits.count(variable.identity()) != 0;
}

void Solver::suggestValue(const Variable& variable, double value)
{
    auto it = _impl->edits.find(variable.identity());
    foundation::precondition(it != _impl->edits.end(),
                             "Solver::suggestValue: the variable is not an edit variable");
    _impl->suggest(it->second, value);
    _impl->settle();
}

void Solver::updateVariables()
{
    for (auto& [id, info] : _impl->variables) {
        auto row = _impl->rows.find(info.symbol.id);
        double value = row == _impl->rows.end() ? 0.0 : row->second.row.constant();
        info.variable._data->value = value == 0 ? 0.0 : value; // no "-0" in frames
    }
}

void Solver::reset()
{
    // The fresh tableau numbers its symbols from the start again: its tables are indexed by symbol, so
    // carrying the count on would make every rebuild of a long-lived window's layout larger than the last.
    _impl = std::make_unique<Impl>();
}

std::vector<Constraint> Solver::constraints() const
{
    std::vector<const Impl::ConstraintInfo*> sorted;
    for (const auto& [id, info] : _impl->constraints)
        sorted.push_back(&info);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Constraint> result;
    for (const auto* info : sorted) {
        bool isEdit = false;
        for (const auto& [id, edit] : _impl->edits)
            isEdit = isEdit || edit.constraint == info->constraint;
        if (!isEdit)
            result.push_back(info->constraint);
    }
    return result;
}

std::vector<Solver::EditVariable> Solver::editVariables() const
{
    std::vector<EditVariable> result;
    for (const auto& [id, edit] : _impl->edits)
        result.push_back({edit.variable, edit.constraint.strength(), edit.constant});
    return result;
}

std::string Solver::dump() const
{
    auto symbolName = [](Symbol symbol) {
        static constexpr const char* kPrefix[] = {"i", "v", "s", "e", "d"};
        return fmt::format("{}{}", kPrefix[static_cast<int>(symbol.kind)], symbol.id);
    };
    auto rowText = [&](const Row& row) {
        std::string text = fmt::format("{}", row.constant());
        for (const Row::Cell& cell : row.cells())
            text += fmt::format(" + {} * {}", cell.coefficient, symbolName(cell.symbol));
        return text;
    };
    std::string out = "Objective\n---------\n";
    for (const auto& level : _impl->objective.levels())
        out += fmt::format("{} | {}\n", level.strength, rowText(level.row.sparse()));
    out += "\nTableau\n-------\n";
    std::vector<const Impl::BasicRow*> sorted;
    for (const auto& [id, entry] : _impl->rows)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->symbol.id < b->symbol.id; });
    for (const auto* entry : sorted)
        out += symbolName(entry->symbol) + " | " + rowText(entry->row) + "\n";
    out += "\nVariables\n---------\n";
    for (const auto& [id, info] : _impl->variables)
        out += fmt::format("{} = {}\n", info.variable.name(), symbolName(info.symbol));
    out += "\nEdit variables\n--------------\n";
    for (const auto& [id, edit] : _impl->edits)
        out += fmt::format("{} = {}\n", edit.variable.name(), edit.constant);
    out += "\nConstraints\n-----------\n";
    for (const auto& [id, info] : _impl->constraints)
        out += info.constraint.description() + "\n";
    return out;
}

} // namespace kit::solver
