// Drives one solver through a script of operations read from standard input and prints every
// variable's value after each, so that kiwi_compare.py can hold the solver's answers against
// kiwisolver's on the same sequence.
//
//   variables N                      the unknowns v0 … vN−1
//   add ID OP STRENGTH CONSTANT K  V1 C1 … VK CK
//                                    Σ Ci × vVi + CONSTANT  OP  0, OP one of == <= >=, STRENGTH a
//                                    number or "required"; an ID seen before adds that same constraint
//                                    again (the terms are then ignored)
//   remove ID
//   edit V STRENGTH                  vV becomes an edit variable
//   unedit V
//   suggest V VALUE
//   dump                             the solver's dump to standard error (prints no line)
//   # ...                            a comment (prints no line)
//
// Each operation prints one line: what it did (added, duplicate, unsatisfiable, removed, absent, edit,
// noedit, suggested), the number of error lines the solver logged during it (they go to standard
// error), then the N values.

#include "platform/foundation/Log.h"
#include "platform/kit/layout/Solver.h"

#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace kit::solver;

namespace {

struct ErrorCount final : foundation::LogSink {
    int errors = 0;
    void write(const foundation::LogRecord& record) override
    {
        if (record.level != foundation::LogLevel::error)
            return;
        ++errors;
        std::fprintf(stderr, "%s\n", record.message.c_str());
    }
};

double readStrength(const std::string& text)
{
    return text == "required" ? strength::required : std::stod(text);
}

Relation readRelation(const std::string& text)
{
    if (text == "==")
        return Relation::equal;
    return text == "<=" ? Relation::lessThanOrEqual : Relation::greaterThanOrEqual;
}

} // namespace

int main()
{
    foundation::Log::removeAllSinks();
    auto errors = std::make_shared<ErrorCount>();
    foundation::Log::addSink(errors);

    Solver solver;
    std::vector<Variable> variables;
    std::map<long, Constraint> constraints;
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string op;
        if (!(in >> op) || op[0] == '#')
            continue;
        if (op == "variables") {
            std::size_t count = 0;
            in >> count;
            for (std::size_t i = 0; i < count; ++i)
                variables.emplace_back(fmt::format("v{}", i));
            continue;
        }
        if (op == "dump") {
            std::fputs(solver.dump().c_str(), stderr);
            continue;
        }
        int before = errors->errors;
        std::string result;
        if (op == "add") {
            long id = 0;
            std::string relation, strengthText;
            double constant = 0;
            std::size_t terms = 0;
            in >> id >> relation >> strengthText >> constant >> terms;
            auto found = constraints.find(id);
            if (found == constraints.end()) {
                std::vector<Term> expression;
                for (std::size_t i = 0; i < terms; ++i) {
                    std::size_t variable = 0;
                    double coefficient = 0;
                    in >> variable >> coefficient;
                    expression.push_back({variables.at(variable), coefficient});
                }
                found = constraints
                            .emplace(id, Constraint(Expression(std::move(expression), constant),
                                                    readRelation(relation), 0.0, readStrength(strengthText)))
                            .first;
            }
            switch (solver.addConstraint(found->second)) {
            case Solver::AddResult::added:
                result = "added";
                break;
            case Solver::AddResult::duplicate:
                result = "duplicate";
                break;
            case Solver::AddResult::unsatisfiable:
                result = "unsatisfiable";
                break;
            }
        } else if (op == "remove") {
            long id = 0;
            in >> id;
            auto found = constraints.find(id);
            result =
                found != constraints.end() && solver.removeConstraint(found->second) ? "removed" : "absent";
        } else if (op == "edit") {
            std::size_t variable = 0;
            std::string strengthText;
            in >> variable >> strengthText;
            result = solver.addEditVariable(variables.at(variable), readStrength(strengthText)) ? "edit"
                                                                                                : "noedit";
        } else if (op == "unedit") {
            std::size_t variable = 0;
            in >> variable;
            result = solver.removeEditVariable(variables.at(variable)) ? "edit" : "noedit";
        } else if (op == "suggest") {
            std::size_t variable = 0;
            double value = 0;
            in >> variable >> value;
            if (solver.hasEditVariable(variables.at(variable))) {
                solver.suggestValue(variables.at(variable), value);
                result = "suggested";
            } else {
                result = "noedit";
            }
        } else {
            std::fprintf(stderr, "solver_replay: unknown operation \"%s\"\n", op.c_str());
            return 2;
        }
        solver.updateVariables();
        out = fmt::format("{} {}", result, errors->errors - before);
        for (const Variable& variable : variables)
            out += fmt::format(" {:.17g}", variable.value());
        out += '\n';
        std::fputs(out.c_str(), stdout);
    }
    return 0;
}
