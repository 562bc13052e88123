#include "app/session/SignInPromptManager.h"

#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"

namespace app {

SignInPromptManager::SignInPromptManager(std::shared_ptr<basecore::UserSessionProtocol> userSession)
    : _userSession(std::move(userSession))
    , _promptedForSignIn(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    _needsSignInPrompt = talvo::DerivedProperty<bool>::create(
        _userSession->signedIn(), _promptedForSignIn,
        [](bool signedIn, bool prompted) { return !signedIn && !prompted; });
}

} // namespace app
