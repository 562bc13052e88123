#include "app/shell/ImageDownloader.h"

#include "frameworks/api/HTTPHelpers.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLSession.h"

namespace app {

ImageDownloader::ImageDownloader(std::shared_ptr<foundation::URLSession> urlSession)
    : _urlSession(std::move(urlSession))
{
    foundation::precondition(_urlSession != nullptr, "ImageDownloader needs a URL session");
}

void ImageDownloader::downloadData(const std::string& url, Success onSuccess, Failure onFailure)
{
    const auto parsed = foundation::URL::fromString(url);
    if (!parsed) {
        LOG_INFO("Invalid url {}", url);
        onFailure(std::nullopt);
        return;
    }
    // The session answers on its own queue; both handlers are handed to the main queue, where the
    // callers' state lives.
    auto task = _urlSession->downloadTask(
        *parsed, [onSuccess = std::move(onSuccess),
                  onFailure = std::move(onFailure)](std::optional<foundation::URL> file,
                                                    std::shared_ptr<const foundation::URLResponse> response,
                                                    std::optional<foundation::URLError> error) {
            auto& main = foundation::DispatchQueue::main();
            if (error) {
                LOG_INFO("Error downloading image: {}", error->localizedDescription());
                main.async([onFailure, error] { onFailure(error); });
                return;
            }
            if (response && !api::isStatusCodeOK(response.get())) {
                LOG_INFO("Error downloading image: {}", api::httpStatusCodeText(response.get()));
                main.async([onFailure] { onFailure(std::nullopt); });
                return;
            }
            // The file is removed once this handler returns, so it is read here.
            std::optional<foundation::Data> data;
            if (file)
                data = foundation::FileManager::defaultManager().contents(file->path());
            main.async([onSuccess, data = std::move(data)] { onSuccess(data); });
        });
    task->resume();
}

} // namespace app
