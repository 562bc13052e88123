#!/usr/bin/python3
"""Holds the layout solver against kiwisolver, an independent Cassowary solver.

Timing, on the constraint system that bench_layout exports:

    CORVANA_LAYOUT_EXPORT=/tmp/system.json build/bench/bench/layout/bench_layout
    python3 bench/layout/kiwi_compare.py /tmp/system.json

prints kiwisolver's first solve (every edit variable and constraint added, then the values read) and
one edit-variable update (the window one point wider or narrower, then the values read), as the C++
benchmarks SolverFirstSolve and SolverEditUpdate measure them.

Answers, on seeded random sequences of adds, removals, re-adds, edits and suggestions:

    python3 bench/layout/kiwi_compare.py --sequences build/bench/bench/layout/solver_replay \
        [--seeds 0:40] [--variables 240] [--steps 400] [--mix mixed|churn] [--fresh] [--shrink]

runs each sequence through the solver (solver_replay) and, after every operation, holds its answer
against kiwisolver's for the constraints that remain: kiwisolver's own tableau taking the same
operations, or with --fresh a kiwisolver solver built anew from what remains at every step, which no
earlier operation can have led astray (slower: a solve from scratch per step). --mix churn makes the
operations after the first build mostly removals and re-adds of non-required constraints, as a layout
whose views swap their constraints does; such long sequences (say --variables 120 --steps 1500) are
where removals and re-optimisation show their faults. The two minimise different things where
priorities meet: the solver ranks strengths (any errors at one strength weigh less than the least error
at a greater one) and sums errors within a strength, kiwisolver sums every error weighted by its
strength. A step fails when the solver breaks a required constraint, disagrees about refusing one, or
when kiwisolver's solution is better by the solver's own ranking: then the solver is off its optimum,
for kiwisolver's solution satisfies the same constraints. Where the solver's errors rank lower, its
weighted sum may be above kiwisolver's; such steps are counted as the rules' disagreements. --shrink
cuts the first failing sequence down to a few operations and prints it (a fault the solver's answer
shows by itself, a required constraint broken or an error line, without kiwisolver, which often fails
on the same tableaus); --replay FILE checks such a sequence again (tests/platform/kit/solver-sequences/
keeps those the solver once failed). kiwisolver's point among several of equal weighted error varies
from run to run, so a sequence may need a few runs to show its fault.
"""
import argparse
import json
import math
import multiprocessing
import random
import subprocess
import sys
import time

import kiwisolver as kiwi

REQUIRED = "required"
# kiwisolver's weights are the solver's scaled by this: the same weighted optimum, but kiwisolver's
# tolerance is absolute (1e-8), and against weights near 1e9 the residues of cancelled weights read as
# coefficients (and as an unbounded objective). Scaled, the strongest is 1e6 and the weakest 1e-3.
KIWI_SCALE = 1e-3
# An edit asked for at required is held at this in kiwisolver (before scaling): above every priority.
KIWI_STRONGEST = 1e9
# Seconds one kiwisolver operation may take before it counts as failed.
KIWI_TIMEOUT = 20
# What the solver holds an edit asked for at required at.
KIT_MAX_EDIT_STRENGTH = 1e12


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


def time_system(path):
    system = json.load(open(path))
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


# ---- Random sequences ----

def priority(p):
    """The strength the layout gives a priority below required."""
    return 10 ** (9 * p / 1000)


# The named strengths, sums of them, and the priorities the layout uses most (and their neighbours).
STRENGTHS = [1.0, 2.0, 1e3, 1e6, 1e6 + 1e3, priority(1), priority(250), priority(490), priority(500),
             priority(749), priority(750), priority(998), priority(999)]
EDIT_STRENGTHS = [1e6, priority(500), priority(750), priority(999), REQUIRED]


def format_strength(strength):
    return REQUIRED if strength == REQUIRED else repr(float(strength))


