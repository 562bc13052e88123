#pragma once

#include "app/session/SSOResponseHandlerProtocol.h"
#include "app/session/SignInState.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Property.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class UserSessionManagerEvents final {
public:
    // A password sign-in was refused because the service suspects fraud; the account is locked.
    basecore::Event fraudDetectedSignInFailure;
    // A single sign-on that the browser completed could not be finished (its token was refused, or the
    // answer carried none); the sign-in is back at the user name.
    basecore::Event singleSignOnFailed;
};

// Signing a user in (password or single sign-on) and out. The sign-in form follows `signInState`.
class UserSessionManagerProtocol : public SSOResponseHandlerProtocol {
public:
    using Callback = std::function<void()>;

    virtual std::shared_ptr<const talvo::Property<SignInState>> signInState() const = 0;
    virtual const UserSessionManagerEvents& events() const = 0;
    // First step: finds out how `username` signs in at `cluster`. Ends in `needPassword`, in `needSSO`,
    // or with `onFailure` called (both may happen: the state first).
    virtual void startSignIn(const std::string& username, Callback onFailure,
                             const basecore::Cluster& cluster) = 0;
    // Password sign-in; exactly one of the closures runs when it ends.
    virtual void signIn(const std::string& username, const std::string& password, Callback onSuccess,
                        Callback onFailure, const basecore::Cluster& cluster) = 0;
    virtual void signOut() = 0;
    virtual void cancelPasswordSignIn() = 0;
    virtual void cancelSSOSignIn() = 0;
};

} // namespace app
