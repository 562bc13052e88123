#pragma once

// Forward declarations of the foundation layer, for headers that only name its types.
namespace foundation {

class DispatchQueue;
class RunLoop;
class TestClock;
class Timer;
class LogSink;
class LogFormatter;
class FileLogSink;
class CaptureLogSink;
class LogFileManager;
struct LogRecord;
class FileManager;
class FileResult;
class Bundle;
class Pasteboard;
class PasteboardItem;
struct PasteboardType;
class Localization;
class NotificationCenter;
class NotificationObserver;
struct Notification;
class DistributedNotificationCenter;
struct DistributedNotification;
class Process;
class ProcessInfo;
struct ProcessLaunchError;
class Workspace;
struct RunningApplication;
class FileWatcher;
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
class URL;
class URLComponents;
struct URLQueryItem;
class URLRequest;
class URLResponse;
class HTTPURLResponse;
class HTTPHeaderFields;
struct URLError;
class URLProtocol;
class URLProtocolResponder;
class URLSession;
class URLSessionTask;
class URLSessionDelegate;
struct URLSessionConfiguration;
class Date;
class TimeZone;
class Locale;
class Calendar;
struct DateComponents;
class DateFormatter;
class ErrorValue;
struct OperatingSystemVersion;
class Class;
class ClassRegistry;
class AnyObject;
class WeakAnyObject;
class Reflection;
struct ReflectedValue;
struct PropertyDescriptor;
class ActionRegistry;

} // namespace foundation
