#pragma once

// One running Corvana per desktop session. The first process owns a well-known name on the D-Bus
// session bus and takes URLs from later launches there; a later launch hands its URLs (and the launcher's
// activation token) to the running one and ends. URLs reach the application as its get-URL events
// (`kit::Application::deliverOpenURLs`), on the main thread, queued there until launching finished.
//
// A hand-over is answered before any of its work, which runs on a later turn of the main loop; one
// launch opens at most `kMaximumURLsPerLaunch` URLs. A later launch that the running one does not
// answer in time leaves its call queued there (it is taken once the running one answers) and says so
// to the user; a launch is never sent twice and never starts a second app.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace display {

class SingleInstance final {
public:
    static constexpr const char* kBusName = "app.corvana.Corvana";
    static constexpr const char* kObjectPath = "/app/corvana/Corvana";
    static constexpr const char* kInterface = "app.corvana.Launcher";
    // The most URLs one launch opens; the rest are dropped at the door with a warning naming the count.
    static constexpr std::size_t kMaximumURLsPerLaunch = 16;

    enum class Role {
        primary,    // this process runs the app and takes later launches' URLs
        handedOver, // a running instance took the URLs (or has them queued, when it was too busy to answer
                    // in time, and takes them once it answers): this process ends, successfully
        standalone, // no session bus: this process runs the app on its own
        failed,     // an instance owns the name but did not answer: this process ends with an error
    };

    struct Options {
        std::string busName = kBusName;
        // A private connection to this bus address instead of the shared session bus (tests).
        std::string busAddress;
    };

    // Decides this process's role. As the primary (or standalone) the URLs given go to the
    // application's get-URL events right away; as a later launch they go to the running instance,
    // with `activationToken` (the launcher's startup-notification or activation token, may be empty)
    // so it may come forward. Safe to call from any thread as a later launch; the primary's calls
    // are served on the main context, so the primary claims on the main thread.
    static std::unique_ptr<SingleInstance> claim(const std::vector<std::string>& urls,
                                                 const std::string& activationToken, Options options,
                                                 Role* role);
    static std::unique_ptr<SingleInstance> claim(const std::vector<std::string>& urls,
                                                 const std::string& activationToken, Role* role)
    {
        return claim(urls, activationToken, Options{}, role);
    }

    // Gives the name up.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The role decided, for the primary and standalone cases that keep an object.
    Role role() const { return _role; }

private:
    SingleInstance() = default;

    GDBusConnection* _connection = nullptr;
    unsigned _registration = 0;
    std::string _busName;
    bool _ownsName = false;
    Role _role = Role::standalone;
};

} // namespace display
