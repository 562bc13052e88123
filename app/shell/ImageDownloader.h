#pragma once

#include "app/services/ImageDownloaderProtocol.h"

#include <memory>
#include <string>

namespace foundation {
class URLSession;
}

namespace app {

class ImageDownloader final : public ImageDownloaderProtocol {
public:
    explicit ImageDownloader(std::shared_ptr<foundation::URLSession> urlSession);

    void downloadData(const std::string& url, Success onSuccess, Failure onFailure) override;

private:
    std::shared_ptr<foundation::URLSession> _urlSession;
};

} // namespace app
