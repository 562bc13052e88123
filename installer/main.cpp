#include "installer/Installer.h"
#include "installer/InstallerLog.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <string>
#include <vector>

int main(int argc, const char** argv)
{
    installer::configureInstallerLogging();
    auto environment = installer::Environment::standard();
    environment.version = CORVANA_INSTALLER_VERSION;
    installer::Installer installer(std::move(environment));
    const int status = installer.run(std::vector<std::string>(argv, argv + argc));
    foundation::UserDefaults::synchronizeAll();
    foundation::Log::flush();
    return status;
}