class Generator:
    """Layout-like constraints: v0 is the window's width, then each view has a position and a width
    (v1 + 2i, v2 + 2i) and a parent among the views before it (or the window)."""

    def __init__(self, rng, variables):
        self.rng = rng
        # Each sequence uses a few strengths, where ranking and summing mostly agree, or all of them.
        count = rng.choice([1, 1, 2, 2, 3, len(STRENGTHS)])
        self.strengths = rng.sample(STRENGTHS, count)
        self.edit_strengths = [rng.choice(EDIT_STRENGTHS + self.strengths)]
        self.views = (variables - 1) // 2
        self.variables = 1 + 2 * self.views
        self.parents = [None if i == 0 or rng.random() < 0.2 else rng.randrange(i) for i in range(self.views)]
        self.next_id = 0

    def x(self, view):
        return 1 + 2 * view

    def w(self, view):
        return 2 + 2 * view

    def strength(self, required):
        return REQUIRED if self.rng.random() < required else self.rng.choice(self.strengths)

    def constraint(self):
        rng = self.rng
        i = rng.randrange(self.views)
        p = self.parents[i]
        x, w = self.x(i), self.w(i)
        # The parent's leading edge and width (the window's are 0 and v0).
        px, pw = ([], [(0, 1.0)]) if p is None else ([(self.x(p), 1.0)], [(self.w(p), 1.0)])
        j = rng.randrange(self.views)
        kind = rng.randrange(10)
        gap = float(rng.choice([0, 2, 4, 8, 12, 20]))
        if kind == 0:  # a wish for a width
            terms, constant, op, s = [(w, 1.0)], -float(rng.randrange(10, 400)), "==", self.strength(0.05)
        elif kind == 1:  # a minimum width
            terms, constant, op, s = [(w, 1.0)], -float(rng.randrange(0, 60)), ">=", self.strength(0.7)
        elif kind == 2:  # a maximum width (a hug)
            terms, constant, op, s = [(w, 1.0)], -float(rng.randrange(20, 500)), "<=", self.strength(0.2)
        elif kind == 3:  # the leading edge inside the parent, at an inset
            terms, constant, op, s = [(x, 1.0)] + [(v, -c) for v, c in px], -gap, rng.choice(["==", ">="]), self.strength(0.4)
        elif kind == 4:  # the trailing edge inside the parent
            terms = [(x, 1.0), (w, 1.0)] + [(v, -c) for v, c in px + pw]
            constant, op, s = gap, rng.choice(["==", "<="]), self.strength(0.5)
        elif kind == 5:  # after another view
            terms, constant, op, s = [(x, 1.0), (self.x(j), -1.0), (self.w(j), -1.0)], -gap, ">=", self.strength(0.5)
        elif kind == 6:  # a width in proportion to another's
            k = rng.choice([1.0, 1.0, 0.5, 2.0, 0.25, 0.86, 1.5])
            terms, constant, op, s = [(w, 1.0), (self.w(j), -k)], 0.0, "==", self.strength(0.2)
        elif kind == 7:  # centred in the parent
            terms = [(x, 2.0), (w, 1.0)] + [(v, -2 * c) for v, c in px] + [(v, -c) for v, c in pw]
            constant, op, s = 0.0, "==", self.strength(0.2)
        elif kind == 8:  # a width in proportion to the window's
            terms, constant, op, s = [(w, 1.0), (0, -rng.choice([0.5, 0.25, 0.14, 1.0]))], 0.0, rng.choice(["==", "<="]), self.strength(0.1)
        else:  # anything: a few terms, small coefficients
            count = rng.randrange(2, 5)
            terms = [(rng.randrange(self.variables), float(rng.choice([-3, -2, -1, -0.5, 0.5, 1, 2, 3]))) for _ in range(count)]
            constant, op, s = float(rng.randrange(-300, 300)), rng.choice(["==", "<=", ">="]), self.strength(0.15)
        self.next_id += 1
        return {"id": self.next_id, "terms": terms, "constant": constant, "op": op, "strength": s}


def add_line(c):
    terms = " ".join(f"{v} {coefficient!r}" for v, coefficient in c["terms"])
    return f"add {c['id']} {c['op']} {format_strength(c['strength'])} {c['constant']!r} {len(c['terms'])} {terms}"


