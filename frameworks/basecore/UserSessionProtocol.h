#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/talvo/Property.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace basecore {

// The signed-in user's session. It persists itself: every set is stored, and a new session over the
// same stores comes back as it was left.
//
// Every property is always present, holds its current value and reports each change on the main thread
// (an equal set reports nothing). `signedIn` is true while a token, a user ID and a cluster are all set.
class UserSessionProtocol {
public:
    virtual ~UserSessionProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<bool>> signedIn() const = 0;
    // Null while no token is set.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<const ZelkUserToken>>>
    userToken() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> userID() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> enterpriseID() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<Cluster>>> cluster() const = 0;
    // The full name, which is also the name shown for the user; its first word is the first name. Empty
    // until a name is set.
    virtual std::shared_ptr<const talvo::Property<std::string>> fullName() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> email() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> phone() const = 0;

    virtual void setUserToken(std::shared_ptr<const ZelkUserToken> token) = 0;
    virtual void setUserID(std::optional<std::int64_t> userID) = 0;
    virtual void setEnterpriseID(std::optional<std::int64_t> enterpriseID) = 0;
    virtual void setCluster(std::optional<Cluster> cluster) = 0;
    virtual void setFullName(std::string fullName) = 0;
    virtual void setEmail(std::optional<std::string> email) = 0;
    virtual void setPhone(std::optional<std::string> phone) = 0;
    // Stores a new display name (the name a guest gives itself, or a rename); `fullName` publishes it.
    virtual void storeDisplayName(std::string displayName) = 0;
    // Reads every field again from the stores, where the other program of the user (the application or
    // its menu-bar helper) may have changed them; only what differs is set and reported.
    virtual void reloadFromStores() = 0;
};

} // namespace basecore
