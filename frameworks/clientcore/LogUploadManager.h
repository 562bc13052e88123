#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/EnumTable.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simservice {
class SimService;
}

namespace clientcore {

enum class LogUploadStatus { none, inProgress, success, failure };
inline constexpr foundation::EnumTable<LogUploadStatus, 4> kLogUploadStatuses{{{
    {LogUploadStatus::none, "None"},
    {LogUploadStatus::inProgress, "InProgress"},
    {LogUploadStatus::success, "Success"},
    {LogUploadStatus::failure, "Failure"},
}}};
inline std::string_view rawValue(LogUploadStatus value)
{
    return kLogUploadStatuses.rawValue(value);
}

struct LogUploadProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool operator==(const LogUploadProgress&) const = default;
};

// Sends an issue report: the comment, the e-mail address and the recent log files. Status and progress
// change on the main thread. Main thread only.
class LogUploadManagerProtocol {
public:
    virtual ~LogUploadManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<LogUploadStatus>> status() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<LogUploadProgress>>> progress() const = 0;
    // Sends the regular files directly in `logsDirectory` (links are not followed) whose names match one
    // of `patterns` and that changed at or after `startDate`. Asked while an upload runs, does nothing.
    virtual void uploadLogs(const std::filesystem::path& logsDirectory, const std::string& comment,
                            const std::optional<std::string>& email,
                            std::optional<std::chrono::system_clock::time_point> startDate,
                            const std::vector<std::string>& patterns) = 0;
    // Back to none for a new report, unless an upload runs.
    virtual void resetStatus() = 0;
};

class LogUploadManager final : public LogUploadManagerProtocol,
                               public std::enable_shared_from_this<LogUploadManager> {
public:
    explicit LogUploadManager(std::weak_ptr<simservice::SimService> service);

    std::shared_ptr<const talvo::Property<LogUploadStatus>> status() const override { return _status; }
    std::shared_ptr<const talvo::Property<std::optional<LogUploadProgress>>> progress() const override
    {
        return _progress;
    }
    void uploadLogs(const std::filesystem::path& logsDirectory, const std::string& comment,
                    const std::optional<std::string>& email,
                    std::optional<std::chrono::system_clock::time_point> startDate,
                    const std::vector<std::string>& patterns) override;
    void resetStatus() override;

    // The files an upload would send, by name, in name order.
    static std::vector<std::filesystem::path>
    filesToUpload(const std::filesystem::path& logsDirectory,
                  std::optional<std::chrono::system_clock::time_point> startDate,
                  const std::vector<std::string>& patterns);

private:
    void sendNext(std::shared_ptr<struct PendingUpload> upload);

    std::weak_ptr<simservice::SimService> _service;
    std::shared_ptr<talvo::StoredProperty<LogUploadStatus>> _status =
        std::make_shared<talvo::StoredProperty<LogUploadStatus>>(LogUploadStatus::none);
    std::shared_ptr<talvo::StoredProperty<std::optional<LogUploadProgress>>> _progress =
        std::make_shared<talvo::StoredProperty<std::optional<LogUploadProgress>>>(std::nullopt);
};

} // namespace clientcore
