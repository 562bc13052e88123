#include "frameworks/simservice/rest/IdentityProviderPage.h"

#include "platform/foundation/Log.h"

#include <gio/gio.h>

#include <memory>
#include <string>
#include <string_view>

namespace simservice {

namespace {

// A request line longer than this is not one of the page's: nothing more of a request is read.
constexpr gsize kMaxRequestLine = 8192;

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Error";
    }
}

} // namespace

struct IdentityProviderPage::Impl {
    Handler handler;
    GSocketService* service = nullptr;
    guint16 port = 0;
    // Connections being answered hold this weakly: the page may go while one is read.
    std::shared_ptr<Impl*> alive = std::make_shared<Impl*>(this);
};

namespace {

struct Exchange {
    std::weak_ptr<IdentityProviderPage::Impl*> page;
    GSocketConnection* connection = nullptr;
    // The request's first line is read into this, and never more: a longer one is refused.
    char buffer[kMaxRequestLine] = {};
    gsize filled = 0;

    ~Exchange()
    {
        g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
        g_object_unref(connection);
    }
};

void answer(Exchange& exchange, const PageAnswer& reply)
{
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (!reply.location.empty())
        head += "Location: " + reply.location + "\r\n";
    head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(exchange.connection));
    const std::string message = head + reply.body;
    g_output_stream_write_all(out, message.data(), message.size(), nullptr, nullptr, nullptr);
}

// Answers the request line "GET /path?query HTTP/1.1"; the rest of the request is not needed.
void answerRequestLine(Exchange& exchange, const IdentityProviderPage::Impl& page, std::string_view request)
{
    const auto firstSpace = request.find(' ');
    const auto secondSpace =
        firstSpace == std::string_view::npos ? firstSpace : request.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos) {
        answer(exchange, {400, "text/plain", "Malformed request\n", {}});
        return;
    }
    if (request.substr(0, firstSpace) != "GET") {
        answer(exchange, {405, "text/plain", "Only GET is served\n", {}});
        return;
    }
    answer(exchange, page.handler(request.substr(firstSpace + 1, secondSpace - firstSpace - 1)));
}

void readSome(std::unique_ptr<Exchange> exchange);

void someRead(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(data));
    const gssize read = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
    auto page = exchange->page.lock();
    if (!page || read <= 0)
        return; // the page went, or the browser hung up
    exchange->filled += gsize(read);
    const std::string_view received(exchange->buffer, exchange->filled);
    if (const auto end = received.find('\n'); end != std::string_view::npos) {
        std::string_view line = received.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        answerRequestLine(*exchange, **page, line);
        return;
    }
    if (exchange->filled == sizeof(exchange->buffer)) {
        answer(*exchange, {400, "text/plain", "Request line too long\n", {}});
        return;
    }
    readSome(std::move(exchange));
}

void readSome(std::unique_ptr<Exchange> exchange)
{
    GInputStream* input = g_io_stream_get_input_stream(G_IO_STREAM(exchange->connection));
    char* into = exchange->buffer + exchange->filled;
    const gsize room = sizeof(exchange->buffer) - exchange->filled;
    g_input_stream_read_async(input, into, room, G_PRIORITY_DEFAULT, nullptr, someRead, exchange.release());
}

gboolean incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data)
{
    auto* impl = static_cast<IdentityProviderPage::Impl*>(data);
    auto exchange = std::make_unique<Exchange>();
    exchange->page = impl->alive;
    exchange->connection = G_SOCKET_CONNECTION(g_object_ref(connection));
    readSome(std::move(exchange));
    return TRUE;
}

} // namespace

std::unique_ptr<IdentityProviderPage> IdentityProviderPage::listen(Handler handler)
{
    auto impl = std::make_unique<Impl>();
    impl->handler = std::move(handler);
    impl->service = g_socket_service_new();
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    GSocketAddress* bound = nullptr;
    GError* error = nullptr;
    gboolean listening =
        g_socket_listener_add_address(G_SOCKET_LISTENER(impl->service), address, G_SOCKET_TYPE_STREAM,
                                      G_SOCKET_PROTOCOL_TCP, nullptr, &bound, &error);
    g_object_unref(address);
    g_object_unref(loopback);
    if (!listening) {
        LOG_ERROR("The simulated identity provider's page cannot listen on the loopback interface: {}",
                  error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        g_object_unref(impl->service);
        return nullptr;
    }
    impl->port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    g_object_unref(bound);
    g_signal_connect(impl->service, "incoming", G_CALLBACK(incoming), impl.get());
    g_socket_service_start(impl->service);
    return std::unique_ptr<IdentityProviderPage>(new IdentityProviderPage(std::move(impl)));
}

IdentityProviderPage::IdentityProviderPage(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

IdentityProviderPage::~IdentityProviderPage()
{
    g_socket_service_stop(_impl->service);
    g_socket_listener_close(G_SOCKET_LISTENER(_impl->service));
    g_signal_handlers_disconnect_by_data(_impl->service, _impl.get());
    g_object_unref(_impl->service);
}

std::string IdentityProviderPage::origin() const
{
    return "http://127.0.0.1:" + std::to_string(_impl->port);
}

} // namespace simservice
