/*
 * Combines the session's signed-in property with an in-memory flag into one property telling
 * whether a sign-in prompt is due.
 */
#include "app/session/SignInPromptManager.h"

#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

SignInPromptManager::SignInPromptManager(std::shared_ptr<basecore::UserSessionProtocol> userSession)
    : _userSession(std::move(userSession))
    , _promptedForSignIn(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // Signed out and unprompted gives true; signInPrompted() makes it false. Signing in and out
    // again leaves it false until clearSignInPrompted() resets the flag.
    _needsSignInPrompt = talvo::DerivedProperty<bool>::create(
        _userSession->signedIn(), _promptedForSignIn,
        [](bool signedIn, bool prompted) { return !signedIn && !prompted; });
    static const bool reflected = foundation::reflectClass(
        "SignInPromptManager", foundation::StoredProperties<SignInPromptManager>()
                                   .add("promptedForSignIn", &SignInPromptManager::_promptedForSignIn)
                                   .add("needsSignInPrompt", &SignInPromptManager::_needsSignInPrompt));
    (void)reflected;
}

} // namespace app
