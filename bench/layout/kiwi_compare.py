#!/usr/bin/python3
"""Times kiwisolver on the constraint system that bench_layout exports.

    CORVANA_LAYOUT_EXPORT=/tmp/system.json build/bench/bench/layout/bench_layout
    python3 bench/layout/kiwi_compare.py /tmp/system.json

Prints the first solve (every edit variable and constraint added, then the values read) and one
edit-variable update (the window one point wider or narrower, then the values read), as the C++
benchmarks SolverFirstSolve and SolverEditUpdate measure them.
"""
import json
import sys
import time

import kiwisolver as kiwi


def build(system):
    variables = [kiwi.Variable(f"v{i}") for i in range(system["variables"])]
    solver = kiwi.Solver()
    for edit in system["edits"]:
        strength = min(edit["strength"], kiwi.strength.required * 0.999)
        solver.addEditVariable(variables[edit["variable"]], strength)
        solver.suggestValue(variables[edit["variable"]], edit["value"])
    for c in system["constraints"]:
        expression = sum((coefficient * variables[index] for index, coefficient in c["terms"]), c["constant"])
        if c["op"] == "==":
            constraint = expression == 0
        elif c["op"] == "<=":
            constraint = expression <= 0
        else:
            constraint = expression >= 0
        strength = kiwi.strength.required if c["strength"] == "required" else min(c["strength"], kiwi.strength.required * 0.999)
        try:
            solver.addConstraint(constraint | strength)
        except kiwi.UnsatisfiableConstraint:
            pass
    solver.updateVariables()
    return solver, variables


def main():
    system = json.load(open(sys.argv[1]))
    runs = []
    for _ in range(5):
        start = time.perf_counter()
        solver, variables = build(system)
        runs.append(time.perf_counter() - start)
    first = min(runs)
    edit = system["edits"][0]
    width = variables[edit["variable"]]
    base = edit["value"]
    iterations = 2000
    start = time.perf_counter()
    for i in range(iterations):
        solver.suggestValue(width, base + (i % 2))
        solver.updateVariables()
    update = (time.perf_counter() - start) / iterations
    print(f"kiwisolver {kiwi.__version__}: {len(system['constraints'])} constraints, {system['variables']} variables")
    print(f"first solve      {first * 1e3:.2f} ms")
    print(f"edit update      {update * 1e6:.1f} us")


if __name__ == "__main__":
    main()
