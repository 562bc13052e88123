#pragma once

#include "frameworks/basecore/Analytics.h"
#include "platform/foundation/Time.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace basecore {

// The analytics transport of this system: it records each operation as one JSON object per line in a
// file under the state folder, where tests and the diagnostics read them back. Nothing leaves the
// machine. Lines (every one has "time", wall-clock seconds since 1970, and "kind"):
//
//   {"kind": "identify", "userID": "42"}
//   {"kind": "superProperties", "properties": {...}}        the registered set after a change
//   {"kind": "userProperties", "userID": "42"|null, "properties": {...}}
//   {"kind": "event", "event": "userSignedIn", "userID": ..., "properties": {...}, "duration": 1.5}
//   {"kind": "properties", "properties": {...}}             properties handed over alone
//   {"kind": "timedEventStarted", "event": "meetingTimeZero"}
//
// An event's properties are the super properties overlaid by its own; "duration" (seconds on the
// monotonic clock, so a test clock steps it) is present when the event was started as a timed event.
// Each line is appended with one write, so the app and the helper may share a folder. A file that
// cannot be written is logged once per failure streak and its lines are dropped.
class AnalyticsRecorder final : public Analytics {
public:
    // "<state folder>/corvana/analytics/<program>.jsonl".
    static std::filesystem::path defaultFile(const std::string& program = "Corvana");

    explicit AnalyticsRecorder(std::filesystem::path file = defaultFile());

    const std::filesystem::path& file() const { return _file; }

    void identify(const std::string& userID) override;
    void registerSuperProperties(const std::vector<AnalyticsProperty>& properties) override;
    void registerSuperProperty(const AnalyticsProperty& property) override;
    void registerSuperPropertiesOnce(const std::vector<AnalyticsProperty>& properties) override;
    bool hasSuperProperty(const AnalyticsProperty& property) const override;
    void setUserProperties(const std::vector<AnalyticsProperty>& properties) override;
    void track(const AnalyticsEvent& event) override;
    void track(const AnalyticsEvent& event, const std::vector<AnalyticsProperty>& properties) override;
    void track(const std::vector<AnalyticsProperty>& properties) override;
    void startTimedEvent(const AnalyticsEvent& event) override;

    // The records of a file, in order; a line that is not a JSON object is skipped.
    static std::vector<nlohmann::json> readRecords(const std::filesystem::path& file);

private:
    void superPropertiesChanged();
    void append(nlohmann::json record);

    std::filesystem::path _file;
    std::optional<std::string> _userID;
    std::map<std::string, AnalyticsPropertyValueType> _superProperties;
    std::map<std::string, foundation::MonotonicTime> _timedEvents;
    bool _failing = false;
};

} // namespace basecore