# How often each operation comes after the first build, as the upper ends of the rolls: removals,
# re-adds, new constraints, suggestions, new edit variables, the rest edit variables taken away.
MIXES = {
    "mixed": (0.25, 0.5, 0.62, 0.9, 0.95),
    # Views' constraints swapped in and out, as a layout that changes often does: mostly removals and
    # re-adds of non-required constraints, a suggestion now and then.
    "churn": (0.45, 0.88, 0.9, 0.98, 0.99),
}


def random_sequence(seed, variables, steps, window=None, mix="mixed"):
    """The operations as solver_replay reads them, each line self-contained (an add carries its
    constraint, so a line can be dropped when shrinking). The first build is random constraints over
    `variables` unknowns, or the system that bench_layout exports (`window`), whose edit variables take
    the suggestions then. `mix` names the share of each operation after it (MIXES)."""
    removing, readding, adding, suggesting, editing = MIXES[mix]
    # A churn removes non-required constraints only, as swapping a view's constraints does.
    required_share = 0.25 if mix == "mixed" else 0.0
    rng = random.Random(seed)
    gen = Generator(rng, variables)
    present, removed, edits = {}, {}, {}
    if window:
        count = window["variables"]
        lines = [f"variables {count}"]
        for edit in window["edits"]:
            edits[edit["variable"]] = edit["value"]
            lines.append(f"edit {edit['variable']} {edit['strength']!r}")
            lines.append(f"suggest {edit['variable']} {float(edit['value'])!r}")
        strengths = sorted({c["strength"] for c in window["constraints"] if c["strength"] != REQUIRED})
        initial = []
        for index, c in enumerate(window["constraints"]):
            initial.append({"id": index + 1, "terms": [(v, float(k)) for v, k in c["terms"]],
                            "constant": float(c["constant"]), "op": c["op"], "strength": c["strength"]})
        gen.next_id = len(initial)

        def new_constraint():
            # A wish for a width or a place, at one of the window's strengths.
            gen.next_id += 1
            return {"id": gen.next_id, "terms": [(rng.randrange(count), 1.0)], "op": "==",
                    "constant": -float(rng.randrange(0, 400)), "strength": rng.choice(strengths)}

        def suggest(v):
            base = edits.get(v, 0.0)
            value = base + float(rng.choice([-1, 1, -40, 40, -150, 150])) if v in edits else float(rng.randrange(0, 400))
            lines.append(f"suggest {v} {value!r}")
    else:
        count = gen.variables
        lines = [f"variables {count}"]
        initial = [gen.constraint() for _ in range(int(gen.variables * 1.6))]
        new_constraint = gen.constraint

        def suggest(v):
            value = float(rng.randrange(0, 1200)) if v == 0 else float(rng.randrange(-50, 800))
            lines.append(f"suggest {v} {value!r}")

        edits[0] = True
        lines.append(f"edit 0 {format_strength(rng.choice(gen.edit_strengths))}")
        suggest(0)

    def edit(v):
        edits[v] = True
        lines.append(f"edit {v} {format_strength(rng.choice(gen.edit_strengths))}")
        suggest(v)

    for c in initial:
        present[c["id"]] = c
        lines.append(add_line(c))
    for _ in range(steps):
        roll = rng.random()
        if roll < removing and present:
            # Mostly non-required ones, as swapping a view's constraints does.
            candidates = [c for c in present.values() if c["strength"] != REQUIRED]
            if not candidates or rng.random() < required_share:
                candidates = list(present.values())
            c = rng.choice(candidates)
            del present[c["id"]]
            removed[c["id"]] = c
            lines.append(f"remove {c['id']}")
        elif roll < readding and removed:
            c = removed.pop(rng.choice(list(removed)))
            present[c["id"]] = c
            lines.append(add_line(c))
        elif roll < adding:
            c = new_constraint()
            present[c["id"]] = c
            lines.append(add_line(c))
        elif roll < suggesting:
            suggest(rng.choice(list(edits)) if edits and rng.random() < 0.8 else rng.randrange(count))
        elif roll < editing:
            v = rng.randrange(count)
            if v not in edits:
                edit(v)
        elif len(edits) > 1:
            v = rng.choice([v for v in edits if v != 0])
            del edits[v]
            lines.append(f"unedit {v}")
    return lines


