#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

namespace detail {
class DefaultsSuite;
struct DefaultsObserver;
} // namespace detail

// Small persistent settings: a dictionary of `PropertyValue`s per suite (domain), kept in one JSON file
// per suite, `StandardPaths::appConfig()/<suite>.json` (folder 0700, file 0600).
//
// - Every object opened on the same suite in a process shares one store, so they always agree.
// - The file is read at first use and read again whenever it changed on disk (checked at each access),
//   so other processes' writes become visible. Writing merges key by key with what is on disk, under a
//   lock, so two processes that change different keys keep both changes.
// - A change is written soon after it is made (changes within `kWriteDelay` are written together, on
//   the main queue), by `synchronize()`, when the last object of a suite goes away, and at exit. Each
//   write is atomic: a temporary file, fsync, rename.
// - A file that is not valid JSON is moved aside (renamed "<suite>.json.invalid-<time>") with a logged
//   error, and the suite starts empty. An entry that is valid JSON but no value this type can hold is
//   kept as it stands and written back unchanged.
// - The registration domain (`registerDefaults`) lives in memory only: it answers reads of keys that
//   have no stored value and is never written to the file.
//
// Members keep the platform's names; where a name is a C++ keyword (`bool`, `double`, `register`) the
// platform's Objective-C name stands instead (`boolForKey`, `doubleForKey`, `registerDefaults`).
// Thread-safe; observers run on the main thread.
class UserDefaults final {
public:
    static constexpr const char* kStandardSuiteName = "com.corvananet.Zelk";
    // How long after a change the file is written, so that a burst of changes makes one write.
    static constexpr TimeInterval kWriteDelay = 0.2;

    // The application's defaults: the suite "com.corvananet.Zelk". Lives until the process ends.
    static const std::shared_ptr<UserDefaults>& standard();

    // Opens a suite. The name becomes a file name: it must be non-empty, not "." or "..", and hold no
    // "/" and no NUL (`isValidSuiteName`); another name is a programming error.
    explicit UserDefaults(std::string suiteName);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static bool isValidSuiteName(std::string_view suiteName);
    // The file that holds a suite's values.
    static std::filesystem::path filePath(std::string_view suiteName);

    const std::string& suiteName() const { return _suiteName; }

    // The stored value, else the registered one, else nothing.
    std::optional<PropertyValue> object(std::string_view key) const;

    // Typed reads with the platform's absent values. A string, data, array or dictionary read gives
    // nothing when the value is absent or of another type.
    std::optional<std::string> string(std::string_view key) const;
    std::optional<Data> data(std::string_view key) const;
    std::optional<PropertyArray> array(std::string_view key) const;
    std::optional<PropertyDictionary> dictionary(std::string_view key) const;
    // Nothing unless the value is an array of strings only.
    std::optional<std::vector<std::string>> stringArray(std::string_view key) const;
    // 0 when absent. A real is truncated toward zero (clamped to the 64-bit range), a Boolean gives 0
    // or 1, a string is read by `integerValueOfText`; other types give 0.
    std::int64_t integer(std::string_view key) const;
    // 0 when absent. Integers and Booleans convert, a string is read by `doubleValueOfText`.
    double doubleForKey(std::string_view key) const;
    // false when absent. A number is true when non-zero; a string follows the platform's text rule
    // (`boolValueOfText`: "YES", "true", "1" are true; "NO", "false", "0", "" are false).
    bool boolForKey(std::string_view key) const;

    // Stores a value under a key (set(nullopt) is `removeObject`).
    void set(PropertyValue value, std::string_view key);
    void set(std::nullopt_t, std::string_view key) { removeObject(key); }
    void removeObject(std::string_view key);

    // Adds values to the registration domain (later registrations of a key replace earlier ones).
    void registerDefaults(const PropertyDictionary& defaults);

    // Removes every stored value of the suite `domainName` (this suite or another), in memory and on
    // disk. Registered values stay.
    void removePersistentDomain(std::string_view domainName);

    // The registered values overlaid by the stored ones.
    PropertyDictionary dictionaryRepresentation() const;

    // Writes pending changes now and reads what other processes wrote. False when the file could not be
    // written (the error is logged and the changes stay pending).
    bool synchronize();

    // Observation of one key: `block` receives the new value (nothing when the key was removed) each
    // time the value read under the key changes, whether through this object, another object of the
    // suite, a registration or another process's write (seen at the next access). Runs on the main
    // queue after the change; a change that leaves the value equal reports nothing. Observation ends
    // when the `Observation` is destroyed or `invalidate()`d; a block already queued then does not run.
    using ObserverBlock = std::function<void(const std::optional<PropertyValue>& newValue)>;

    class Observation final {
    public:
        Observation() = default;
        ~Observation();
        Observation(Observation&& other) noexcept;
        Observation& operator=(Observation&& other) noexcept;
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;

        void invalidate();
        bool isValid() const { return static_cast<bool>(_observer); }

    private:
        friend class UserDefaults;
        Observation(std::weak_ptr<detail::DefaultsSuite> suite,
                    std::shared_ptr<detail::DefaultsObserver> observer);
        std::weak_ptr<detail::DefaultsSuite> _suite;
        std::shared_ptr<detail::DefaultsObserver> _observer;
    };

    [[nodiscard]] Observation observe(std::string key, ObserverBlock block);

    // Writes every suite's pending changes now. Runs at exit; callable before a restart.
    static void synchronizeAll();

private:
    std::string _suiteName;
    std::shared_ptr<detail::DefaultsSuite> _suite;
};

} // namespace foundation
