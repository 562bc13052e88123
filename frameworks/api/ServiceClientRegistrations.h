#pragma once

#include <memory>

namespace basecore {
class Container;
class UserDefaultsProtocol;
class UserSessionPersistenceProtocol;
} // namespace basecore

namespace api {

// The registrations that both programs (the application and its menu-bar helper) make alike, each in
// container scope and, with `withReflection`, recorded for the state dump.

// The settings store (the given one, which every service then shares) and the user session over it and
// `persistence`.
void registerUserSession(basecore::Container& container,
                         std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                         std::shared_ptr<basecore::UserSessionPersistenceProtocol> persistence,
                         bool withReflection);

// The URL session, the session and cluster providers, the authentication services and their token
// refresh handler, the services that act for the signed-in user, the room manager, the feature
// overrides and the account owner. They need the user session, the settings store and the analytics
// transport registered.
void registerServiceClients(basecore::Container& container, bool withReflection);

} // namespace api
