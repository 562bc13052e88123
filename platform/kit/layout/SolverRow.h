#pragma once

#include <cstdint>
#include <vector>

// The tableau's building blocks. Internal to the solver.
namespace kit::solver::detail {

// A symbol of the tableau: an external variable, a slack of an inequality, an error of a non-required
// constraint, or a dummy marker of a required equality. A plain value (id and kind) rather than a
// shared handle: rows hold thousands of them and compare them constantly, so copies must be free.
struct Symbol {
    enum class Kind : std::uint8_t { invalid, external, slack, error, dummy };
    std::uint32_t id = 0;
    Kind kind = Kind::invalid;

    bool isValid() const { return kind != Kind::invalid; }
    // Restricted symbols are never negative; external variables may take any value.
    bool isRestricted() const { return kind != Kind::external; }
    friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
};

inline constexpr double kEpsilon = 1e-8;
inline bool nearZero(double value)
{
    return value < kEpsilon && value > -kEpsilon;
}

// A coefficient of a row that a sum brought within this fraction of the term added is what rounding
// leaves of an exact cancellation, and is zero. An absolute threshold (such as kEpsilon) would also drop
// coefficients that are small but real, and the error of each dropped cell spreads through every later
// pivot; a residue kept would later be pivoted on, and dividing by it blows the tableau up.
inline constexpr double kCancellation = 1e-11;
// Below this a coefficient is zero whatever made it.
inline constexpr double kNegligible = 1e-14;
inline bool cancels(double sum, double term)
{
    double magnitude = sum < 0 ? -sum : sum;
    return magnitude < kNegligible || magnitude <= kCancellation * (term < 0 ? -term : term);
}
inline bool negligible(double value)
{
    return value < kNegligible && value > -kNegligible;
}

// basic = constant + Σ coefficient × symbol, with the cells sorted by symbol id so that merging two
// rows is linear and the entering-symbol choice is deterministic.
class Row {
public:
    struct Cell {
        Symbol symbol;
        double coefficient;
    };

    Row() = default;
    explicit Row(double constant)
        : _constant(constant)
    {
    }

    double constant() const { return _constant; }
    // False when the symbol is certainly not in the row: a cheap test before the search, since most
    // rows do not hold the symbol a pivot substitutes.
    bool mayContain(Symbol symbol) const { return (_filter[(symbol.id >> 6) & 3] >> (symbol.id & 63)) & 1; }
    std::uint64_t filterWord(int word) const { return _filter[word]; }
    const std::vector<Cell>& cells() const { return _cells; }
    bool isConstant() const { return _cells.empty(); }