def parse(line):
    words = line.split()
    op = words[0]
    if op == "add":
        count = int(words[5])
        terms = [(int(words[6 + 2 * k]), float(words[7 + 2 * k])) for k in range(count)]
        strength = REQUIRED if words[3] == REQUIRED else float(words[3])
        return op, {"id": int(words[1]), "op": words[2], "strength": strength, "constant": float(words[4]),
                    "terms": terms}
    if op in ("remove", "unedit"):
        return op, int(words[1])
    if op == "edit":
        return op, (int(words[1]), REQUIRED if words[2] == REQUIRED else float(words[2]))
    if op == "suggest":
        return op, (int(words[1]), float(words[2]))
    return op, int(words[1])


def run_replay(replay, lines):
    out = subprocess.run([replay], input="\n".join(lines) + "\n", capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"solver_replay failed ({out.returncode}): {out.stderr.strip()[-500:]}")
    steps = []
    for row in out.stdout.splitlines():
        words = row.split()
        steps.append((words[0], int(words[1]), [float(value) for value in words[2:]]))
    return steps


def violation(c, values):
    """How far the values are from satisfying the constraint (0 when they do)."""
    value = c["constant"] + sum(coefficient * values[v] for v, coefficient in c["terms"])
    if c["op"] == "==":
        return abs(value)
    if c["op"] == "<=":
        return max(0.0, value)
    return max(0.0, -value)


def scale(c, values):
    """The size of the numbers the constraint's value is made of, for tolerances."""
    return 1.0 + abs(c["constant"]) + sum(abs(coefficient * values[v]) for v, coefficient in c["terms"])


class KiwiMirror:
    """One kiwisolver solver taking the same operations as the solver under test."""

    def __init__(self, count, constraints=(), edits=None):
        self.variables = [kiwi.Variable(f"v{i}") for i in range(count)]
        self.solver = kiwi.Solver()
        self.constraints = {}
        for c in constraints:
            self.solver.addConstraint(self.constraint(c))
        for v, (strength, value) in (edits or {}).items():
            self.edit(v, strength)
            self.solver.suggestValue(self.variables[v], value)

    def constraint(self, c):
        if c["id"] not in self.constraints:
            expression = sum((coefficient * self.variables[v] for v, coefficient in c["terms"]), c["constant"])
            relation = {"==": expression == 0, "<=": expression <= 0, ">=": expression >= 0}[c["op"]]
            strength = kiwi.strength.required if c["strength"] == REQUIRED else c["strength"] * KIWI_SCALE
            self.constraints[c["id"]] = relation | strength
        return self.constraints[c["id"]]

    def edit(self, v, strength):
        self.solver.addEditVariable(self.variables[v], (KIWI_STRONGEST if strength == REQUIRED else strength) * KIWI_SCALE)

    def apply(self, op, arg):
        """Returns False when kiwisolver refuses a required constraint (its tableau may then keep part
        of it, so the caller builds a new one)."""
        if op == "add":
            try:
                self.solver.addConstraint(self.constraint(arg))
            except kiwi.UnsatisfiableConstraint:
                return False
        elif op == "remove":
            self.solver.removeConstraint(self.constraints[arg])
        elif op == "edit":
            self.edit(*arg)
        elif op == "unedit":
            self.solver.removeEditVariable(self.variables[arg])
        elif op == "suggest":
            self.solver.suggestValue(self.variables[arg[0]], arg[1])
        return True  # "values": nothing to do

    def values(self):
        self.solver.updateVariables()
        return [variable.value() for variable in self.variables]


def kiwi_serve(connection):
    mirror = None
    while True:
        try:
            request = connection.recv()
        except EOFError:
            return
        if request is None:
            return
        try:
            if request[0] == "build":
                mirror = KiwiMirror(*request[1:])
                connection.send(("ok", mirror.values()))
            else:
                accepted = mirror.apply(*request)
                connection.send(("ok", mirror.values() if accepted else None))
        except Exception as error:  # kiwisolver's own errors: rounding, or a tableau left broken
            connection.send(("failed", str(error)))


