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
inline bool nearZero(double value) { return value < kEpsilon && value > -kEpsilon; }

// basic = constant + Σ coefficient × symbol, with the cells sorted by symbol id so that merging two
// rows is linear and the entering-symbol choice is deterministic.
class Row {
public:
    struct Cell {
        Symbol symbol;
        double coefficient;
    };

    Row() = default;
    explicit Row(double constant) : _constant(constant) {}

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
    // this += coefficient × other.
    void insert(const Row& other, double coefficient = 1);
    void remove(Symbol symbol);
    void reverseSign();
    // From 0 = this, makes `symbol` the subject: afterwards symbol = this.
    void solveFor(Symbol symbol);
    // From lhs = this, solves for `rhs` (which must be in the row): afterwards rhs = this.
    void solveFor(Symbol lhs, Symbol rhs);
    // Replaces `symbol` by `row`'s right-hand side.
    void substitute(Symbol symbol, const Row& row);

private:
    void mark(Symbol symbol) { _filter[(symbol.id >> 6) & 3] |= std::uint64_t(1) << (symbol.id & 63); }
    std::vector<Cell>::iterator find(Symbol symbol);
    std::vector<Cell>::const_iterator find(Symbol symbol) const;
    std::vector<Cell> _cells;
    double _constant = 0;
    // One bit per symbol id modulo 256, set for every symbol that may be in the row; bits of removed
    // symbols stay set until the next merge rebuilds the filter.
    std::uint64_t _filter[4] = {0, 0, 0, 0};
};

} // namespace kit::solver::detail
