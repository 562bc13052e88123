#include "app/maintenance/LogUploadViewModel.h"

#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogFile.h"

namespace app {

using clientcore::LogUploadProgress;
using clientcore::LogUploadStatus;

const std::vector<std::string>& LogUploadViewModel::filePatterns()
{
    static const std::vector<std::string> patterns{
        "Corvana.*",   "CorvanaMenu.*", "CorvanaHelper.*", "CorvanaInstaller.*",
        "zelkMedia.*", "stateDump-*",   "*.dat",           "*.b64",
        "*.pcap",      "*.yuv",         "*.y4m",           "*.ivf",
        "*.csv"};
    return patterns;
}

std::shared_ptr<LogUploadViewModel> LogUploadViewModel::create()
{
    auto container = appContainer();
    auto fileLogger = container->resolveRequired<foundation::FileLogSink>();
    return create(container, [fileLogger]() -> std::optional<std::filesystem::path> {
        return fileLogger->logFileManager().logsDirectory();
    });
}

std::shared_ptr<LogUploadViewModel>
LogUploadViewModel::create(const std::shared_ptr<basecore::Container>& container,
                           std::function<std::optional<std::filesystem::path>()> logsDirectory)
{
    auto model = std::make_shared<LogUploadViewModel>(container, std::move(logsDirectory));
    model->start();
    return model;
}

LogUploadViewModel::LogUploadViewModel(const std::shared_ptr<basecore::Container>& container,
                                       std::function<std::optional<std::filesystem::path>()> logsDirectory)
    : _userSession(container->resolveRequired<basecore::UserSessionProtocol>())
    , _logUploadManager(container->resolveRequired<clientcore::LogUploadManagerProtocol>())
    , _logsDirectory(std::move(logsDirectory))
    , _titleText(foundation::localized("Report Issue", "Issue report title"))
{
    static const bool reflected = foundation::reflectClass(
        "LogUploadViewModel",
        foundation::StoredProperties<LogUploadViewModel>()
            .add("titleText", &LogUploadViewModel::_titleText)
            .add("showFeedbackForm", &LogUploadViewModel::_showFeedbackForm)
            .add("secondaryText", &LogUploadViewModel::_secondaryText)
            .add("logUploadProgressIndicatorVisible", &LogUploadViewModel::_logUploadProgressIndicatorVisible)
            .add("logUploadProgressPercent", &LogUploadViewModel::_logUploadProgressPercent)
            .add("logUploadSuccessImageVisible", &LogUploadViewModel::_logUploadSuccessImageVisible)
            .add("logUploadDialogVisible", &LogUploadViewModel::_logUploadDialogVisible)
            .add("commentsViewVisible", &LogUploadViewModel::_commentsViewVisible)
            .add("submitEnabled", &LogUploadViewModel::_submitEnabled)
            .add("emailAddressText", &LogUploadViewModel::_emailAddressText));
    (void)reflected;
}

void LogUploadViewModel::start()
{
    _logUploadManager->resetStatus();
    auto status = _logUploadManager->status();
    _showFeedbackForm = talvo::derive(status, [](LogUploadStatus s) { return s != LogUploadStatus::none; });
    std::weak_ptr<LogUploadViewModel> weakSelf = weak_from_this();
    status->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateDialog();
    });
    updateDialog();
    _emailAddressText = talvo::PassThroughProperty<std::optional<std::string>>::create(_userSession->email());
    _logUploadProgressPercent =
        talvo::derive(_logUploadManager->progress(), [](const std::optional<LogUploadProgress>& progress) {
            if (!progress || progress->total == 0)
                return 0.0;
            return 100.0 * static_cast<double>(progress->done) / static_cast<double>(progress->total);
        });
    // The form stays for a new attempt after a failure.
    _commentsViewVisible = talvo::derive(status, [](LogUploadStatus s) {
        return s == LogUploadStatus::none || s == LogUploadStatus::failure;
    });
    _submitEnabled =
        talvo::derive(status, [](LogUploadStatus s) { return s != LogUploadStatus::inProgress; });
}

void LogUploadViewModel::updateDialog()
{
    switch (_logUploadManager->status()->value()) {
    case LogUploadStatus::none:
        _secondaryText->setValue(foundation::localized(
            "Please describe your issue (include your email and app version)", "Issue report prompt"));
        _logUploadProgressIndicatorVisible->setValue(false);
        _logUploadSuccessImageVisible->setValue(false);
        break;
    case LogUploadStatus::inProgress:
        _secondaryText->setValue(
            foundation::localized("Thank you! Your report is being uploaded. Please do not "
                                  "close this application until the upload is complete.",
                                  "Issue report uploading"));
        _logUploadProgressIndicatorVisible->setValue(true);
        _logUploadSuccessImageVisible->setValue(false);
        break;
    case LogUploadStatus::success: {
        _secondaryText->setValue(
            foundation::localized("Success! Your report has been submitted.", "Issue report success"));
        _logUploadProgressIndicatorVisible->setValue(false);
        _logUploadSuccessImageVisible->setValue(true);
        std::weak_ptr<LogUploadViewModel> weakSelf = weak_from_this();
        basecore::CancellableTimer::runAfterMS(1000, foundation::DispatchQueue::main(), [weakSelf] {
            if (auto self = weakSelf.lock())
                self->_logUploadDialogVisible->setValue(false);
        });
        break;
    }
    case LogUploadStatus::failure:
        _secondaryText->setValue(foundation::localized(
            "Oops! There was an issue submitting your report. Please try again.", "Issue report failure"));
        _logUploadProgressIndicatorVisible->setValue(false);
        _logUploadSuccessImageVisible->setValue(false);
        break;
    }
}

void LogUploadViewModel::submitIssue(const std::optional<std::string>& emailAddress,
                                     const std::string& comments)
{
    if (_logUploadManager->status()->value() == LogUploadStatus::inProgress)
        return;
    const auto logs = _logsDirectory ? _logsDirectory() : std::nullopt;
    if (!logs) {
        LOG_WARNING("No logs folder: the issue report is not sent");
        return;
    }
    _logUploadManager->uploadLogs(
        *logs, comments, emailAddress,
        std::chrono::system_clock::now() - std::chrono::seconds(kUploadWindowSeconds), filePatterns());
}

} // namespace app