class KiwiFailed(Exception):
    pass


class Reference:
    """The constraints and edits that remain, and kiwisolver's solution of them. kiwisolver runs in a
    child process: on some systems it stops the process (an unbounded objective from rounding residues
    escapes its bindings as a C++ exception), and that must cost one step, not the run. After a crash,
    a refusal or an error, kiwisolver starts again from the constraints that remain, in another order
    when the same order failed."""

    def __init__(self, count, fresh=False):
        self.count = count
        self.present = {}   # id -> constraint, in the order added
        self.edits = {}     # variable -> [strength, value]
        self._process = None
        self._fresh = True
        # Every answer from a kiwisolver tableau built anew from what remains, none carried over.
        self._always_fresh = fresh

    def restart(self):
        """The next operation builds kiwisolver's tableau anew."""
        self._fresh = True

    def close(self):
        if self._process is not None:
            if self._process.is_alive():
                self._connection.send(None)
            self._process.join()
            self._process = None

    def _request(self, request):
        if self._process is None or not self._process.is_alive():
            context = multiprocessing.get_context("fork")
            self._connection, child = context.Pipe()
            self._process = context.Process(target=kiwi_serve, args=(child,), daemon=True)
            self._process.start()
            child.close()
            self._fresh = True
            if request[0] != "build":
                raise KiwiFailed()
        try:
            self._connection.send(request)
            if not self._connection.poll(KIWI_TIMEOUT):
                # kiwisolver has no limit on pivots, and on a degenerate tableau it may cycle.
                self._process.kill()
                raise EOFError()
            status, result = self._connection.recv()
        except (EOFError, BrokenPipeError, ConnectionResetError):
            self._process.join()
            self._process = None
            raise KiwiFailed()
        if status != "ok":
            raise KiwiFailed()
        return result

    def _rebuild(self, extra):
        constraints = list(self.present.values())
        for attempt in range(3):
            try:
                values = self._request(("build", self.count, constraints, self.edits))
                break
            except KiwiFailed:
                random.Random(attempt).shuffle(constraints)
        else:
            raise KiwiFailed()
        self._fresh = False
        if extra is None:
            return values
        values = self._request(("add", extra))
        self._fresh = values is None
        return values

    def apply(self, op, arg, testing=False):
        """kiwisolver's values after the operation, which the caller has made on `present` and `edits`
        already, except for a required constraint being added (`testing`): None when kiwisolver refuses
        that one. ("values", None) changes nothing."""
        extra = arg if testing else None
        if self._always_fresh:
            self._fresh = True
        if not self._fresh:
            try:
                values = self._request((op, arg))
                if values is None:
                    self._fresh = True  # kiwisolver's tableau may hold part of the refused constraint
                return values
            except KiwiFailed:
                self._fresh = True
        return self._rebuild(extra)

    def soft(self):
        """Every non-required constraint with the strength the solver holds it at, edits included."""
        result = [c for c in self.present.values() if c["strength"] != REQUIRED]
        for v, (strength, value) in self.edits.items():
            result.append({"terms": [(v, 1.0)], "constant": -value, "op": "==",
                           "strength": KIT_MAX_EDIT_STRENGTH if strength == REQUIRED else min(strength, KIT_MAX_EDIT_STRENGTH)})
        return result

    def levels(self, values):
        """The errors summed strength by strength (unweighted), the strongest first, and the weighted sum."""
        sums = {}
        for c in self.soft():
            sums[c["strength"]] = sums.get(c["strength"], 0.0) + violation(c, values)
        ranked = sorted(sums.items(), reverse=True)
        return ranked, sum(s * e for s, e in ranked)

    def counts(self):
        """How many constraints (edits included) each strength's sum is of."""
        result = {}
        for c in self.soft():
            result[c["strength"]] = result.get(c["strength"], 0) + 1
        return result


def rank(kit, ref, counts):
    """-1 when the solver's errors rank lower than kiwisolver's, 1 when higher, 0 when equal within
    rounding. Each is a list of (strength, summed error), the strongest first, over the same strengths;
    `counts` says how many constraints each sum is of."""
    for (strength, a), (_, b) in zip(kit, ref):
        if not same(a, b, counts.get(strength, 0)):
            return -1 if a < b else 1
    return 0