    // The new constant.
    double add(double value) { return _constant += value; }
    double coefficientFor(Symbol symbol) const;
    // Adds `coefficient` to the symbol's cell; a cell that becomes zero goes.
    void insert(Symbol symbol, double coefficient = 1);
    // this += coefficient × other. The symbols that were not in this row and are now go to `added`.
    void insert(const Row& other, double coefficient = 1, std::vector<Symbol>* added = nullptr);
    void remove(Symbol symbol);
    void reverseSign();
    // From 0 = this, makes `symbol` the subject: afterwards symbol = this.
    void solveFor(Symbol symbol);
    // From lhs = this, solves for `rhs` (which must be in the row): afterwards rhs = this.
    void solveFor(Symbol lhs, Symbol rhs);
    // The non-dummy symbol with the most negative coefficient (below −ε), the lowest id on a tie; an
    // invalid symbol when there is none. For a row minimised as an objective.
    Symbol mostNegative() const;
    // Replaces `symbol` by `row`'s right-hand side; the symbols that came in go to `added`.
    void substitute(Symbol symbol, const Row& row, std::vector<Symbol>* added = nullptr);

private:
    // this += coefficient × other, dropping the cell at `skippedPosition` (of `skipped`, when valid)
    // on the way: a substitution in one pass.
    void mergeSkipping(Symbol skipped, std::size_t skippedPosition, const Row& other, double coefficient,
                       std::vector<Symbol>* added);
    void mark(Symbol symbol) { _filter[(symbol.id >> 6) & 3] |= std::uint64_t(1) << (symbol.id & 63); }
    std::vector<Cell>::iterator find(Symbol symbol);
    std::vector<Cell>::const_iterator find(Symbol symbol) const;
    std::vector<Cell> _cells;
    double _constant = 0;
    // One bit per symbol id modulo 256, set for every symbol that may be in the row; bits of removed
    // symbols stay set until the next merge rebuilds the filter.
    std::uint64_t _filter[4] = {0, 0, 0, 0};
};

// One level of the objective: constant + Σ coefficient × symbol over the errors of the constraints of
// one strength, weighted by it, so it is long (thousands of cells on a window) and takes a substitution
// at every pivot. Dense, by symbol id, so that a substitution costs the length of the substituted row,
// not of this one; and with the symbols whose coefficient went negative listed, so that choosing the
// entering symbol looks at those instead of every cell.
//
// Its tolerance is relative to its weight: cancelling weights near 1e9 leave rounding residues of 1e-8
// or so, which against an absolute tolerance read as negative coefficients (and, on a symbol that no
// row bounds, as an unbounded objective). A coefficient within the tolerance is zero.
class ObjectiveRow {
public:
    explicit ObjectiveRow(double weight = 1)
        : _tolerance(kEpsilon * (weight > 0 ? weight : 1))
    {
    }

    double constant() const { return _constant; }
    double tolerance() const { return _tolerance; }
    double coefficientFor(Symbol symbol) const
    {
        return symbol.id < _coefficients.size() ? _coefficients[symbol.id] : 0.0;
    }
    void insert(Symbol symbol, double coefficient = 1);
    // this += coefficient × row.
    void insert(const Row& row, double coefficient = 1);
    // The symbol's coefficient becomes zero (and `takeZeroed` hands it on).
    void remove(Symbol symbol);
    void substitute(Symbol symbol, const Row& row);
    // The non-dummy symbol with the most negative coefficient (below the tolerance) among those
    // `allowed(symbol)` accepts, the lowest id on a tie; an invalid symbol when there is none. A symbol
    // that `allowed` rejects leaves the list of negative ones until its coefficient changes or `relist`
    // brings it back, so that symbols a stronger level holds back cost nothing at every pivot.
    template <typename Allowed> Symbol mostNegative(Allowed allowed);
    Symbol mostNegative()
    {
        return mostNegative([](Symbol) { return true; });
    }
    // Lists the symbol again if its coefficient is negative.
    void relist(std::uint32_t id);
    // Every symbol listed again whose coefficient is negative.
    void relistAll();
    // Hands the ids whose coefficients became zero since the last call to `f`, and forgets them.
    template <typename F> void takeZeroed(F f)
    {
        for (std::uint32_t id : _zeroed)
            f(id);
        _zeroed.clear();
    }
    // The cells in id order, for diagnostics.
    Row sparse() const;

private:
    void add(Symbol symbol, double coefficient);
    std::vector<double> _coefficients;
    std::vector<Symbol> _symbols;
    std::vector<std::uint32_t> _negative;
    std::vector<bool> _listed;
    std::vector<std::uint32_t> _zeroed;
    double _constant = 0;
    double _tolerance;
};

template <typename Allowed> Symbol ObjectiveRow::mostNegative(Allowed allowed)
{
    Symbol best;
    double lowest = -_tolerance;
    std::size_t kept = 0;
    for (std::uint32_t id : _negative) {
        double coefficient = _coefficients[id];
        if (!(coefficient < -_tolerance) || !allowed(_symbols[id])) {
            _listed[id] = false;
            continue;
        }
        _negative[kept++] = id;
        if (coefficient < lowest || (coefficient == lowest && id < best.id)) {
            lowest = coefficient;
            best = _symbols[id];
        }
    }
    _negative.resize(kept);
    return best;
}

} // namespace kit::solver::detail
