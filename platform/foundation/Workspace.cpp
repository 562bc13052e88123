#include "platform/foundation/Workspace.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace foundation {

namespace {

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Schemes are compared without regard to case ("HTTPS:" is https).
std::string schemeOf(const URL& url)
{
    return lowercased(url.scheme().value_or(""));
}

// A URL as the log names it: its scheme and host. Its path and query are left out, as they may carry
// tokens and passcodes (a meeting's access token, a sign-in's state, a launch's payload).
std::string forLog(const URL& url)
{
    auto text = url.scheme().value_or("") + ":";
    if (auto host = url.host(); host && !host->empty())
        text += "//" + *host + "/…";
    return text;
}

std::vector<std::string> defaultURLOpener()
{
    if (const char* opener = std::getenv("CORVANA_URL_OPENER"); opener && *opener)
        return {opener};
    gchar* found = g_find_program_in_path("xdg-open");
    std::string path = found ? found : "";
    g_free(found);
    return {path.empty() ? std::string("/usr/bin/xdg-open") : path};
}

} // namespace

Workspace& Workspace::shared()
{
    static auto* workspace = new Workspace(defaultURLOpener(), "qvxb");
    return *workspace;
}

Workspace::Workspace(std::vector<std::string> urlOpener, std::string ownScheme)
    : _urlOpener(std::move(urlOpener))
    , _ownScheme(lowercased(std::move(ownScheme)))
{
}

bool Workspace::open(const URL& url)
{
    const auto scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "mailto") {
        LOG_ERROR("Refusing to open \"{}\": only web pages and mail addresses are opened", forLog(url));
        return false;
    }
    return launchOpener(url);
}

bool Workspace::openOwnURL(const URL& url)
{
    if (schemeOf(url) != _ownScheme) {
        LOG_ERROR("Refusing to open \"{}\" as a URL of our own: its scheme is not {}", forLog(url),
                  _ownScheme);
        return false;
    }
    return launchOpener(url);
}

bool Workspace::launchOpener(const URL& url)
{
    if (_urlOpener.empty() || _urlOpener.front().empty()) {
        LOG_ERROR("Cannot open \"{}\": no program to open URLs with", forLog(url));
        return false;
    }
    // The URL is one argument of its own, after the opener's: no shell ever sees it, and it cannot be
    // taken for an option because it starts with its scheme.
    std::vector<std::string> arguments(_urlOpener.begin() + 1, _urlOpener.end());
    arguments.push_back(url.absoluteString());
    Process process;
    process.setExecutablePath(_urlOpener.front());
    process.setArguments(std::move(arguments));
    process.setTerminationHandler([text = forLog(url)](const Process::Termination& termination) {
        if (termination.reason != Process::TerminationReason::exit || termination.status != 0)
            LOG_WARNING("The URL opener failed for \"{}\" (status {})", text, termination.status);
    });
    return !process.run();
}

std::optional<ProcessLaunchError> Workspace::launchApplication(const std::filesystem::path& executable,
                                                               std::vector<std::string> arguments)
{
    LOG_INFO("Launching \"{}\"", executable.string());
    return Process::launchDetached(executable, std::move(arguments));
}

bool Workspace::setIcon(const std::optional<std::filesystem::path>& image, const std::filesystem::path& file)
{
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored) || (image && !std::filesystem::exists(*image, ignored))) {
        LOG_DEBUG("Cannot set the icon of \"{}\": the file or the image is missing", file.string());
        return false;
    }
    // File managers read a file's custom icon from the desktop's file metadata.
    constexpr const char* kAttribute = "metadata::custom-icon";
    GFile* target = g_file_new_for_path(file.c_str());
    GError* error = nullptr;
    gboolean done = FALSE;
    if (image) {
        gchar* uri = g_filename_to_uri(std::filesystem::absolute(*image).c_str(), nullptr, nullptr);
        done = uri &&
               g_file_set_attribute_string(target, kAttribute, uri, G_FILE_QUERY_INFO_NONE, nullptr, &error);
        g_free(uri);
    } else {
        done = g_file_set_attribute(target, kAttribute, G_FILE_ATTRIBUTE_TYPE_INVALID, nullptr,
                                    G_FILE_QUERY_INFO_NONE, nullptr, &error);
    }
    g_object_unref(target);
    if (!done) {
        LOG_DEBUG("Cannot set the icon of \"{}\": {}", file.string(),
                  error ? error->message : "no metadata store");
        g_clear_error(&error);
        return false;
    }
    return true;
}

std::vector<RunningApplication> Workspace::runningApplications(const std::string& bundleIdentifier) const
{
    if (!g_dbus_is_name(bundleIdentifier.c_str()) || g_dbus_is_unique_name(bundleIdentifier.c_str()))
        return {};
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        LOG_DEBUG("No session bus to ask for running applications: {}",
                  error ? error->message : "unknown error");
        g_clear_error(&error);
        return {};
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", bundleIdentifier.c_str()), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error); // nobody owns the name: not running
        return {};
    }
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    RunningApplication application{bundleIdentifier, static_cast<int>(pid), {}};
    std::error_code ignored;
    application.executablePath =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ignored);
    return {application};
}

} // namespace foundation
