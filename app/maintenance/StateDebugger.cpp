#include "app/maintenance/StateDebugger.h"

#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/WindowController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

constexpr const char* kRedacted = "<redacted>";

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Secrets never reach a dump: a property named for a token, a password or a passcode keeps its place
// with its value hidden.
bool isSecret(const std::string& propertyName)
{
    const auto name = lowered(propertyName);
    for (const char* word : {"token", "password", "passcode", "secret"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

std::string withoutProtocol(std::string name)
{
    for (auto at = name.find("Protocol"); at != std::string::npos; at = name.find("Protocol"))
        name.erase(at, 8);
    return name;
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// Writes `data` to `path` through a new file readable by the user only, then renames it into place.
bool writePrivately(const std::filesystem::path& path, const std::string& data, std::string& error)
{
    const auto temporary = path.string() + ".partial";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < data.size()) {
        const auto n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

StateDebugger::StateDebugger()
    : StateDebugger([] { return appContainer(); }, foundation::StandardPaths::appLogs())
{
}

StateDebugger::StateDebugger(std::function<std::shared_ptr<basecore::Container>()> container,
                             std::filesystem::path logsDirectory)
    : _container(std::move(container))
    , _logsDirectory(std::move(logsDirectory))
{
}

void StateDebugger::mapObject(State& state, const std::string& key, const foundation::AnyObject& object) const
{
    std::map<std::string, std::string> properties;
    for (const auto& [name, value] : foundation::Reflection::storedProperties(object)) {
        if (name.empty() || !value.text)
            continue;
        properties[name] = isSecret(name) ? kRedacted : *value.text;
    }
    // A later object of the same key replaces an earlier one.
    state[key] = std::move(properties);
}

void StateDebugger::mapContainer(State& state, const basecore::Container& container) const
{
    for (const auto& entry : container.getEntries()) {
        auto object = entry.object();
        if (!object || object->identity() == static_cast<const void*>(this))
            continue;
        mapObject(state, withoutProtocol(foundation::demangledTypeName(entry.type)), *object);
    }
}

StateDebugger::State StateDebugger::collectState() const
{
    State state;
    auto container = _container ? _container() : nullptr;
    if (container) {
        mapContainer(state, *container);
        if (auto meeting = container->resolveRequired<clientcore::MeetingJoinManagerProtocol>()
                               ->currentMeetingContainer())
            mapContainer(state, *meeting);
    }
    for (const auto& controller : getAllViewControllers()) {
        auto model = foundation::Reflection::getPropertyValue("model", foundation::AnyObject::of(controller));
        if (!model || !model->object)
            continue;
        mapObject(state, foundation::demangledTypeName(model->object->dynamicType()), *model->object);
    }
    return state;
}

std::vector<std::shared_ptr<kit::ViewController>> StateDebugger::getAllViewControllers()
{
    std::vector<std::shared_ptr<kit::ViewController>> all;
    for (const auto& window : kit::Application::shared().windows()) {
        auto* controller = dynamic_cast<kit::WindowController*>(window->windowController());
        if (!controller || !controller->contentViewController())
            continue;
        auto found = getAllViewControllers(controller->contentViewController());
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

std::vector<std::shared_ptr<kit::ViewController>>
StateDebugger::getAllViewControllers(const std::shared_ptr<kit::ViewController>& root)
{
    std::vector<std::shared_ptr<kit::ViewController>> all{root};
    for (const auto& child : root->children()) {
        auto below = getAllViewControllers(child);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

std::optional<std::string> StateDebugger::dumpStateToFile(bool includeTimestamp)
{
    const std::string suffix = includeTimestamp ? "-" + timestamp() : std::string();
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, properties] : collectState())
        json[key] = properties;
    const auto path = _logsDirectory / ("stateDump" + suffix + ".json");
    std::error_code code;
    std::filesystem::create_directories(_logsDirectory, code);
    if (code) {
        LOG_ERROR("Could not make the logs folder {} for a state dump: {}", _logsDirectory.string(),
                  code.message());
        return std::nullopt;
    }
    std::string error;
    if (!writePrivately(path, json.dump(), error)) {
        LOG_ERROR("Could not write the state dump {}: {}", path.string(), error);
        return std::nullopt;
    }
    return path.string();
}

} // namespace app
