#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace common {

// Documents the shared services keep between runs (the meeting lists), as JSON files in one folder
// that both programs read: the application-data folder's "meetings" by default. Files are written
// atomically and readable by the user only.
class PersistenceManagerProtocol {
public:
    virtual ~PersistenceManagerProtocol() = default;
    // The document, or nothing when there is none. One that is not JSON is logged, set aside as
    // "<name>.json.unreadable" (so that nothing the user had is overwritten) and gives nothing.
    virtual std::optional<nlohmann::json> load(const std::string& name) = 0;
    // Writes the document; false (logged) when it cannot be written.
    virtual bool save(const std::string& name, const nlohmann::json& document) = 0;
    virtual void remove(const std::string& name) = 0;
};

class PersistenceManager final : public PersistenceManagerProtocol {
public:
    PersistenceManager();
    explicit PersistenceManager(std::filesystem::path folder);

    std::optional<nlohmann::json> load(const std::string& name) override;
    bool save(const std::string& name, const nlohmann::json& document) override;
    void remove(const std::string& name) override;

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path fileOf(const std::string& name) const;
    std::filesystem::path _folder;
};

} // namespace common
