#include "frameworks/clientcore/LogUploadManager.h"

#include "frameworks/simservice/SimService.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <fnmatch.h>

namespace clientcore {

struct PendingUpload {
    simservice::SimService::LogUpload upload;
    std::vector<std::filesystem::path> files;
    std::size_t next = 0;
};

LogUploadManager::LogUploadManager(std::weak_ptr<simservice::SimService> service)
    : _service(std::move(service))
{
}

std::vector<std::filesystem::path>
LogUploadManager::filesToUpload(const std::filesystem::path& logsDirectory,
                                std::optional<std::chrono::system_clock::time_point> startDate,
                                const std::vector<std::string>& patterns)
{
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (std::filesystem::directory_iterator it(logsDirectory, code), end; !code && it != end;
         it.increment(code)) {
        std::error_code statCode;
        // A link is never followed, whatever it points at.
        if (it->symlink_status(statCode).type() != std::filesystem::file_type::regular || statCode)
            continue;
        const auto name = it->path().filename().string();
        const bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
            return ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
        });
        if (!matches)
            continue;
        if (startDate) {
            const auto written = std::filesystem::last_write_time(it->path(), statCode);
            if (statCode)
                continue;
            const auto writtenAt = std::chrono::file_clock::to_sys(written);
            if (writtenAt < std::chrono::time_point_cast<decltype(writtenAt)::duration>(*startDate))
                continue;
        }
        files.push_back(it->path());
    }
    if (code)
        LOG_WARNING("The logs folder {} could not be read: {}", logsDirectory.string(), code.message());
    std::sort(files.begin(), files.end());
    return files;
}

void LogUploadManager::uploadLogs(const std::filesystem::path& logsDirectory, const std::string& comment,
                                  const std::optional<std::string>& email,
                                  std::optional<std::chrono::system_clock::time_point> startDate,
                                  const std::vector<std::string>& patterns)
{
    if (_status->value() == LogUploadStatus::inProgress) {
        LOG_INFO("An issue report is already being uploaded; the new request is ignored");
        return;
    }
    auto pending = std::make_shared<PendingUpload>();
    pending->upload.comment = comment;
    pending->upload.email = email;
    pending->files = filesToUpload(logsDirectory, startDate, patterns);
    LOG_INFO("Uploading an issue report with {} log files", pending->files.size());
    _progress->setValue(LogUploadProgress{0, static_cast<std::int64_t>(pending->files.size())});
    _status->setValue(LogUploadStatus::inProgress);
    sendNext(std::move(pending));
}

void LogUploadManager::sendNext(std::shared_ptr<PendingUpload> pending)
{
    // One file per turn of the main queue, so progress shows as it goes.
    std::weak_ptr<LogUploadManager> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().async([weakSelf, pending] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (pending->next < pending->files.size()) {
            const auto& file = pending->files[pending->next++];
            std::error_code code;
            const auto size = std::filesystem::file_size(file, code);
            pending->upload.fileNames.push_back(file.filename().string());
            if (!code)
                pending->upload.bytes += size;
            self->_progress->setValue(LogUploadProgress{static_cast<std::int64_t>(pending->next),
                                                        static_cast<std::int64_t>(pending->files.size())});
            self->sendNext(pending);
            return;
        }
        auto service = self->_service.lock();
        const bool received = service && service->receiveLogUpload(std::move(pending->upload));
        if (!received)
            LOG_WARNING("The issue report could not be uploaded");
        self->_status->setValue(received ? LogUploadStatus::success : LogUploadStatus::failure);
    });
}

void LogUploadManager::resetStatus()
{
    if (_status->value() == LogUploadStatus::inProgress)
        return;
    _status->setValue(LogUploadStatus::none);
    _progress->setValue(std::nullopt);
}

} // namespace clientcore
