#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An incremental linear-arithmetic constraint solver after the Cassowary algorithm of Badros, Borning
// and Stuckey: required constraints hold exactly, weaker ones are satisfied as closely as their
// strengths allow (the errors are minimised strength by strength, the strongest first, and summed
// within one strength), and each add, remove or edit leaves the system solved, re-optimising from the
// previous solution instead of starting over.
namespace kit::solver {

// Strengths rank the non-required constraints: the errors of any number of constraints at one strength
// count for less than the least error of a constraint at a greater strength, and the errors of
// constraints at one strength are summed, weighted by it. `required` is not a strength of that kind: such
// constraints hold exactly or are refused.
namespace strength {
inline constexpr double required = 1e300;
inline constexpr double strong = 1e6;
inline constexpr double medium = 1e3;
inline constexpr double weak = 1;
inline bool isRequired(double value)
{
    return value >= required;
}
} // namespace strength

// An unknown of the system. A cheap handle: copies share one value, and handles compare by identity.
// The value is the solver's after its last `updateVariables()`.
class Variable {
public:
    Variable();
    explicit Variable(std::string name);

    const std::string& name() const { return _data->name; }
    void setName(std::string name) { _data->name = std::move(name); }
    double value() const { return _data->value; }

    // The identity of the shared value, for maps.
    const void* identity() const { return _data.get(); }
    friend bool operator==(const Variable& a, const Variable& b) { return a._data == b._data; }

private:
    friend class Solver;
    struct Data {
        std::string name;
        double value = 0;
    };
    std::shared_ptr<Data> _data;
};

struct Term {
    Variable variable;
    double coefficient = 1;
};

// Σ coefficient × variable + constant. Terms on one variable are not merged here; the solver adds them.
class Expression {
public:
    Expression() = default;
    Expression(double constant)
        : _constant(constant)
    {
    }
    Expression(const Variable& variable)
        : _terms{{variable, 1}}
    {
    }
    Expression(std::vector<Term> terms, double constant = 0)
        : _terms(std::move(terms))
        , _constant(constant)
    {
    }

    const std::vector<Term>& terms() const { return _terms; }
    double constant() const { return _constant; }
    // The expression's value from the variables' current values.
    double value() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);

private:
    std::vector<Term> _terms;
    double _constant = 0;
};

// Namespace-level so that variables and numbers convert on either side (`x + 2.0 * y`, `w - 10.0`).
inline Expression operator+(Expression a, const Expression& b)
{
    return a += b;
}
inline Expression operator-(Expression a, const Expression& b)
{
    return a -= b;
}
inline Expression operator*(Expression a, double factor)
{
    return a *= factor;
}
inline Expression operator*(double factor, Expression a)
{
    return a *= factor;
}
inline Expression operator-(Expression a)
{
    return a *= -1;
}

enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };

// `lhs relation rhs` at a strength. A cheap handle compared by identity: two constraints with the same
// terms are two constraints, and the solver holds both (a duplicate required equality is harmless).
class Constraint {
public:
    Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
               double strength = strength::required);

    // lhs − rhs, compared with zero.
    const Expression& expression() const { return _data->expression; }
    Relation relation() const { return _data->relation; }
    double strength() const { return _data->strength; }
    bool isRequired() const { return strength::isRequired(_data->strength); }
    // A copy with another strength: a new constraint, not this one.
    Constraint withStrength(double strength) const;

    const void* identity() const { return _data.get(); }
    friend bool operator==(const Constraint& a, const Constraint& b) { return a._data == b._data; }

    // "x + 2 * y - 10 == 0 | 1000000"
    std::string description() const;

private:
    struct Data {
        Expression expression;
        Relation relation;
        double strength;
    };
    explicit Constraint(std::shared_ptr<const Data> data)
        : _data(std::move(data))
    {
    }
    std::shared_ptr<const Data> _data;
};

class Solver final {
public:
    // What adding a constraint did. A required constraint that cannot hold together with the others is
    // refused and leaves the system as it was.
    enum class AddResult { added, duplicate, unsatisfiable };

    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    AddResult addConstraint(const Constraint& constraint);
    // False when the constraint is not in the system.
    bool removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;
    std::size_t constraintCount() const;

    // Makes `variable` an edit variable: a value suggested for it holds at `strength`. An edit must be
    // able to yield, so one asked for at `required` is held at a strength above every other but required:
    // it yields to required constraints only. False when it is an edit variable already.
    bool addEditVariable(const Variable& variable, double strength);
    bool removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    // Re-solves incrementally for a new value of an edit variable. Suggesting for a variable that is not
    // an edit variable is a programming error.
    void suggestValue(const Variable& variable, double value);

    // Copies the solution into the variables' values.
    void updateVariables();
    // Forgets every constraint and edit variable.
    void reset();

    // The tableau, constraints and edit variables, for diagnostics.
    std::string dump() const;
    // The constraints in the order they were added (edit variables' own constraints left out), and the
    // edit variables with their strengths and last suggested values: enough to rebuild the system
    // elsewhere, as the benchmarks do.
    std::vector<Constraint> constraints() const;
    struct EditVariable {
        Variable variable;
        double strength;
        double value;
    };
    std::vector<EditVariable> editVariables() const;

    class Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace kit::solver
