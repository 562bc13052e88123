#include "frameworks/basecore/AnalyticsRecorder.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/Thread.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace basecore {

namespace {

nlohmann::json jsonValue(const AnalyticsPropertyValueType& value)
{
    return std::visit([](const auto& held) { return nlohmann::json(held); }, value);
}

nlohmann::json propertiesObject(const std::map<std::string, AnalyticsPropertyValueType>& properties)
{
    auto object = nlohmann::json::object();
    for (const auto& [name, value] : properties)
        object[name] = jsonValue(value);
    return object;
}

nlohmann::json propertiesObject(const std::vector<AnalyticsProperty>& properties)
{
    auto object = nlohmann::json::object();
    for (const auto& property : properties)
        object[property.name()] = jsonValue(property.value());
    return object;
}

} // namespace

std::filesystem::path AnalyticsRecorder::defaultFile(const std::string& program)
{
    return foundation::StandardPaths::stateHome() / "corvana" / "analytics" / (program + ".jsonl");
}

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path file)
    : _file(std::move(file))
{
}

void AnalyticsRecorder::identify(const std::string& userID)
{
    _userID = userID;
    append({{"kind", "identify"}, {"userID", userID}});
}

void AnalyticsRecorder::registerSuperProperties(const std::vector<AnalyticsProperty>& properties)
{
    for (const auto& property : properties)
        _superProperties[property.name()] = property.value();
    superPropertiesChanged();
}

void AnalyticsRecorder::registerSuperProperty(const AnalyticsProperty& property)
{
    registerSuperProperties({property});
}

void AnalyticsRecorder::registerSuperPropertiesOnce(const std::vector<AnalyticsProperty>& properties)
{
    bool changed = false;
    for (const auto& property : properties)
        changed |= _superProperties.try_emplace(property.name(), property.value()).second;
    if (changed)
        superPropertiesChanged();
}

bool AnalyticsRecorder::hasSuperProperty(const AnalyticsProperty& property) const
{
    return _superProperties.contains(property.name());
}

void AnalyticsRecorder::setUserProperties(const std::vector<AnalyticsProperty>& properties)
{
    append({{"kind", "userProperties"},
            {"userID", _userID ? nlohmann::json(*_userID) : nlohmann::json()},
            {"properties", propertiesObject(properties)}});
}

void AnalyticsRecorder::track(const AnalyticsEvent& event)
{
    track(event, {});
}

void AnalyticsRecorder::track(const AnalyticsEvent& event, const std::vector<AnalyticsProperty>& properties)
{
    auto name = event.name();
    auto merged = _superProperties;
    for (const auto& property : properties)
        merged[property.name()] = property.value();
    nlohmann::json record = {{"kind", "event"},
                             {"event", name},
                             {"userID", _userID ? nlohmann::json(*_userID) : nlohmann::json()},
                             {"properties", propertiesObject(merged)}};
    if (auto started = _timedEvents.find(name); started != _timedEvents.end()) {
        record["duration"] = foundation::toTimeInterval(foundation::monotonicNow() - started->second);
        _timedEvents.erase(started);
    }
    append(std::move(record));
}

void AnalyticsRecorder::track(const std::vector<AnalyticsProperty>& properties)
{
    append({{"kind", "properties"}, {"properties", propertiesObject(properties)}});
}

void AnalyticsRecorder::startTimedEvent(const AnalyticsEvent& event)
{
    auto name = event.name();
    _timedEvents[name] = foundation::monotonicNow();
    append({{"kind", "timedEventStarted"}, {"event", name}});
}

void AnalyticsRecorder::superPropertiesChanged()
{
    append({{"kind", "superProperties"}, {"properties", propertiesObject(_superProperties)}});
}

void AnalyticsRecorder::append(nlohmann::json record)
{
    record["time"] = foundation::toTimeInterval(foundation::wallClockNow());
    // Invalid UTF-8 in a name or value becomes U+FFFD rather than failing the line.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    (void)foundation::FileManager::defaultManager().createDirectory(
        _file.parent_path(), foundation::IntermediateDirectories::create);
    int descriptor = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool written = false;
    int savedErrno = 0;
    if (descriptor >= 0) {
        written = ::write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        savedErrno = errno;
        ::close(descriptor);
    } else {
        savedErrno = errno;
    }
    if (written) {
        _failing = false;
        return;
    }
    if (!_failing)
        LOG_ERROR("Cannot record analytics in {}: {}", _file.string(), std::strerror(savedErrno));
    _failing = true;
}

std::vector<nlohmann::json> AnalyticsRecorder::readRecords(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> records;
    std::ifstream stream(file);
    std::string line;
    while (std::getline(stream, line)) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object())
            records.push_back(std::move(record));
    }
    return records;
}

} // namespace basecore