def same(a, b, count=0):
    """Two sums of `count` errors (in points) equal but for rounding: a ten-millionth of a point each,
    which an incremental solution gathers in its row constants over hundreds of operations (after 700
    removals and re-adds on 120 variables, a dozen constraints that hold exactly in a fresh solve are
    off by 4e-8 to 5e-6), as the solver's own sequence tests allow. Tight all the same: where priorities
    and sums part, a stronger level may be better by a fraction of a point that pays for whole points
    at a weaker one."""
    return abs(a - b) <= 1e-6 + 1e-7 * count + 1e-8 * max(abs(a), abs(b))


class Outcome:
    def __init__(self):
        self.failures = []       # (step, text)
        self.disagreements = 0   # steps where the solver's ranking and kiwisolver's sum part
        self.unchecked = 0       # steps kiwisolver failed on
        self.steps = 0


def check(replay, lines, stop_at_first=True, only_last=False, fresh=False):
    """Runs the sequence through the solver and checks each step (or only the last) against
    kiwisolver: its tableau taking the same operations, or (`fresh`) one built anew at every step from
    the constraints and edits that remain."""
    steps = run_replay(replay, lines)
    reference = Reference(int(lines[0].split()[1]), fresh)
    outcome = Outcome()
    outcome.steps = len(steps)
    try:
        for index, (line, (result, errors, values)) in enumerate(zip(lines[1:], steps), start=1):
            compare = not only_last or index == len(steps)
            problem, stop = check_step(reference, line, result, errors, values, outcome, compare)
            if problem is not None:
                outcome.failures.append((index, f"step {index} ({line.split()[0]}): {problem}"))
            if stop or (problem is not None and stop_at_first):
                break
    finally:
        reference.close()
    return outcome


def check_step(reference, line, result, errors, values, outcome, compare=True):
    """(what is wrong or None, whether the two have parted so that later steps cannot be compared)."""
    op, arg = parse(line)
    problem = None
    try:
        ref_values = None
        if op == "add" and arg["id"] not in reference.present and arg["strength"] == REQUIRED:
            try:
                ref_values = reference.apply(op, arg, testing=True)
            except KiwiFailed:
                # The solver's decision stands, so that the later steps compare the same constraints.
                if result == "added":
                    reference.present[arg["id"]] = arg
                reference.restart()
                raise
            if (ref_values is None) != (result == "unsatisfiable"):
                refused = "refuses" if ref_values is None else "accepts"
                return f"the solver says {result}, kiwisolver {refused} the required constraint", True
            if ref_values is None:
                ref_values = reference.apply("values", None)
            else:
                reference.present[arg["id"]] = arg
        elif op == "add":
            if arg["id"] in reference.present:
                if result != "duplicate":
                    return f"a duplicate add gave {result}", True
                ref_values = reference.apply("values", None)
            else:
                reference.present[arg["id"]] = arg
                ref_values = reference.apply(op, arg)
        elif op == "remove":
            if (result == "removed") != (arg in reference.present):
                return f"remove gave {result}", True
            if arg in reference.present:
                del reference.present[arg]
                ref_values = reference.apply(op, arg)
            else:
                ref_values = reference.apply("values", None)
        elif op == "edit" and arg[0] not in reference.edits:
            reference.edits[arg[0]] = [arg[1], 0.0]
            ref_values = reference.apply(op, arg)
        elif op == "unedit" and arg in reference.edits:
            del reference.edits[arg]
            ref_values = reference.apply(op, arg)
        elif op == "suggest" and arg[0] in reference.edits:
            reference.edits[arg[0]][1] = arg[1]
            ref_values = reference.apply(op, arg)
        else:
            ref_values = reference.apply("values", None)
    except KiwiFailed:
        outcome.unchecked += 1
        return None, False
    if not compare:
        return None, False
    if errors:
        return f"the solver logged {errors} error line(s)", False
    for c in reference.present.values():
        if c["strength"] == REQUIRED and violation(c, values) > 1e-7 * scale(c, values):
            return f"required constraint {c['id']} broken by {violation(c, values):.6g}", False
    if any(c["strength"] == REQUIRED and violation(c, ref_values) > 1e-7 * scale(c, ref_values)
           for c in reference.present.values()):
        outcome.unchecked += 1  # kiwisolver's answer is no yardstick
        reference.restart()
        return None, False
    kit_levels, kit_sum = reference.levels(values)
    ref_levels, ref_sum = reference.levels(ref_values)
    counts = reference.counts()
    order = rank(kit_levels, ref_levels, counts)
    if order > 0:
        first = next((s, a, b) for (s, a), (_, b) in zip(kit_levels, ref_levels)
                     if not same(a, b, counts.get(s, 0)))
        return (f"off the optimum: weighted error {kit_sum:.12g} against kiwisolver's {ref_sum:.12g}; "
                f"at strength {first[0]:.6g} the errors sum to {first[1]:.9g} against {first[2]:.9g}"), False
    if kit_sum > ref_sum * (1 + 1e-9) + 1e-6:
        outcome.disagreements += 1
    return None, False


