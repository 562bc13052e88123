/*
 * Turns intercepted URL requests into replies computed in process from the simulated world.
 * `install` registers handlers by host: the cluster hosts lead to `handle`, the update host to
 * `handleUpdate`. `handle` parses the request into a `RESTCall`, checks a sign-in password on a
 * background queue where needed, applies the answer delay, and then lets a network failure, a
 * planned answer or `route` decide the reply, in that order. The handlers hold the service weakly,
 * so a `SimRESTService` must be owned by a shared pointer before `install` runs, and requests that
 * outlive it fail with a connection error. Payloads, planned answers and registrations are plain
 * members without a lock, so background work returns to the main queue before it touches them.
 */
#include "frameworks/simservice/rest/SimRESTService.h"

#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/IdentityProviderPage.h"
#include "frameworks/simservice/rest/RESTMessage.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLComponents.h"

#include <fstream>
#include <sstream>

namespace simservice {

namespace {

// None both for text that does not parse as a URL and for a URL without a host, so `install` can
// treat the two alike.
std::optional<std::string> hostOf(const std::string& url)
{
    auto parsed = foundation::URL::fromString(url);
    return parsed ? parsed->host() : std::nullopt;
}

// Flattens a request into the form the routes read. It refuses nothing itself: a missing host
// becomes an empty string, and a body that does not parse only sets a flag that `route` turns into
// a 400.
RESTCall readCall(const foundation::URLRequest& request)
{
    RESTCall call;
    call.method = request.httpMethod();
    call.host = request.url().host().value_or("");
    // The root component is dropped so that segment positions match the resource: "/v1/users/me"
    // gives "v1", "users", "me", and `route` can rely on index 0 being the version.
    for (const auto& segment : request.url().pathComponents()) {
        if (segment != "/")
            call.segments.push_back(segment);
    }
    if (auto items = foundation::URLComponents(request.url()).queryItems()) {
        for (const auto& item : *items)
            call.query.emplace(item.name, item.value.value_or(""));
    }
    if (auto authorization = request.value("Authorization")) {
        // The scheme is matched with its exact case and one space. "Bearer abc" yields "abc" (from
        // index 7), while "Bearer " alone is no longer than the prefix and leaves the token unset,
        // as if no header had been sent.
        constexpr std::string_view kBearer = "Bearer ";
        if (authorization->rfind(kBearer, 0) == 0 && authorization->size() > kBearer.size())
            call.bearerToken = authorization->substr(kBearer.size());
    }
    // An absent or empty body is not malformed: `body` stays unset, and each route decides whether
    // it needs one.
    if (request.httpBody() && !request.httpBody()->empty()) {
        auto json = foundation::parseJson(*request.httpBody());
        if (json)
            call.body = std::move(json).value();
        else
            call.bodyIsMalformed = true;
    }
    return call;
}

} // namespace

// The one way to make an instance: the constructor is private, which also rules out
// `std::make_shared` here. Shared ownership matters because `install` calls `shared_from_this`,
// which throws when no shared pointer owns the object.
std::shared_ptr<SimRESTService> SimRESTService::create(std::shared_ptr<SimService> service)
{
    foundation::precondition(service != nullptr, "SimRESTService: a service is required");
    return std::shared_ptr<SimRESTService>(new SimRESTService(std::move(service)));
}

namespace {

// A weak pointer, so this static does not keep the service alive past its owner. Being local to
// the function, it is constructed on first use, whatever order other statics are initialised in.
std::weak_ptr<SimRESTService>& embeddedService()
{
    static std::weak_ptr<SimRESTService> service;
    return service;
}

} // namespace

// Null before `installShared` has run and again once its caller has let the service go; test the
// result before use.
std::shared_ptr<SimRESTService> SimRESTService::embedded()
{
    return embeddedService().lock();
}

// The order matters: token storage and app clients are set up before `install` lets requests in,
// and the catch-all handler is registered before the host handlers so that they take precedence
// over it. A missing app clients file does not stop the installation.
std::shared_ptr<SimRESTService> SimRESTService::installShared()
{
    auto rest = create(SimService::shared());
    embeddedService() = rest;
    // A real service keeps the sessions it issued when a client restarts: the embedded one keeps them
    // in the application data folder.
    rest->_service->issuedTokens().keepIn(IssuedTokens::defaultFilePath());
    // The survey answers the client sends are written down where a tester can read them.
    rest->_service->keepFeedbackAnswersIn(SimService::defaultFeedbackAnswersPath());
    if (auto clients = defaultAppClientsPath())
        rest->loadAppClients(*clients);
    else
        LOG_ERROR("The simulated service has no app clients file; app tokens will be refused");
    // The embedded service is the program's whole network: a secure request for a host it does not
    // serve (a world without clusters, a cluster the user typed) is refused in process, so nothing in
    // the service's name ever resolves or reaches a real host. Registered first, it is asked last.
    rest->_elsewhere = foundation::URLProtocol::registerHandler(
        "https", std::nullopt, [](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
            // This handler captures nothing of the service and needs only the request. Its
            // registration is a member of the service, so the refusals end with the service's
            // lifetime.
            auto host = responder->request().url().host().value_or("");
            LOG_ERROR(
                "The simulated service does not serve {}; the request is refused and no real host is asked",
                host);
            responder->fail(foundation::URLError{foundation::URLError::Code::cannotFindHost,
                                                 responder->request().url(),
                                                 "the simulated service does not serve this host"});
        });
    rest->install();
    // A real browser signs users on at the identity provider's page.
    rest->serveIdentityProviderPageOnLoopback();
    return rest;
}

SimRESTService::SimRESTService(std::shared_ptr<SimService> service)
    : _service(std::move(service))
{
}

// Defined here, where `IdentityProviderPage` is a complete type: the header only forward-declares
// it, and destroying the `unique_ptr` to it needs the full definition.
SimRESTService::~SimRESTService() = default;

// Takes a snapshot of the cluster hosts, so a cluster added or given a new URL later is served
// only after another call. Dropping the old registrations first keeps a repeated call from
// registering a host twice and forgets hosts that have left the world.
void SimRESTService::install()
{
    uninstall();
    // A set, because clusters may share a host: two clusters on one host give one registration. A
    // cluster without a usable host is logged and skipped, and the others are still served.
    std::set<std::string> hosts;
    for (const auto& cluster : _service->clusters()) {
        if (auto host = hostOf(cluster.serviceURL))
            hosts.insert(*host);
        else
            LOG_ERROR("The cluster \"{}\" has no service URL with a host; its REST requests go unanswered",
                      cluster.name);
    }
    // The handlers are stored in `_registrations`, a member of this object. A strong pointer
    // captured in them would form a cycle and keep the service alive until `uninstall`.
    std::weak_ptr<SimRESTService> weak = shared_from_this();
    _registrations.push_back(foundation::URLProtocol::registerHandler(
        std::nullopt, std::string(kUpdateHost),
        [weak](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
            if (auto self = weak.lock())
                self->handleUpdate(responder);
            else
                responder->fail(foundation::URLError{foundation::URLError::Code::cannotConnectToHost,
                                                     responder->request().url(),
                                                     "the simulated service is gone"});
        }));
    for (const auto& host : hosts) {
        _registrations.push_back(foundation::URLProtocol::registerHandler(
            std::nullopt, host, [weak](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
                if (auto self = weak.lock())
                    self->handle(responder);
                else
                    responder->fail(foundation::URLError{foundation::URLError::Code::cannotConnectToHost,
                                                         responder->request().url(),
                                                         "the simulated service is gone"});
            }));
    }
    // Counts distinct cluster hosts; the update host registered above is not included.
    LOG_INFO("The simulated REST service answers for {} host(s)", hosts.size());
}

// Withdraws the cluster and update handlers by destroying their registrations. The catch-all in
// `_elsewhere` is held apart and stays, so after this an https request to a cluster host is
// refused rather than sent out. Calling it with nothing installed does nothing.
void SimRESTService::uninstall()
{
    _registrations.clear();
}

// Registering a key a second time replaces its hash. Both values are checked before either is
// moved, so a refused call leaves an earlier registration of the same key as it was.
bool SimRESTService::registerAppClient(std::string clientKey, std::string clientSecretHash)
{
    if (clientKey.empty() || !PasswordHash::isWellFormed(clientSecretHash)) {
        LOG_ERROR("The app client \"{}\" has no key or no well-formed secret hash; it is not registered",
                  clientKey);
        return false;
    }
    _appClients[std::move(clientKey)] = std::move(clientSecretHash);
    return true;
}

// A file that fails as a whole returns 0, but a bad entry costs only itself: with three entries of
// which one lacks "clientKey", two are registered and 2 is returned. A key listed twice counts
// twice, though the later hash replaces the earlier one.
int SimRESTService::loadAppClients(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file) {
        LOG_ERROR("The app clients file {} cannot be read", path.string());
        return 0;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto json = foundation::parseJson(text.str());
    // A parse error is carried into the list result, so the single check below reports both
    // invalid JSON and JSON that is not an array.
    auto list = json ? foundation::decodeJson<std::vector<nlohmann::json>>(*json)
                     : foundation::JsonResult<std::vector<nlohmann::json>>(json.error());
    if (!list) {
        LOG_ERROR("The app clients file {} is not a list of clients: {}", path.string(),
                  list.error().description());
        return 0;
    }
    int registered = 0;
    for (std::size_t index = 0; index < list->size(); ++index) {
        // The index becomes the reader's path, such as "[2]" for the third entry. If the entry
        // cannot be read as an object, its error is passed on to both fields, and the key's error
        // is the one logged when both fail.
        auto client = foundation::JsonObjectReader::make((*list)[index], "[" + std::to_string(index) + "]");
        auto key = client ? client->decode<std::string>("clientKey")
                          : foundation::JsonResult<std::string>(client.error());
        auto hash = client ? client->decode<std::string>("clientSecretHash")
                           : foundation::JsonResult<std::string>(client.error());
        if (!key || !hash) {
            LOG_ERROR("The app clients file {} has a client that does not decode: {}", path.string(),
                      (!key ? key.error() : hash.error()).description());
            continue;
        }
        if (registerAppClient(*key, *hash))
            registered++;
    }
    return registered;
}

std::optional<std::filesystem::path> SimRESTService::defaultAppClientsPath()
{
    return foundation::Bundle::main()->pathForResource("app-clients", "json", "simservice");
}

void SimRESTService::expireAccessTokens()
{
    _service->issuedTokens().expireAccessTokens();
}

// The route must be spelled as `handle` builds it, method, one space and path without the query,
// as in "GET /v1/users/me". There is one slot for each route: planning again before the answer is
// used replaces it. Branding images and the update host do not look here.
void SimRESTService::planAnswer(std::string route, int status, std::string body)
{
    _plannedAnswers[std::move(route)] = {status, std::move(body)};
}

void SimRESTService::setEmailPreferencesReviewed(std::int64_t accountID, bool reviewed)
{
    if (reviewed)
        _reviewedEmailPreferences.insert(accountID);
    else
        _reviewedEmailPreferences.erase(accountID);
}

namespace {

// Escapes text for element content and for double-quoted attributes, which is why the double quote
// is covered; an apostrophe passes unchanged. Each input character is looked at once, so the
// ampersand of a replacement is not escaped again: the 3 characters "a&b" become 7. Working byte
// by byte leaves UTF-8 intact, since the escaped characters are all ASCII.
std::string escapedXML(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

// The paths here must agree with the prefixes "/feeds/" and "/dev-feeds/" that `handleUpdate`
// matches; change them together.
std::map<std::string, std::string> SimRESTService::updateInfoValues()
{
    return {{"QVXUpdateBaseURL", std::string("https://") + kUpdateHost + "/feeds"},
            {"QVXUpdateBaseURLDev", std::string("https://") + kUpdateHost + "/dev-feeds"}};
}

// Lists the releases in the world's order, with the minimum version and notes only where they are
// set. Asking for a feed also builds the payloads of its releases that are not yet cached, so the
// first request can cost much more than later ones.
std::optional<std::string> SimRESTService::updateFeed(const std::string& channel) const
{
    const auto& feeds = _service->world().updateFeeds;
    auto found = feeds.find(channel);
    if (found == feeds.end())
        return std::nullopt;
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<rss version=\"2.0\" xmlns:qvx=\"https://corvana.example/xml-namespaces/update\">\n"
                      "<channel><title>" +
                      escapedXML(channel) + "</title>\n";
    for (const auto& release : found->second) {
        xml += "<item><title>Corvana " + escapedXML(release.version) + "</title>";
        xml += "<qvx:version>" + escapedXML(release.version) + "</qvx:version>";
        if (release.minimumVersion)
            xml += "<qvx:minVersion>" + escapedXML(*release.minimumVersion) + "</qvx:minVersion>";
        if (release.notes)
            xml += "<description>" + escapedXML(*release.notes) + "</description>";
        // The same call serves the download, so the length and signature announced here belong to
        // the bytes handed out later. Without a payload the enclosure is still written, with
        // length 0 and an empty signature.
        const auto payload = updatePayload(channel, release.version);
        xml += "<enclosure url=\"https://" + std::string(kUpdateHost) + "/payloads/" + escapedXML(channel) +
               "/corvana-" + escapedXML(release.version) + ".tar.gz\" length=\"" +
               std::to_string(payload ? payload->bytes.size() : 0) + "\" qvx:edSignature=\"" +
               escapedXML(payload ? payload->signature : std::string()) + "\"/>";
        xml += "</item>\n";
    }
    return xml + "</channel></rss>\n";
}

// Looks for a release that has both the version and a payload folder; if several match, the last
// in the feed is taken. Finding none is an ordinary miss and is not logged, unlike a missing
// signing key or a failed build.
std::optional<UpdatePayload> SimRESTService::updatePayload(const std::string& channel,
                                                           const std::string& version) const
{
    const auto& world = _service->world();
    const UpdateRelease* release = nullptr;
    if (auto feed = world.updateFeeds.find(channel); feed != world.updateFeeds.end())
        for (const auto& candidate : feed->second)
            if (candidate.version == version && candidate.payloadFolder)
                release = &candidate;
    if (!release)
        return std::nullopt;
    if (!world.updateSigningKeyFile) {
        LOG_ERROR("The simulated update service has no signing key for the payload of {}", version);
        return std::nullopt;
    }
    // Built once for each folder, key and tampering, so a changed world builds anew.
    const auto cacheKey = release->payloadFolder->string() + '\n' + world.updateSigningKeyFile->string() +
                          '\n' + (release->tamperedPayload ? "tampered" : "intact");
    if (auto cached = _payloads.find(cacheKey); cached != _payloads.end())
        return cached->second;
    std::optional<UpdatePayload> payload;
    auto built = buildUpdatePayload(*release->payloadFolder, *world.updateSigningKeyFile);
    if (!built.payload) {
        LOG_ERROR("The simulated update service cannot build the payload of {}: {}", version, built.error);
    } else {
        payload = std::move(built.payload);
        // A byte in the middle changes after signing, as a download tampered with on its way would.
        if (release->tamperedPayload && !payload->bytes.empty())
            payload->bytes[payload->bytes.size() / 2] ^= 0x01;
    }
    // A failed build is stored too, as an empty optional, so it is logged once and not tried again
    // until the key changes.
    _payloads[cacheKey] = payload;
    return payload;
}

// Paths of payload form are settled in the first branch; everything else is tried as a feed, and
// what is neither gets a 404. With the network down the request fails as a transport error rather
// than with an HTTP status, as it would without a connection.
void SimRESTService::handleUpdate(const std::shared_ptr<foundation::URLProtocolResponder>& responder)
{
    const auto path = responder->request().url().path();
    constexpr std::string_view kPayloadPrefix = "/payloads/";
    constexpr std::string_view kPayloadName = "/corvana-";
    constexpr std::string_view kPayloadSuffix = ".tar.gz";
    if (path.starts_with(kPayloadPrefix) && path.ends_with(kPayloadSuffix)) {
        if (!_service->isNetworkAvailable()) {
            responder->fail(foundation::URLError{foundation::URLError::Code::notConnectedToInternet,
                                                 responder->request().url(),
                                                 "the simulated network is down"});
            return;
        }
        // The subtraction cannot go below zero: the prefix ends in a slash and the suffix starts
        // with a dot, so they cannot overlap in a path that matches both.
        const auto rest =
            path.substr(kPayloadPrefix.size(), path.size() - kPayloadPrefix.size() - kPayloadSuffix.size());
        // Splits channel from version at the first "/corvana-". "stable/corvana-1.2.0" splits at
        // 6, giving "stable" and, from 6 + 9 = 15, "1.2.0". A position of 0 would mean an empty
        // channel and ends in the 404.
        const auto name = rest.find(kPayloadName);
        std::optional<UpdatePayload> payload;
        if (name != std::string::npos && name > 0)
            payload = updatePayload(rest.substr(0, name), rest.substr(name + kPayloadName.size()));
        if (payload) {
            responder->respond(200, {{"Content-Type", "application/gzip"}}, payload->bytes);
            return;
        }
        LOG_INFO("The simulated update service has no payload at {}", path);
        responder->respond(404);
        return;
    }
    std::optional<std::string> feed;
    // Both prefixes look in the same set of world feeds, so a channel has the same content under
    // either. For "/feeds/stable.appcast" the channel is 21 - 7 - 8 = 6 characters from index 7,
    // "stable".
    for (const std::string prefix : {"/feeds/", "/dev-feeds/"}) {
        if (path.starts_with(prefix) && path.ends_with(".appcast")) {
            feed = updateFeed(
                path.substr(prefix.size(), path.size() - prefix.size() - std::string(".appcast").size()));
            break;
        }
    }
    if (!_service->isNetworkAvailable()) {
        responder->fail(foundation::URLError{foundation::URLError::Code::notConnectedToInternet,
                                             responder->request().url(), "the simulated network is down"});
        return;
    }
    if (!feed) {
        LOG_INFO("The simulated update service has nothing at {}", path);
        responder->respond(404);
        return;
    }
    responder->respond(200, {{"Content-Type", "application/rss+xml"}}, foundation::dataFromString(*feed));
}

// The world's branding images, as a web server hands out files: the bytes as they are, typed by name.
void SimRESTService::handleBrandingImage(const std::shared_ptr<foundation::URLProtocolResponder>& responder,
                                         std::string_view name)
{
    if (!_service->isNetworkAvailable()) {
        responder->fail(foundation::URLError{foundation::URLError::Code::notConnectedToInternet,
                                             responder->request().url(), "the simulated network is down"});
        return;
    }
    // The name is a key into the world's images, not a file path: only files the world lists are
    // opened, whatever the URL says.
    const auto& images = _service->world().brandingImages;
    const auto found = images.find(std::string(name));
    foundation::Data bytes;
    // An unlisted name and a listed file that cannot be read within the size limit both end in
    // 404, so the client sees no difference between them.
    if (found == images.end() || !foundation::FileManager::defaultManager().readData(
                                     found->second, bytes, kMaximumBrandingImageSize)) {
        LOG_INFO("The simulated service has no branding image \"{}\"", name);
        responder->respond(404);
        return;
    }
    // The type follows the requested name rather than the file behind it, and the endings are
    // compared in lower case only.
    const std::string type = name.ends_with(".png")                              ? "image/png"
                             : name.ends_with(".jpg") || name.ends_with(".jpeg") ? "image/jpeg"
                                                                                 : "application/octet-stream";
    responder->respond(200, {{"Content-Type", type}}, std::move(bytes));
}

// May return before the request is answered: a sign-in or a delay finishes later on the main
// queue. The lambdas below therefore hold the responder by shared pointer and own their copy of
// the call. Branding images leave early, so neither the delay nor planned answers apply to them.
void SimRESTService::handle(const std::shared_ptr<foundation::URLProtocolResponder>& responder)
{
    _requestCount++;
    const auto& request = responder->request();
    if (constexpr std::string_view kBranding = "/branding/"; request.url().path().starts_with(kBranding)) {
        // Kept in a local because the view passed on points into this string and has to stay valid
        // during the call.
        const auto path = request.url().path();
        handleBrandingImage(responder, std::string_view(path).substr(kBranding.size()));
        return;
    }
    auto call = readCall(request);
    std::string routeName = call.method + " " + request.url().path();

    std::weak_ptr<SimRESTService> weak = weak_from_this();
    // Looks the service up again at the moment of answering, as it may have been destroyed while
    // the call waited. The strong pointer then keeps it alive until the block is done.
    auto answer = [weak, responder](const std::function<void(SimRESTService&)>& block) {
        auto self = weak.lock();
        if (!self) {
            responder->fail(foundation::URLError{foundation::URLError::Code::cannotConnectToHost,
                                                 responder->request().url(),
                                                 "the simulated service is gone"});
            return;
        }
        block(*self);
    };
    // Faults are judged when the answer goes out, not when the request arrives: switching the
    // network off during a delay makes the waiting request fail. That check comes first, so a
    // planned answer is not used up by a request that fails this way.
    auto respond = [responder, routeName](SimRESTService& self, const RESTCall& call) {
        if (!self._service->isNetworkAvailable()) {
            responder->fail(foundation::URLError{foundation::URLError::Code::notConnectedToInternet,
                                                 responder->request().url(),
                                                 "the simulated network is down"});
            return;
        }
        if (auto planned = self._plannedAnswers.find(routeName); planned != self._plannedAnswers.end()) {
            // Copied before the entry is erased, because erasing destroys the strings it holds.
            // Removing it before responding makes the plan good for one request, even if the
            // response leads to another request at once.
            auto [status, body] = planned->second;
            self._plannedAnswers.erase(planned);
            responder->respond(status, {{"Content-Type", "application/json"}},
                               foundation::dataFromString(body));
            return;
        }
        auto reply = self.route(call);
        LOG_DEBUG("Simulated REST {} answered {}", routeName, reply.status);
        foundation::HTTPHeaderFields headers;
        for (const auto& [name, value] : reply.headers)
            headers.setValue(value, name);
        foundation::Data body;
        // A reply without a body goes out with empty data and without the JSON content type.
        if (reply.body) {
            headers.setValue(std::string("application/json"), "Content-Type");
            body = foundation::jsonData(*reply.body);
        }
        responder->respond(reply.status, std::move(headers), std::move(body));
    };
    // The last step for direct calls and for those back from the password check, so the delay is
    // added after the hashing time. With a delay of 0 the answer is given before this returns. If
    // the service is already gone, `run` is called at once and reports the failure.
    auto proceed = [weak, answer, respond](RESTCall call) {
        auto run = [answer, respond, call = std::move(call)] {
            answer([&](SimRESTService& self) { respond(self, call); });
        };
        auto self = weak.lock();
        if (self && self->_answerDelay > 0)
            foundation::DispatchQueue::main().asyncAfter(self->_answerDelay, run);
        else
            run();
    };
    // A password sign-in costs the stored hash's PBKDF2 rounds: they run off the main thread, and the
    // call is routed once they are done.
    if (routeName == "POST /v1/oauth/user-token" && call.body && call.body->is_object()) {
        const auto& body = *call.body;
        // Returns copies, and none for a missing or non-string value. The copies matter: `body`
        // refers into `call`, which is moved into the background task below.
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto found = body.find(key);
            return found != body.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                             : std::nullopt;
        };
        auto userName = text("username");
        auto password = text("password");
        const Account* account = userName ? _service->accountByUserName(*userName) : nullptr;
        // Without a password, a known user or a stored hash there is nothing to verify, and the
        // call goes straight to `proceed` with `checkedPassword` unset.
        if (password && account && !account->passwordHash.empty()) {
            // The hash is copied on the main thread so that the background task does not read the
            // world's account, which may change or disappear in the meantime.
            std::string stored = account->passwordHash;
            foundation::DispatchQueue::global(foundation::DispatchQueue::QualityOfService::userInitiated)
                .async([proceed, call = std::move(call), password = std::move(*password),
                        stored = std::move(stored)]() mutable {
                    bool matches = PasswordHash::verify(password, stored);
                    // The hash that was checked travels with the result, so the outcome stays tied
                    // to the value it was computed from even if the account changes before the
                    // call is routed.
                    call.checkedPassword = CheckedPassword{std::move(stored), matches};
                    // Back to the main queue before anything of the service is used; the
                    // background task works on its own copies alone.
                    foundation::DispatchQueue::main().async(
                        [proceed, call = std::move(call)]() mutable { proceed(std::move(call)); });
                });
            return;
        }
    }
    proceed(std::move(call));
}

// Matches on method and path segments, first match wins. A known path with the wrong method falls
// through to the same 404 as an unknown path. Bearer tokens are not examined here; the call is
// handed on for the route methods to read.
RESTReply SimRESTService::route(const RESTCall& call)
{
    // Comes before the path is looked at, so unreadable JSON gives 400 even for a resource that
    // does not exist.
    if (call.bodyIsMalformed)
        return RESTReply::error(400, "invalid_request", "The body is not JSON.");
    const auto& s = call.segments;
    const auto& m = call.method;
    // Matches the whole path, not a prefix. The sizes are compared first because `std::equal` with
    // one end would otherwise read past a shorter segment list.
    auto is = [&](std::initializer_list<std::string_view> path) {
        return s.size() == path.size() && std::equal(path.begin(), path.end(), s.begin());
    };
    if (s.empty() || s[0] != "v1")
        return RESTReply::error(404, "not_found", "No such resource.");

    if (is({"v1", "oauth", "app-token"}) && m == "POST")
        return appToken(call);
    if (is({"v1", "oauth", "user-token"}) && m == "POST")
        return userToken(call);
    if (is({"v1", "oauth", "token-info"}) && m == "GET")
        return tokenInfo(call);
    if (is({"v1", "oauth", "refresh"}) && m == "POST")
        return refresh(call);
    if (is({"v1", "sso", "security-profile"}) && m == "GET")
        return securityProfile(call);
    if (is({"v1", "sso", "saml-request"}) && m == "POST")
        return samlRequest(call);
    if (is({"v1", "sso", "idp"}) && m == "GET")
        return identityProviderPage(call);
    if (is({"v1", "users", "me"}) && m == "GET")
        return currentUser(call);
    if (is({"v1", "users", "me", "enterprise"}) && m == "GET")
        return userEnterprise(call);
    if (is({"v1", "users", "me", "scheduled-meetings"}) && m == "GET")
        return scheduledMeetings(call);
    if (is({"v1", "users", "me", "personal-room"}) && m == "GET")
        return personalRoom(call);
    if (is({"v1", "users", "me", "gdpr", "consent"}) && m == "POST")
        return consent(call);
    if (is({"v1", "users", "me", "gdpr", "email-preferences"}) && m == "GET")
        return emailPreferences(call);
    if (is({"v1", "users", "me", "web-login-codes"}) && m == "POST")
        return webLoginCode(call);
    if (is({"v1", "phone-numbers"}) && m == "GET")
        return phoneNumbers(call);
    // Takes three or four segments, "/v1/enterprises/12" or "/v1/enterprises/12/features"; longer
    // paths fall through to the final 404.
    if (s.size() >= 3 && s[1] == "enterprises" && s.size() <= 4 && m == "GET") {
        std::int64_t id = 0;
        try {
            std::size_t used = 0;
            // `std::stoll` stops at the first character that is not a digit, so "12abc" would read
            // as 12. Comparing the 2 characters used with the length of 5 rejects it. Text without
            // a number and values too large for the type throw as well, and all of them end in the
            // same 404.
            id = std::stoll(s[2], &used);
            if (used != s[2].size())
                throw std::invalid_argument("trailing text");
        } catch (const std::exception&) {
            return RESTReply::error(404, "not_found", "No such enterprise.");
        }
        if (s.size() == 3)
            return enterprise(call, id);
        if (s[3] == "features")
            return enterpriseFeatures(id);
        if (s[3] == "attributes")
            return enterpriseAttributes(call, id);
        return RESTReply::error(404, "not_found", "No such resource.");
    }
    if (s.size() == 3 && s[1] == "meetings" && m == "GET")
        return meeting(call, s[2]);
    // The size test comes first in these conditions and makes the later indexes valid. In
    // "/v1/meetings/m1/token" the meeting is segment 2.
    if (s.size() == 4 && s[1] == "meetings" && s[3] == "token" && m == "POST")
        return meetingToken(call, s[2]);
    // The gateway paths carry one more leading segment, so the meeting moves to index 3:
    // "/v1/gateway/meetings/m1/token" has five segments, and "/v1/gateway/meetings/m1/streams/s1"
    // has six with the stream at index 5.
    if (s.size() == 5 && s[1] == "gateway" && s[2] == "meetings" && s[4] == "token" && m == "POST")
        return gatewayToken(call, s[3]);
    if (s.size() == 6 && s[1] == "gateway" && s[2] == "meetings" && s[4] == "streams" && m == "DELETE")
        return stopStream(call, s[3], s[5]);
    // Other provider names skip this block, and a known provider with an unknown action or method
    // drops out of it; both reach the 404 below. Since the name was limited to two values, the
    // choice that follows needs no third case.
    if (s.size() == 4 && s[1] == "calendars" && (s[2] == "google" || s[2] == "office365")) {
        auto provider = s[2] == "google" ? CalendarProvider::google : CalendarProvider::office365;
        if (s[3] == "authorize" && m == "GET")
            return calendarAuthorize(call, provider);
        if (s[3] == "token" && m == "POST")
            return calendarToken(call, provider);
        if (s[3] == "events" && m == "GET")
            return calendarEvents(call, provider);
    }
    return RESTReply::error(404, "not_found", "No such resource.");
}

} // namespace simservice
