/*
 * Turns driver installs and audio service restarts into chains of callbacks that alternate between
 * a background executor, where blocking work runs, and a main executor, where results arrive. A
 * driver request first makes sure a suitable helper is installed, then sends the driver's path
 * over the cached connection, then reloads the device before replying. The cached connection
 * pointer has no lock, so requests must be made on the thread that the main executor delivers to.
 * Background work holds shared copies of what it needs, while callbacks reach the client through
 * weak pointers.
 */
#include "app/maintenance/PrivilegedHelperXPCClient.h"

#include "app/maintenance/PrivilegedHelperConnection.h"
#include "app/maintenance/PrivilegedHelperDigest.h"
#include "app/maintenance/VersionComparator.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

#include <fstream>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPromptComment =
    "Operating System prompt that requests user password in-order to download audio driver";

// Reads only the first line and strips trailing spaces and carriage returns, so "2.1 \r" gives
// "2.1". A missing file, an empty line or a blank one all count as having no version.
std::optional<std::string> versionBeside(const fs::path& program)
{
    std::ifstream in(program.string() + ".version");
    std::string version;
    if (!in || !std::getline(in, version))
        return std::nullopt;
    while (!version.empty() && (version.back() == ' ' || version.back() == '\r'))
        version.pop_back();
    if (version.empty())
        return std::nullopt;
    return version;
}

