/*
 * Does the arithmetic on the tableau's rows, in a sparse form sorted by symbol id and a dense form
 * indexed by it. A row rearranged by `solveFor` is the right-hand side that `substitute` can then
 * put into other rows, sparse or dense. Sparse sums of two rows go through `mergeSkipping`, which
 * keeps the cells sorted, drops cancelled ones and keeps the filter covering every symbol present.
 * Dense sums go through `add`, which also feeds the list that `mostNegative` scans and the one
 * that `takeZeroed` empties.
 */
#include "platform/kit/layout/SolverRow.h"

#include <algorithm>
#include <cmath>

namespace kit::solver::detail {

namespace {
bool lessById(const Row::Cell& cell, std::uint32_t id)
{
    return cell.symbol.id < id;
}
} // namespace

// Binary search for the first cell whose id is not below the symbol's. That may be the end or
// another symbol's cell, so callers compare ids first; for an absent symbol it is the insertion
// point that keeps the order.
std::vector<Row::Cell>::iterator Row::find(Symbol symbol)
{
    return std::lower_bound(_cells.begin(), _cells.end(), symbol.id, lessById);
}

std::vector<Row::Cell>::const_iterator Row::find(Symbol symbol) const
{
    return std::lower_bound(_cells.begin(), _cells.end(), symbol.id, lessById);
}

double Row::coefficientFor(Symbol symbol) const
{
    // A set bit proves nothing, as ids 3 and 259 share one, so the search result is still
    // compared.
    if (!mayContain(symbol))
        return 0.0;
    auto it = find(symbol);
    return it != _cells.end() && it->symbol.id == symbol.id ? it->coefficient : 0.0;
}

void Row::insert(Symbol symbol, double coefficient)
{
    auto it = find(symbol);
    if (it != _cells.end() && it->symbol.id == symbol.id) {
        it->coefficient += coefficient;
        if (cancels(it->coefficient, coefficient))
            _cells.erase(it);
    } else if (!negligible(coefficient)) {
        _cells.insert(it, Cell{symbol, coefficient});
        mark(symbol);
    }
}

void Row::insert(const Row& other, double coefficient, std::vector<Symbol>* added)
{
    mergeSkipping(Symbol{}, 0, other, coefficient, added);
}

void Row::mergeSkipping(Symbol skipped, std::size_t skippedPosition, const Row& other, double coefficient,
                        std::vector<Symbol>* added)
{
    _constant += other._constant * coefficient;
    bool skipping = skipped.isValid();
    if (other._cells.empty()) {
        if (skipping)
            _cells.erase(_cells.begin() + static_cast<std::ptrdiff_t>(skippedPosition));
        return;
    }
    // With 100 cells here, 12 incoming ones take this path (96 < 100) and 13 take the linear
    // merge.
    if (other._cells.size() * 8 < _cells.size()) {
        // A few cells into a long row: in place, without copying the long row (shifting its tail for
        // a new cell is a block move, cheaper than a cell-by-cell merge).
        if (skipping)
            _cells.erase(_cells.begin() + static_cast<std::ptrdiff_t>(skippedPosition));
        for (const Cell& cell : other._cells) {
            auto it = find(cell.symbol);
            if (it != _cells.end() && it->symbol.id == cell.symbol.id) {
                double term = cell.coefficient * coefficient;
                it->coefficient += term;
                // Relative to the term: a sum of 5e-12 is zero after adding a term of 1, but stays
                // after adding one of 1e-3.
                if (cancels(it->coefficient, term))
                    _cells.erase(it);
            } else if (double value = cell.coefficient * coefficient; !negligible(value)) {
                _cells.insert(it, Cell{cell.symbol, value});
                mark(cell.symbol);
                if (added)
                    added->push_back(cell.symbol);
            }
        }
        return;
    }
    // Linear merge of the two sorted cell lists into a scratch buffer that keeps its capacity, so
    // that a merge allocates only when a row outgrows every row merged before it.
    static thread_local std::vector<Cell> scratch;
    std::vector<Cell>& merged = scratch;
    merged.clear();
    merged.reserve(_cells.size() + other._cells.size());
    // Other operations only add bits, so stale ones go here; the loop after the swap marks the
    // symbols that remain.
    _filter[0] = _filter[1] = _filter[2] = _filter[3] = 0;
    auto a = _cells.begin();
    auto b = other._cells.begin();
    auto skip = skipping ? _cells.begin() + static_cast<std::ptrdiff_t>(skippedPosition) : _cells.end();
    while (a != _cells.end() || b != other._cells.end()) {
        // Tested before the ids are compared, so that the dropped cell is never summed with a cell
        // of `other` that has the same id.
        if (a == skip && a != _cells.end()) {
            ++a;
            continue;
        }
        if (b == other._cells.end() || (a != _cells.end() && a->symbol.id < b->symbol.id)) {
            merged.push_back(*a++);
        } else if (a == _cells.end() || b->symbol.id < a->symbol.id) {
            double value = b->coefficient * coefficient;
            if (!negligible(value)) {
                merged.push_back(Cell{b->symbol, value});
                if (added)
                    added->push_back(b->symbol);
            }
            ++b;
        } else {
            double term = b->coefficient * coefficient;
            double value = a->coefficient + term;
            if (!cancels(value, term))
                merged.push_back(Cell{a->symbol, value});
            ++a;
            ++b;
        }
    }
    _cells.swap(merged);
    for (const Cell& cell : _cells)
        mark(cell.symbol);
}

Symbol Row::mostNegative() const
{
    Symbol entering;
    double lowest = -kEpsilon;
    // Ascending ids and a strict comparison give the lowest id on a tie.
    for (const Cell& cell : _cells) {
        if (cell.symbol.kind != Symbol::Kind::dummy && cell.coefficient < lowest) {
            lowest = cell.coefficient;
            entering = cell.symbol;
        }
    }
    return entering;
}

void Row::remove(Symbol symbol)
{
    if (!mayContain(symbol))
        return;
    auto it = find(symbol);
    if (it != _cells.end() && it->symbol.id == symbol.id)
        _cells.erase(it);
}

void Row::reverseSign()
{
    _constant = -_constant;
    for (Cell& cell : _cells)
        cell.coefficient = -cell.coefficient;
}

void Row::solveFor(Symbol symbol)
{
    auto it = find(symbol);
    double factor = -1.0 / it->coefficient;
    _cells.erase(it);
    _constant *= factor;
    for (Cell& cell : _cells)
        cell.coefficient *= factor;
}

// Turns lhs = this into 0 = this − lhs first: a = 6 + 3b becomes 0 = 6 + 3b − a, then b = −2 +
// a/3.
void Row::solveFor(Symbol lhs, Symbol rhs)
{
    insert(lhs, -1.0);
    solveFor(rhs);
}

void Row::substitute(Symbol symbol, const Row& row, std::vector<Symbol>* added)
{
    if (!mayContain(symbol))
        return;
    auto it = find(symbol);
    if (it == _cells.end() || it->symbol.id != symbol.id)
        return;
    // Read now, because the merge drops the cell. In 1 + 2x + y with x = 3 − y it is 2, and the
    // result is 7 − y.
    double coefficient = it->coefficient;
    mergeSkipping(symbol, static_cast<std::size_t>(it - _cells.begin()), row, coefficient, added);
}

void ObjectiveRow::add(Symbol symbol, double coefficient)
{
    if (symbol.id >= _coefficients.size()) {
        std::size_t size = std::max<std::size_t>(symbol.id + 1, _coefficients.size() * 2);
        _coefficients.resize(size, 0.0);
        _symbols.resize(size);
        _listed.resize(size, false);
    }
    double& slot = _coefficients[symbol.id];
    if (slot == 0.0 && std::abs(coefficient) < _tolerance)
        return;
    bool wasZero = slot == 0.0;
    slot += coefficient;
    // With weight 1000 the tolerance is 1e-5, so 1000 − 1000.000001 is stored as exactly zero,
    // which the comparisons with 0.0 in the other methods rely on.
    if (std::abs(slot) < _tolerance) {
        slot = 0.0;
        if (!wasZero)
            _zeroed.push_back(symbol.id);
    }
    _symbols[symbol.id] = symbol;
    // `_listed` keeps an id in `_negative` at most once. An id whose coefficient rises again stays
    // there until `mostNegative` drops it.
    if (slot < -_tolerance && symbol.kind != Symbol::Kind::dummy && !_listed[symbol.id]) {
        _listed[symbol.id] = true;
        _negative.push_back(symbol.id);
    }
}

void ObjectiveRow::insert(Symbol symbol, double coefficient)
{
    add(symbol, coefficient);
}

// Needed because `mostNegative` unlists what `allowed` rejects, while `add` lists a symbol only
// when its coefficient changes. An id beyond the arrays has no coefficient yet and is ignored.
void ObjectiveRow::relist(std::uint32_t id)
{
    if (id < _coefficients.size() && _coefficients[id] < -_tolerance && !_listed[id] &&
        _symbols[id].kind != Symbol::Kind::dummy) {
        _listed[id] = true;
        _negative.push_back(id);
    }
}

void ObjectiveRow::relistAll()
{
    for (std::uint32_t id = 0; id < _coefficients.size(); ++id)
        relist(id);
}

void ObjectiveRow::insert(const Row& row, double coefficient)
{
    _constant += row.constant() * coefficient;
    for (const Row::Cell& cell : row.cells())
        add(cell.symbol, cell.coefficient * coefficient);
}

void ObjectiveRow::remove(Symbol symbol)
{
    if (symbol.id < _coefficients.size() && _coefficients[symbol.id] != 0.0) {
        _coefficients[symbol.id] = 0.0;
        _zeroed.push_back(symbol.id);
    }
}

void ObjectiveRow::substitute(Symbol symbol, const Row& row)
{
    double coefficient = coefficientFor(symbol);
    if (coefficient == 0.0)
        return;
    // Cleared before the row goes in, so that a term of `row` on this same symbol would not add to
    // the old coefficient.
    _coefficients[symbol.id] = 0.0;
    insert(row, coefficient);
}

Row ObjectiveRow::sparse() const
{
    Row row(_constant);
    for (std::size_t id = 0; id < _coefficients.size(); ++id) {
        if (_coefficients[id] != 0.0)
            row.insert(_symbols[id], _coefficients[id]);
    }
    return row;
}

} // namespace kit::solver::detail
