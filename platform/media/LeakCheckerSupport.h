#pragma once

namespace media::detail {

// In the sanitizer builds: GLib leaves its table of quarks behind each time it outgrows it (a choice
// of GLib's, for lock-free reading), and GStreamer's plugins make it grow, so the leak checker would
// report the current table at exit. This finds the table GLib holds now and tells the leak checker
// it is not ours to free. Does nothing in other builds. Call before GStreamer starts.
void keepGLibQuarkTableFromLeakReports();

} // namespace media::detail
