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
class FormatArgument;
class RegularExpression;
class TextCheckingResult;
class UUID;
struct ByteRange;
struct TextRange;
enum class ComparisonResult;
enum class CompareOptions : unsigned int;

} // namespace foundation
