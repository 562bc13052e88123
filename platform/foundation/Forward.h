#pragma once

// Forward declarations of the foundation layer, for headers that only name its types.
namespace foundation {

class DispatchQueue;
class RunLoop;
class TestClock;
class Timer;
class LogSink;
struct LogRecord;
enum class LogLevel;
enum class RunLoopMode;

} // namespace foundation
