#include "frameworks/common/AnalyticsFactory.h"

#include "frameworks/basecore/AnalyticsRecorder.h"
#include "frameworks/common/BundleProtocol.h"

#include <cctype>

namespace common {

std::shared_ptr<basecore::Analytics>
AnalyticsFactory::createInstance(SupportedAnalyticsFramework type,
                                 std::shared_ptr<basecore::UserDefaultsProtocol> /*defaults*/,
                                 std::shared_ptr<BundleProtocol> bundle)
{
    switch (type) {
    case SupportedAnalyticsFramework::recorder: {
        auto name = bundle ? bundle->appName() : std::string();
        // The name becomes a file name: keep it to letters, digits and a few marks.
        std::string program;
        for (char c : name) {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                program += c;
        }
        return std::make_shared<basecore::AnalyticsRecorder>(
            basecore::AnalyticsRecorder::defaultFile(program.empty() ? "Corvana" : program));
    }
    }
    return std::make_shared<basecore::AnalyticsRecorder>();
}

} // namespace common
