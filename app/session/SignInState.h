#pragma once

#include "platform/foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The step of a sign-in. `needSSO` carries the identity provider's page that the user completes in the
// browser. Two states are equal when their steps are: the pages of two `needSSO` states are not
// compared, so a new page does not count as a change of step.
class SignInState final {
public:
    enum class Kind { needSSO, needUsername, needPassword };

    static SignInState needUsername() { return SignInState(Kind::needUsername, std::nullopt); }
    static SignInState needPassword() { return SignInState(Kind::needPassword, std::nullopt); }
    static SignInState needSSO(foundation::URL identityProviderURL)
    {
        return SignInState(Kind::needSSO, std::move(identityProviderURL));
    }

    Kind kind() const { return _kind; }
    bool is(Kind kind) const { return _kind == kind; }
    // Present exactly for `needSSO`.
    const std::optional<foundation::URL>& identityProviderURL() const { return _url; }
    // The state as the state dump writes it: its name.
    std::string description() const { return std::string(name()); }
    // "needSSO", "needUsername", "needPassword".
    std::string_view name() const
    {
        switch (_kind) {
        case Kind::needSSO:
            return "needSSO";
        case Kind::needUsername:
            return "needUsername";
        case Kind::needPassword:
            return "needPassword";
        }
        return "needUsername";
    }

    bool operator==(const SignInState& other) const { return _kind == other._kind; }

private:
    SignInState(Kind kind, std::optional<foundation::URL> url)
        : _kind(kind)
        , _url(std::move(url))
    {
    }

    Kind _kind;
    std::optional<foundation::URL> _url;
};

} // namespace app
