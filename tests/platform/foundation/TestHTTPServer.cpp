#include "TestHTTPServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testsupport {

struct TestHTTPServer::Tls {
    SSL_CTX* context = nullptr;

    Tls()
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        // The name matches, so the only fault a client can find is that nobody it trusts signed it.
        X509_EXTENSION* alternativeName =
            X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
        X509_add_ext(certificate, alternativeName, -1);
        X509_EXTENSION_free(alternativeName);
        X509_sign(certificate, key, EVP_sha256());

        context = SSL_CTX_new(TLS_server_method());
        if (!context || SSL_CTX_use_certificate(context, certificate) != 1 ||
            SSL_CTX_use_PrivateKey(context, key) != 1)
            throw std::runtime_error("the test server cannot set up TLS");
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    ~Tls() { SSL_CTX_free(context); }
};

namespace {

// Reads or writes a connection, in the clear or through TLS.
struct Stream {
    int socket;
    SSL* ssl = nullptr;

    long read(char* buffer, size_t size) const
    {
        return ssl ? SSL_read(ssl, buffer, static_cast<int>(size)) : ::recv(socket, buffer, size, 0);
    }
    bool writeAll(std::string_view data) const
    {
        while (!data.empty()) {
            long written = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                               : ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            data.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }
};

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

TestHTTPServer::TestHTTPServer(Handler handler, Security security)
    : _handler(std::move(handler))
{
    if (security == Security::tls)
        _tls = std::make_unique<Tls>();
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listener, 16) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(_stopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    _port = ntohs(address.sin_port);
    _acceptThread = std::thread([this] { acceptLoop(); });
}

TestHTTPServer::~TestHTTPServer()
{
    ::close(_stopPipe[1]); // wakes every thread that waits
    _acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(_mutex);
        connections.swap(_connections);
    }
    for (auto& connection : connections)
        connection.join();
    ::close(_stopPipe[0]);
    ::close(_listener);
}

std::string TestHTTPServer::url(std::string_view path) const
{
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::vector<TestHTTPRequest> TestHTTPServer::requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

int TestHTTPServer::requestCount() const
{
    std::lock_guard lock(_mutex);
    return static_cast<int>(_requests.size());
}

void TestHTTPServer::acceptLoop()
{
    for (;;) {
        pollfd waits[2] = {{_listener, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || waits[1].revents)
            return;
        int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::lock_guard lock(_mutex);
        _connections.emplace_back([this, connection] { serve(connection); });
    }
}

void TestHTTPServer::serve(int connection)
{
    Stream stream{connection};
    auto finish = [&] {
        if (stream.ssl) {
            SSL_shutdown(stream.ssl);
            SSL_free(stream.ssl);
        }
        ::close(connection);
    };
    if (_tls) {
        stream.ssl = SSL_new(_tls->context);
        SSL_set_fd(stream.ssl, connection);
        if (SSL_accept(stream.ssl) != 1) { // a client that refuses the certificate ends here
            ERR_clear_error();
            finish();
            return;
        }
    }

    std::string received;
    char buffer[4096];
    size_t headerEnd;
    while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
        long count = stream.read(buffer, sizeof(buffer));
        if (count <= 0) {
            finish();
            return;
        }
        received.append(buffer, static_cast<size_t>(count));
    }

    TestHTTPRequest request;
    std::string_view head(received.data(), headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    size_t space = requestLine.find(' ');
    request.method = std::string(requestLine.substr(0, space));
    request.target = std::string(requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1));
    while (lineEnd != std::string_view::npos) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        request.headers[lowercased(std::string(line.substr(0, colon)))] = std::string(value);
    }
    size_t bodyLength =
        request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    request.body = received.substr(headerEnd + 4);
    while (request.body.size() < bodyLength) {
        long count = stream.read(buffer, sizeof(buffer));
        if (count <= 0)
            break;
        request.body.append(buffer, static_cast<size_t>(count));
    }

    TestHTTPResponse response = _handler(request);
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
    }
    switch (response.behaviour) {
    case TestHTTPResponse::Behaviour::closeWithoutAnswer:
        break;
    case TestHTTPResponse::Behaviour::neverAnswer: {
        pollfd stop = {_stopPipe[0], POLLIN, 0};
        ::poll(&stop, 1, -1);
        break;
    }
    case TestHTTPResponse::Behaviour::answer: {
        std::string answer =
            "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers)
            answer += name + ": " + value + "\r\n";
        answer += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        answer += "Connection: close\r\n\r\n";
        if (request.method != "HEAD")
            answer += response.body;
        stream.writeAll(answer);
        break;
    }
    }
    finish();
}

} // namespace testsupport
