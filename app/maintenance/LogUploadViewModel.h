#pragma once

#include "frameworks/clientcore/LogUploadManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
class UserSessionProtocol;
} // namespace basecore

namespace app {

// The issue report's model: sends the comment and e-mail address with the log files of the last seven
// days and turns the upload's status into the window's texts and visibility. After a success the window
// closes a second later; after a failure it stays open with what the user typed, so that "Please try
// again." can be followed. Main thread only.
class LogUploadViewModel final : public std::enable_shared_from_this<LogUploadViewModel> {
public:
    static constexpr int kUploadWindowSeconds = 604800;
    static const std::vector<std::string>& filePatterns();

    static std::shared_ptr<LogUploadViewModel> create();
    // The logs folder comes from `logsDirectory` (none: nothing can be sent).
    static std::shared_ptr<LogUploadViewModel>
    create(const std::shared_ptr<basecore::Container>& container,
           std::function<std::optional<std::filesystem::path>()> logsDirectory);

    using Flag = std::shared_ptr<const talvo::Property<bool>>;
    Flag showFeedbackForm() const { return _showFeedbackForm; }
    const std::string& titleText() const { return _titleText; }
    std::shared_ptr<const talvo::Property<std::string>> secondaryText() const { return _secondaryText; }
    Flag logUploadProgressIndicatorVisible() const { return _logUploadProgressIndicatorVisible; }
    std::shared_ptr<const talvo::Property<double>> logUploadProgressPercent() const
    {
        return _logUploadProgressPercent;
    }
    Flag logUploadSuccessImageVisible() const { return _logUploadSuccessImageVisible; }
    Flag logUploadDialogVisible() const { return _logUploadDialogVisible; }
    Flag commentsViewVisible() const { return _commentsViewVisible; }
    Flag submitEnabled() const { return _submitEnabled; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> emailAddressText() const
    {
        return _emailAddressText;
    }

    // Sends the report; does nothing while one is being sent or without a logs folder.
    void submitIssue(const std::optional<std::string>& emailAddress, const std::string& comments);

    LogUploadViewModel(const std::shared_ptr<basecore::Container>& container,
                       std::function<std::optional<std::filesystem::path>()> logsDirectory);

private:
    void start();
    void updateDialog();

    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<clientcore::LogUploadManagerProtocol> _logUploadManager;
    std::function<std::optional<std::filesystem::path>()> _logsDirectory;
    std::string _titleText;
    Flag _showFeedbackForm;
    std::shared_ptr<talvo::StoredProperty<std::string>> _secondaryText =
        std::make_shared<talvo::StoredProperty<std::string>>("");
    std::shared_ptr<talvo::StoredProperty<bool>> _logUploadProgressIndicatorVisible =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<double>> _logUploadProgressPercent;
    std::shared_ptr<talvo::StoredProperty<bool>> _logUploadSuccessImageVisible =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _logUploadDialogVisible =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    Flag _commentsViewVisible;
    Flag _submitEnabled;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _emailAddressText;
    talvo::Lifetime _lifetime;
};

} // namespace app
