#pragma once

// The session's internals, shared by the session, its tasks and the transfer thread. Not for use
// outside them.

#include "platform/foundation/Data.h"
#include "platform/foundation/URLSession.h"

#include <memory>
#include <optional>
#include <string>

namespace foundation::detail {

// How a task ended: its answer and body (or the file holding the body) or its error.
struct TaskOutcome {
    std::shared_ptr<const URLResponse> response;
    Data body;
    std::optional<std::string> filePath;
    std::optional<URLError> error;
};

class TaskAccess final {
public:
    // Ends a task with an outcome, once: the first outcome wins and later ones are dropped (their
    // files removed). Any thread; the completion handler runs on the session's delegate queue.
    static void finish(const std::shared_ptr<URLSessionTask>& task, TaskOutcome outcome);
    // True once the task has an outcome (completed, cancelled, timed out).
    static bool hasEnded(const URLSessionTask& task);
    static bool isDownload(const URLSessionTask& task);
    static const URLSessionConfiguration& configuration(const URLSessionTask& task);
};

// The thread that runs every session's network transfers with one libcurl multi handle.
class TransferThread final {
public:
    // Starts the transfer of a running task; its outcome comes through `TaskAccess::finish`.
    static void start(std::shared_ptr<URLSessionTask> task);
    // Drops the transfer of a task that has ended (cancelled); nothing when there is none.
    static void cancel(int taskIdentifier);
};

// Makes an empty file for a download's body in the temporary folder; no value when it cannot.
std::optional<std::string> makeDownloadFile();

} // namespace foundation::detail