# The kinds of fault, by how a step's problem starts.
KINDS = ["required constraint", "the solver logged", "the solver says", "off the optimum", "remove gave",
         "a duplicate add"]
# Those that the solver's own answer shows, without kiwisolver's.
SOLVER_KINDS = ["required constraint", "the solver logged"]


def kind_of(problem):
    return next((kind for kind in KINDS if problem.startswith(kind)), problem)


def last_step_problem(replay, lines, fresh=False):
    """The kind of fault at the last step ("off the optimum", "required constraint", ...), or None: the
    sequence mirrored in kiwisolver, compared at its end only, which is cheap enough to shrink with."""
    failures = check(replay, lines, only_last=True, fresh=fresh).failures
    if not failures:
        return None
    return kind_of(failures[0][1].split("): ", 1)[1])


def solver_step_problem(replay, lines):
    """The kind of fault at the last step that the solver's answer shows by itself (a required constraint
    broken, an error line), or None. Needs no kiwisolver, which on the tableaus that show these faults
    often fails itself."""
    steps = run_replay(replay, lines)
    present = {}
    for line, (result, _, _) in zip(lines[1:], steps):
        op, arg = parse(line)
        if op == "add" and result == "added":
            present[arg["id"]] = arg
        elif op == "remove":
            present.pop(arg, None)
    _, errors, values = steps[-1]
    if errors:
        return "the solver logged"
    if any(c["strength"] == REQUIRED and violation(c, values) > 1e-7 * scale(c, values)
           for c in present.values()):
        return "required constraint"
    return None


def shrink(replay, lines, fresh=False):
    """Drops operations while the sequence still fails the same way at its last step (ddmin over the
    operations before the first failing one, which stays last)."""
    header = lines[:1]
    failure = check(replay, lines, fresh=fresh).failures[0]
    first = failure[0]
    body, last = lines[1:first], lines[first]
    kind = kind_of(failure[1].split("): ", 1)[1])
    if kind in SOLVER_KINDS:
        def fails(candidate):
            return solver_step_problem(replay, header + candidate + [last]) == kind
    else:
        kind = last_step_problem(replay, header + body + [last], fresh)
        if kind is None:
            return header + body + [last]  # kiwisolver's answer there differs from run to run

        def fails(candidate):
            # kiwisolver's point among several of equal weighted error varies from run to run (its
            # tableau's order follows the variables' addresses), so a second run may show what one
            # missed.
            return any(last_step_problem(replay, header + candidate + [last], fresh) == kind
                       for _ in range(2))

    chunks = 2
    while body:
        size = math.ceil(len(body) / chunks)
        reduced = False
        for start in range(0, len(body), size):
            candidate = body[:start] + body[start + size:]
            if fails(candidate):
                body = candidate
                chunks = max(chunks - 1, 2)
                reduced = True
                break
        if not reduced:
            if size == 1:
                break
            chunks = min(chunks * 2, len(body))
    return header + body + [last]


