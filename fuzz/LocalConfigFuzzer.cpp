// The local configuration file ".corvana" (app owner, preferred devices, feature overrides).

#include "fuzz/FuzzInput.h"

#include "app/shell/LocalConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    auto config = app::LocalConfig::decode(foundation::Data(data, data + size));
    (void)config;
    return 0;
}
