#pragma once

// What a program's own output says went wrong, beside what a road sees of it: the lines a road may not
// pass over unless it expects them.

#include <regex>
#include <string>
#include <vector>

namespace e2e {

// Whether a line of a program's output tells of a fault: a critical of GTK, GDK, GLib, GObject, GIO,
// Pango or ATK ("(corvana:123): Gtk-CRITICAL **: …"), a "drawing failure" GTK reports for a widget whose
// frame did not draw, or an error line of the kit's log ("… [error] …").
bool isFaultLine(const std::string& line);

// The fault lines of `output` that match none of `expected` (searched anywhere in the line), in order.
std::vector<std::string> unexpectedFaultLines(const std::string& output,
                                              const std::vector<std::regex>& expected);

// A report of such lines for a failure message: each distinct line once with how often it came (a
// frame's failure repeats every frame), at most `lines` of them.
std::string describeFaultLines(const std::vector<std::string>& faults, std::size_t lines = 12);

} // namespace e2e
