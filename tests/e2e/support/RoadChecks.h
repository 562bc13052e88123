#pragma once

// The checks every road makes beside its own, through the program it drives (Program): that what the
// accessibility bus shows is on the screen too, and that the program's output tells of no fault the road
// did not expect. They are made while a handler takes their problems: the roads make each one a failure
// of the running test (CorvanaTest); the benchmarks, which drive the same programs, install none.

#include "tests/e2e/support/Accessible.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace e2e {

using RoadProblemHandler = std::function<void(const std::string& problem)>;
// Null: the checks are not made.
void setRoadProblemHandler(RoadProblemHandler handler);
bool roadChecksOn();
void reportRoadProblem(const std::string& problem);

// Whether a node found on the accessibility bus shows on the screen of `display`: the window at its
// middle is not blank below its title bar, and, for a control or a text (a button, a box, a field, a
// label, a menu item…), its box does not show one colour alone. A frame on its way to the screen is
// waited for, up to `limit`. When it does not show, reports the problem (with a picture of the screen
// saved into `folder`) and returns false; a node off the screen, or too small to tell, passes.
bool checkShownOnScreen(const std::string& display, const Accessible& node, const std::string& what,
                        const std::filesystem::path& folder,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

// Fault lines of a program's output that every road expects (searched anywhere in a line), each with
// why: what the test desktop lacks on purpose.
const std::vector<std::regex>& linesEveryRoadExpects();

// Roles whose box draws something of its own (a face, a frame or a text) wherever it shows.
bool drawsItsBox(const std::string& role);

} // namespace e2e
