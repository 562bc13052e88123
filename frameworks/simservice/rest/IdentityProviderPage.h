#pragma once

// The simulated identity provider's sign-in page on the loopback interface, for a real browser: the
// page lists the single-sign-on accounts of the enterprise a sign-on was asked for, each a link; the
// link answers with the redirect to the client's redirect URI, tokens included, as the identity
// provider's own page would. Only 127.0.0.1 listens, on a port the system chooses.
//
// Main thread only: requests are read and answered on the main context.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace simservice {

// What the page answers one GET.
struct PageAnswer {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::string location; // for a redirect
};

class IdentityProviderPage final {
public:
    using Handler = std::function<PageAnswer(std::string_view target)>;

    // Listens and answers each GET of a target (path and query) with `handler`'s answer. Null, with a
    // logged error, when no port could be opened.
    static std::unique_ptr<IdentityProviderPage> listen(Handler handler);
    ~IdentityProviderPage();
    IdentityProviderPage(const IdentityProviderPage&) = delete;
    IdentityProviderPage& operator=(const IdentityProviderPage&) = delete;

    // "http://127.0.0.1:<port>".
    std::string origin() const;

    struct Impl;

private:
    explicit IdentityProviderPage(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace simservice
