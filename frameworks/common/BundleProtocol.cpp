#include "frameworks/common/BundleProtocol.h"

#include "platform/foundation/Bundle.h"

namespace common {

BundleWrapper::BundleWrapper(std::shared_ptr<const foundation::Bundle> bundle)
    : _bundle(bundle ? std::move(bundle) : foundation::Bundle::main())
{
}

std::string BundleWrapper::appName() const
{
    return _bundle->objectForInfoDictionaryKey(foundation::kBundleNameKey).value_or(_bundle->displayName());
}

std::string BundleWrapper::displayName() const
{
    return _bundle->displayName();
}

std::string BundleWrapper::versionString() const
{
    return _bundle->versionString();
}

std::optional<std::string> BundleWrapper::bundleIdentifier() const
{
    return _bundle->bundleIdentifier();
}

std::filesystem::path BundleWrapper::bundlePath() const
{
    return _bundle->bundlePath();
}

} // namespace common
