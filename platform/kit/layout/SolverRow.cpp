#include "platform/kit/layout/SolverRow.h"

#include <algorithm>

namespace kit::solver::detail {

namespace {
bool lessById(const Row::Cell& cell, std::uint32_t id) { return cell.symbol.id < id; }
} // namespace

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
        if (nearZero(it->coefficient))
            _cells.erase(it);
    } else if (!nearZero(coefficient)) {
        _cells.insert(it, Cell{symbol, coefficient});
        mark(symbol);
    }
}

void Row::insert(const Row& other, double coefficient)
{
    _constant += other._constant * coefficient;
    if (other._cells.empty())
        return;
    if (other._cells.size() * 8 < _cells.size()) {
        // A few cells into a long row (the objective): in place, without building a new row.
        for (const Cell& cell : other._cells)
            insert(cell.symbol, cell.coefficient * coefficient);
        return;
    }
    // Linear merge of the two sorted cell lists.
    std::vector<Cell> merged;
    merged.reserve(_cells.size() + other._cells.size());
    _filter[0] = _filter[1] = _filter[2] = _filter[3] = 0;
    auto a = _cells.begin();
    auto b = other._cells.begin();
    while (a != _cells.end() || b != other._cells.end()) {
        if (b == other._cells.end() || (a != _cells.end() && a->symbol.id < b->symbol.id)) {
            merged.push_back(*a++);
        } else if (a == _cells.end() || b->symbol.id < a->symbol.id) {
            double value = b->coefficient * coefficient;
            if (!nearZero(value))
                merged.push_back(Cell{b->symbol, value});
            ++b;
        } else {
            double value = a->coefficient + b->coefficient * coefficient;
            if (!nearZero(value))
                merged.push_back(Cell{a->symbol, value});
            ++a;
            ++b;
        }
    }
    _cells.swap(merged);
    for (const Cell& cell : _cells)
        mark(cell.symbol);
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

void Row::solveFor(Symbol lhs, Symbol rhs)
{
    insert(lhs, -1.0);
    solveFor(rhs);
}

void Row::substitute(Symbol symbol, const Row& row)
{
    if (!mayContain(symbol))
        return;
    auto it = find(symbol);
    if (it == _cells.end() || it->symbol.id != symbol.id)
        return;
    double coefficient = it->coefficient;
    _cells.erase(it);
    insert(row, coefficient);
}

} // namespace kit::solver::detail
