#pragma once

#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace basecore {
class UserSessionProtocol;
}

namespace app {

// Whether the app still has to prompt the user to sign in during this run.
class SignInPromptManagerProtocol {
public:
    virtual ~SignInPromptManagerProtocol() = default;
    // True while nobody is signed in and the prompt has not been given in this run. Always present.
    virtual std::shared_ptr<const talvo::Property<bool>> needsSignInPrompt() const = 0;
    virtual void signInPrompted() = 0;
    // After a sign-out the prompt is due again.
    virtual void clearSignInPrompted() = 0;
};

// The prompted flag lives in memory only, so every launch starts unprompted. Main thread only.
class SignInPromptManager final : public SignInPromptManagerProtocol {
public:
    explicit SignInPromptManager(std::shared_ptr<basecore::UserSessionProtocol> userSession);

    std::shared_ptr<const talvo::Property<bool>> needsSignInPrompt() const override
    {
        return _needsSignInPrompt;
    }
    void signInPrompted() override { _promptedForSignIn->setValue(true); }
    void clearSignInPrompted() override { _promptedForSignIn->setValue(false); }

private:
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<talvo::StoredProperty<bool>> _promptedForSignIn;
    std::shared_ptr<const talvo::Property<bool>> _needsSignInPrompt;
};

} // namespace app
