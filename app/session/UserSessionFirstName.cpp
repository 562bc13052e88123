/*
 * Cuts the session's current full name at its first space; without one, `find` gives `npos` and
 * `substr` returns it whole.
 */
#include "app/session/UserSessionFirstName.h"

#include "frameworks/basecore/UserSessionProtocol.h"

namespace app {

std::optional<std::string> firstName(const basecore::UserSessionProtocol& userSession)
{
    const std::string& name = userSession.fullName()->value();
    if (name.empty())
        return std::nullopt;
    return name.substr(0, name.find(' '));
}

} // namespace app