// A missing or null "error" member means success. A value that is not a string is turned into its
// JSON text, so an error of 5 is reported as "5" instead of throwing.
std::optional<std::string> errorText(const nlohmann::json& reply)
{
    const auto found = reply.find("error");
    if (found == reply.end() || found->is_null())
        return std::nullopt;
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace

std::shared_ptr<PrivilegedHelperXPCClient> PrivilegedHelperXPCClient::create(Configuration configuration)
{
    if (!configuration.background)
        configuration.background = [](std::function<void()> block) {
            // Being static, this queue is shared by the clients that were given no background
            // executor, and is created on first use.
            static foundation::DispatchQueue queue("com.corvananet.PrivilegedHelperClient");
            queue.async(std::move(block));
        };
    if (!configuration.main)
        configuration.main = [](std::function<void()> block) {
            foundation::DispatchQueue::main().async(std::move(block));
        };
    // The constructor is private, so std::make_shared cannot call it. The object must be owned by
    // a shared pointer, since weak_from_this gives an empty pointer otherwise and the callbacks
    // would find no client.
    return std::shared_ptr<PrivilegedHelperXPCClient>(
        new PrivilegedHelperXPCClient(std::move(configuration)));
}

PrivilegedHelperXPCClient::Configuration
PrivilegedHelperXPCClient::standardConfiguration(fs::path driversFolder, ReloadDevice reloadDevice)
{
    Configuration configuration;
    const auto bundle = foundation::Bundle::main();
    if (auto helper = bundle->pathForAuxiliaryExecutable(kPrivilegedHelperMachServiceName))
        configuration.install.applicationHelper = *helper;
    configuration.install.expectedDigest = std::string(builtPrivilegedHelperDigest());
    // Drivers come from the application's own resources only.
    configuration.install.applicationFolder = bundle->resourcePath().value_or(bundle->bundlePath());
    configuration.install.driversFolder = std::move(driversFolder);
    configuration.install.locations = PrivilegedHelperLocations::standard();
    configuration.authoriser = std::make_shared<PkexecAuthoriser>();
    configuration.reloadDevice = std::move(reloadDevice);
    return configuration;
}

PrivilegedHelperXPCClient::PrivilegedHelperXPCClient(Configuration configuration)
    : _configuration(std::move(configuration))
    , _audioDriverInstallPromptText(foundation::localized(
          "To share audio from your computer, please install the Corvana audio driver.\n\n", kPromptComment))
    , _audioDriverUpdatePromptText(foundation::localized(
          "To share audio from your computer, please update the Corvana audio driver.\n\n", kPromptComment))
{
    // Initialising a static runs the registration once per process, however many clients are
    // constructed.
    static const bool reflected = foundation::reflectClass(
        "PrivilegedHelperXPCClient",
        foundation::StoredProperties<PrivilegedHelperXPCClient>()
            .add("configuration", &PrivilegedHelperXPCClient::_configuration)
            .add("audioDriverInstallPromptText", &PrivilegedHelperXPCClient::_audioDriverInstallPromptText)
            .add("audioDriverUpdatePromptText", &PrivilegedHelperXPCClient::_audioDriverUpdatePromptText));
    (void)reflected;
}

// Returns the cached connection, or a new one if the helper has closed it. Creating the object
// opens no socket; that happens in its first send, off the main thread. A connection with a
// request in flight, or one not yet opened, does not report itself closed and is therefore kept.
std::shared_ptr<PrivilegedHelperConnection> PrivilegedHelperXPCClient::prepareXPC()
{
    if (_connection && _connection->closedByHelper()) {
        _connection.reset();
        LOG_INFO("Privileged Helper: XPC Connection Invalidated");
    }
    if (!_connection)
        _connection = std::make_shared<PrivilegedHelperConnection>(
            _configuration.install.locations.socketPath, _configuration.install.locations.helperUser);
    return _connection;
}

void PrivilegedHelperXPCClient::exchange(const nlohmann::json& request, Exchange done)
{
    auto connection = prepareXPC();
    std::weak_ptr<PrivilegedHelperXPCClient> weakSelf = weak_from_this();
    auto main = _configuration.main;
    // The task owns a reference to the connection, so the blocking send can finish even if the
    // client is destroyed or drops its cached pointer meanwhile. The main executor is copied for
    // the same reason.
    _configuration.background([weakSelf, connection, request, done = std::move(done), main] {
        auto reply = connection->send(request);
        main([weakSelf, connection, reply = std::move(reply), done] {
            if (reply.reconnected)
                LOG_INFO("Privileged Helper: XPC Connection Invalidated");
            if (!reply.value) {
                LOG_INFO("XPC error: {}", reply.error);
                // Only the connection that failed is dropped. If request A fails after an
                // installation has cleared the cache and request B has cached a new connection,
                // the pointers differ and B's connection stays.
                if (auto self = weakSelf.lock(); self && self->_connection == connection) {
                    self->_connection.reset();
                    LOG_INFO("Privileged Helper: XPC Connection Invalidated");
                }
            }
            // Called even when the client is gone, so each callback has to check its own weak
            // pointer before using the client.
            done(reply.value);
        });
    });
}

// Both files must be there. A helper program without a readable version beside it counts as
// missing, which leads to a new installation rather than to a version query.
bool PrivilegedHelperXPCClient::checkIfPrivilegedHelperExists() const
{
    const auto installed = _configuration.install.locations.installedHelper(kPrivilegedHelperMachServiceName);
    std::error_code error;
    return fs::is_regular_file(installed, error) && versionBeside(installed).has_value();
}

void PrivilegedHelperXPCClient::installPrivilegedHelper(const std::string& promptText, Completion completion)
{
    // The next request talks to the newly installed helper.
    _connection.reset();
    std::weak_ptr<PrivilegedHelperXPCClient> weakSelf = weak_from_this();
    // The copy brings the authoriser's shared pointer and both executors with it, so the task does
    // not need the client to stay alive while the dialog is open.
    auto configuration = _configuration;
    _configuration.background([configuration, promptText, completion = std::move(completion)] {
        auto error = PrivilegedHelperInstaller::installHelper(
            kPrivilegedHelperMachServiceName, promptText, configuration.install, *configuration.authoriser);
        configuration.main([error = std::move(error), completion] {
            if (!error) {
                LOG_INFO("Privileged Helper: {} installed successfully", kPrivilegedHelperMachServiceName);
                completion(std::nullopt);
                return;
            }
            switch (error->code) {
            case kAuthorizationCanceled:
                LOG_INFO("Privileged Helper: Couldn't obtain admin privileges: {}", error->description);
                completion(AudioDriverInstallationError::userCanceled);
                return;
            case kAuthorizationDenied:
            case kAuthorizationInteractionNotAllowed:
                LOG_INFO("Privileged Helper: Authorization error: {}", error->description);
                completion(AudioDriverInstallationError::authorization);
                return;
            // Takes the codes that are not about authorisation: a copy that could not be made or
            // failed its digest check, and the installing command's own exit status.
            default:
                LOG_INFO("Privileged Helper: Bless Error: {}", error->description);
                completion(AudioDriverInstallationError::bless);
            }
        });
    });
}

void PrivilegedHelperXPCClient::checkHelperVersionAndUpdateIfNecessary(const std::string& promptText,
                                                                       Completion completion)
{
    // Read before the helper is contacted, since without it there is nothing to compare. In that
    // case the completion runs at once, within this call.
    const auto bundled = versionBeside(_configuration.install.applicationHelper);
    if (!bundled) {
        LOG_ERROR("Privileged Helper: the application's copy has no version");
        completion(AudioDriverInstallationError::bless);
        return;
    }
    LOG_INFO("Privileged Helper Bundle Version => {}", *bundled);
    std::weak_ptr<PrivilegedHelperXPCClient> weakSelf = weak_from_this();
    // The reply decides between three ends: no reply fails the request, an older or unreadable
    // installed version starts an installation, and anything else completes without an error.
    exchange({{"message", "getVersion"}},
             [weakSelf, bundled = *bundled, promptText,
              completion = std::move(completion)](std::optional<nlohmann::json> reply) {
                 auto self = weakSelf.lock();
                 if (!self)
                     return;
                 if (!reply) {
                     // The installed helper cannot be asked: the request fails as any other lost connection
                     // does.
                     completion(AudioDriverInstallationError::unknown);
                     return;
                 }
                 const auto found = reply->find("version");
                 // A missing or non-string version becomes an empty string, so the comparator
                 // judges it and the get call is never made on the wrong type.
                 const std::string installed =
                     found != reply->end() && found->is_string() ? found->get<std::string>() : "";
                 LOG_INFO("Privileged Helper Installed Version => {}", installed);
                 // The order of the arguments matters, as the result describes the first one. With
                 // 1.3 in the application and 1.2 installed it is newer and the helper is
                 // replaced; with 1.2 against 1.3 the installed one stays.
                 const auto comparison = VersionComparator::compare(bundled, installed);
                 // Only a newer copy replaces the installed helper; an installed version that is no version
                 // at all is replaced too.
                 if (!comparison || comparison->result == VersionComparisonResult::newer) {
                     // The completion is handed on, so the installation's result becomes the
                     // result of this check.
                     self->installPrivilegedHelper(promptText, completion);
                     return;
                 }
                 completion(std::nullopt);
             });
}

void PrivilegedHelperXPCClient::reloadDevice(std::function<void(bool reloaded)> then)
{
    auto reload = _configuration.reloadDevice;
    // Having nothing to reload counts as success, and the callback then runs directly within this
    // call rather than through the executors.
    if (!reload) {
        then(true);
        return;
    }
    auto main = _configuration.main;
    _configuration.background([reload, main, then = std::move(then)] {
        const bool reloaded = reload();
        main([then, reloaded] { then(reloaded); });
    });
}

void PrivilegedHelperXPCClient::installAudioDriver(const fs::path& path, InstallationReply reply)
{
    driverRequest(DriverRequest::install, path, std::move(reply));
}

void PrivilegedHelperXPCClient::updateAudioDriver(const fs::path& path, InstallationReply reply)
{
    driverRequest(DriverRequest::update, path, std::move(reply));
}

// Prepares the helper, then continues in the send callback, which gets either an error or nothing.
// Both kinds send the same "installAudioDriver" message; the kind selects only the prompt and the
// log texts.
void PrivilegedHelperXPCClient::driverRequest(DriverRequest kind, const fs::path& path,
                                              InstallationReply reply)
{
    const bool update = kind == DriverRequest::update;
    // A reference to a member is enough here, because the functions it is passed to copy the text
    // into their callbacks before returning.
    const auto& prompt = update ? _audioDriverUpdatePromptText : _audioDriverInstallPromptText;
    std::weak_ptr<PrivilegedHelperXPCClient> weakSelf = weak_from_this();
    auto send = [weakSelf, update, path, reply](std::optional<AudioDriverInstallationError> error) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The helper could not be made ready, so the driver message is not sent and the specific
        // reason, such as a cancelled dialog, reaches the caller.
        if (error) {
            reply(AudioDriverInstallationStatus::failure(*error));
            return;
        }
        self->exchange(
            {{"message", "installAudioDriver"}, {"path", path.string()}},
            [weakSelf, update, reply](std::optional<nlohmann::json> answer) {
                auto self = weakSelf.lock();
                if (!answer) {
                    reply(AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown));
                    return;
                }
                // The helper's own text goes to the log only; the caller gets the general unknown
                // failure.
                if (const auto text = errorText(*answer)) {
                    LOG_INFO("{}{}", update ? "Error updating driver: " : "Error installing driver: ", *text);
                    reply(AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown));
                    return;
                }
                LOG_INFO("{}", update ? "Updated Audio Driver" : "Installed Audio Driver");
                // The helper has already done its work by now, so success is reported even though
                // the client is gone and the reload is skipped.
                if (!self) {
                    reply(AudioDriverInstallationStatus::success());
                    return;
                }
                // The reload's result is ignored, because the driver is installed whether or not
                // the device could be reloaded.
                self->reloadDevice([reply](bool) { reply(AudioDriverInstallationStatus::success()); });
            });
    };
    // The version query needs a helper that can answer, so a missing one goes straight to
    // installation. Either path ends in the same callback.
    if (checkIfPrivilegedHelperExists())
        checkHelperVersionAndUpdateIfNecessary(prompt, std::move(send));
    else
        installPrivilegedHelper(prompt, std::move(send));
}

// Sends the request without checking or installing the helper, so no consent dialog can appear. If
// no helper can be reached, the exchange yields no answer and the reply is false.
void PrivilegedHelperXPCClient::restartCoreAudio(std::function<void(bool restarted)> reply)
{
    std::weak_ptr<PrivilegedHelperXPCClient> weakSelf = weak_from_this();
    exchange({{"message", "restartCoreAudio"}}, [weakSelf, reply](std::optional<nlohmann::json> answer) {
        if (!answer) {
            reply(false);
            return;
        }
        if (const auto text = errorText(*answer)) {
            LOG_INFO("Error restarting coreaudio: {}", *text);
            reply(false);
            return;
        }
        LOG_INFO("Restarted coreaudio");
        auto self = weakSelf.lock();
        // The restart itself has succeeded, so a client that is gone changes only whether the
        // device is reloaded.
        if (!self) {
            reply(true);
            return;
        }
        // Unlike a driver request, the reload's result is passed on: a restart followed by a
        // failed reload replies false.
        self->reloadDevice([reply](bool reloaded) { reply(reloaded); });
    });
}

} // namespace app