def compact(lines):
    """The same sequence over only the variables it uses, renumbered from 0."""
    used = set()
    for line in lines[1:]:
        op, arg = parse(line)
        if op == "add":
            used.update(v for v, _ in arg["terms"])
        elif op in ("edit", "suggest"):
            used.add(arg[0])
        elif op == "unedit":
            used.add(arg)
    number = {v: k for k, v in enumerate(sorted(used))}
    result = [f"variables {len(number)}"]
    for line in lines[1:]:
        op, arg = parse(line)
        if op == "add":
            arg = dict(arg, terms=[(number[v], c) for v, c in arg["terms"]])
            result.append(add_line(arg))
        elif op == "edit":
            result.append(f"edit {number[arg[0]]} {format_strength(arg[1])}")
        elif op == "suggest":
            result.append(f"suggest {number[arg[0]]} {arg[1]!r}")
        elif op == "unedit":
            result.append(f"unedit {number[arg]}")
        else:
            result.append(line)
    return result


def run_sequences(args):
    first, _, last = args.seeds.partition(":")
    seeds = range(int(first), int(last)) if last else range(int(first), int(first) + 1)
    window = json.load(open(args.window)) if args.window else None
    failed, steps, disagreements, unchecked = [], 0, 0, 0
    for seed in seeds:
        lines = random_sequence(seed, args.variables, args.steps, window, args.mix)
        outcome = check(args.sequences, lines, fresh=args.fresh)
        steps += outcome.steps
        disagreements += outcome.disagreements
        unchecked += outcome.unchecked
        status = outcome.failures[0][1] if outcome.failures else "ok"
        print(f"seed {seed}: {len(lines) - 1} operations, priorities and sums disagree at {outcome.disagreements}, "
              f"kiwisolver failed at {outcome.unchecked}; {status}", flush=True)
        if outcome.failures:
            failed.append((seed, lines))
    print(f"{len(seeds)} sequences, {steps} steps, {len(failed)} failed; priorities and sums disagree at "
          f"{disagreements} steps, kiwisolver failed at {unchecked}")
    if failed and args.shrink:
        seed, lines = failed[0]
        small = compact(shrink(args.sequences, lines, args.fresh))
        print(f"\nseed {seed} shrunk to {len(small) - 1} operations:")
        print("\n".join(small))
        print(solver_step_problem(args.sequences, small) or last_step_problem(args.sequences, small, args.fresh))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("system", nargs="?", help="a system exported by bench_layout, to time kiwisolver on")
    parser.add_argument("--sequences", metavar="SOLVER_REPLAY", help="compare answers on random sequences")
    parser.add_argument("--seeds", default="0:40", help="a seed, or a range FIRST:END (default 0:40)")
    parser.add_argument("--variables", type=int, default=240)
    parser.add_argument("--steps", type=int, default=400, help="operations after the first build")
    parser.add_argument("--window", metavar="SYSTEM", help="start from the system bench_layout exports")
    parser.add_argument("--shrink", action="store_true", help="shrink the first failing sequence")
    parser.add_argument("--fresh", action="store_true",
                        help="compare with kiwisolver solving what remains from scratch at every step")
    parser.add_argument("--mix", choices=sorted(MIXES), default="mixed",
                        help="the operations after the first build: all kinds (mixed), or mostly "
                             "removals and re-adds of non-required constraints (churn)")
    parser.add_argument("--replay", metavar="FILE", help="check one sequence from a file (as --shrink prints)")
    args = parser.parse_args()
    if args.sequences and args.replay:
        lines = [line for line in open(args.replay).read().splitlines()
                 if line.strip() and not line.lstrip().startswith("#")]
        outcome = check(args.sequences, lines, stop_at_first=False, fresh=args.fresh)
        for _, text in outcome.failures:
            print(text)
        print(f"{outcome.steps} steps, {len(outcome.failures)} failed; priorities and sums disagree at "
              f"{outcome.disagreements}, kiwisolver failed at {outcome.unchecked}")
        return 1 if outcome.failures else 0
    if args.sequences:
        return run_sequences(args)
    if not args.system:
        parser.error("give a system to time, or --sequences")
    time_system(args.system)
    return 0


if __name__ == "__main__":
    sys.exit(main())
