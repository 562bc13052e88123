#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/UserDefaultsFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <set>

namespace foundation {

namespace detail {

struct DefaultsObserver {
    std::string key;
    UserDefaults::ObserverBlock block;
    // Held while the block runs, so that ending observation from another thread waits for a running
    // block; recursive, so that a block may end its own observation.
    std::recursive_mutex mutex;
    bool active = true;
};

namespace {

using Notification = std::pair<std::shared_ptr<DefaultsObserver>, std::optional<PropertyValue>>;

void deliver(std::vector<Notification> notifications)
{
    for (auto& [observer, value] : notifications) {
        DispatchQueue::main().async([observer = std::move(observer), value = std::move(value)] {
            std::lock_guard lock(observer->mutex);
            if (observer->active)
                observer->block(value);
        });
    }
}

} // namespace

// The shared state of one suite in this process.
class DefaultsSuite final : public std::enable_shared_from_this<DefaultsSuite> {
public:
    explicit DefaultsSuite(std::string name)
        : _name(std::move(name))
    {
    }

    ~DefaultsSuite()
    {
        std::lock_guard lock(_mutex);
        writeLocked();
    }

    std::optional<PropertyValue> value(std::string_view key)
    {
        std::vector<Notification> notifications;
        std::optional<PropertyValue> result;
        {
            std::lock_guard lock(_mutex);
            refreshLocked(notifications);
            result = effectiveLocked(key);
        }
        deliver(std::move(notifications));
        return result;
    }

    PropertyDictionary representation()
    {
        std::vector<Notification> notifications;
        PropertyDictionary result;
        {
            std::lock_guard lock(_mutex);
            refreshLocked(notifications);
            for (const auto& [key, value] : _registered)
                result.insert_or_assign(key, value);
            if (!_clearDisk)
                for (const auto& [key, value] : _disk.values)
                    result.insert_or_assign(key, value);
            for (const auto& [key, value] : _pending) {
                if (value)
                    result.insert_or_assign(key, *value);
                else if (auto registered = _registered.find(key); registered != _registered.end())
                    result.insert_or_assign(key, registered->second);
                else
                    result.erase(key);
            }
        }
        deliver(std::move(notifications));
        return result;
    }

    void change(std::string_view key, std::optional<PropertyValue> value)
    {
        std::vector<Notification> notifications;
        {
            std::lock_guard lock(_mutex);
            refreshLocked(notifications);
            auto before = effectiveLocked(key);
            _pending.insert_or_assign(std::string(key), std::move(value));
            notifyLocked(key, before, notifications);
            scheduleWriteLocked();
        }
        deliver(std::move(notifications));
    }

    void registerDefaults(const PropertyDictionary& defaults)
    {
        std::vector<Notification> notifications;
        {
            std::lock_guard lock(_mutex);
            refreshLocked(notifications);
            auto before = observedValuesLocked();
            for (const auto& [key, value] : defaults)
                _registered.insert_or_assign(key, value);
            notifyChangedLocked(before, notifications);
        }
        deliver(std::move(notifications));
    }

    void removeAll()
    {
        std::vector<Notification> notifications;
        {
            std::lock_guard lock(_mutex);
            loadLocked();
            auto before = observedValuesLocked();
            _clearDisk = true;
            _pending.clear();
            notifyChangedLocked(before, notifications);
            writeLocked();
        }
        deliver(std::move(notifications));
    }

    bool synchronize()
    {
        std::vector<Notification> notifications;
        bool written;
        {
            std::lock_guard lock(_mutex);
            refreshLocked(notifications);
            written = writeLocked();
        }
        deliver(std::move(notifications));
        return written;
    }

    std::shared_ptr<DefaultsObserver> addObserver(std::string key, UserDefaults::ObserverBlock block)
    {
        auto observer = std::make_shared<DefaultsObserver>();
        observer->key = std::move(key);
        observer->block = std::move(block);
        std::lock_guard lock(_mutex);
        _observers.push_back(observer);
        return observer;
    }

    void removeObserver(const std::shared_ptr<DefaultsObserver>& observer)
    {
        std::lock_guard lock(_mutex);
        std::erase(_observers, observer);
    }

private:
    std::filesystem::path path() const { return UserDefaults::filePath(_name); }

    std::optional<PropertyValue> persistentLocked(std::string_view key) const
    {
        if (auto pending = _pending.find(key); pending != _pending.end())
            return pending->second;
        if (_clearDisk)
            return std::nullopt;
        if (auto stored = _disk.values.find(key); stored != _disk.values.end())
            return stored->second;
        return std::nullopt;
    }

    std::optional<PropertyValue> effectiveLocked(std::string_view key) const
    {
        if (auto value = persistentLocked(key))
            return value;
        if (auto registered = _registered.find(std::string(key)); registered != _registered.end())
            return registered->second;
        return std::nullopt;
    }

    static bool same(const std::optional<PropertyValue>& left, const std::optional<PropertyValue>& right)
    {
        return left.has_value() == right.has_value() && (!left || *left == *right);
    }

    void notifyLocked(std::string_view key, const std::optional<PropertyValue>& before,
                      std::vector<Notification>& notifications) const
    {
        bool computed = false;
        std::optional<PropertyValue> after;
        for (const auto& observer : _observers) {
            if (observer->key != key)
                continue;
            if (!computed) {
                after = effectiveLocked(key);
                computed = true;
                if (same(before, after))
                    return;
            }
            notifications.emplace_back(observer, after);
        }
    }

    std::map<std::string, std::optional<PropertyValue>, std::less<>> observedValuesLocked() const
    {
        std::map<std::string, std::optional<PropertyValue>, std::less<>> values;
        for (const auto& observer : _observers)
            if (!values.contains(observer->key))
                values.emplace(observer->key, effectiveLocked(observer->key));
        return values;
    }

    void notifyChangedLocked(const std::map<std::string, std::optional<PropertyValue>, std::less<>>& before,
                             std::vector<Notification>& notifications) const
    {
        for (const auto& [key, value] : before)
            notifyLocked(key, value, notifications);
    }

    void loadLocked()
    {
        if (_loaded)
            return;
        _loaded = true;
        removeStaleTemporaries(path());
        _disk = readDefaultsFile(path(), _stamp);
    }

    // Reads the file again when another process (or another program) replaced it.
    void refreshLocked(std::vector<Notification>& notifications)
    {
        if (!_loaded) {
            loadLocked();
            return;
        }
        if (FileStamp::ofPath(path()) == _stamp)
            return;
        auto before = observedValuesLocked();
        _disk = readDefaultsFile(path(), _stamp);
        _clearDisk = false;
        notifyChangedLocked(before, notifications);
    }

    void scheduleWriteLocked()
    {
        if (_scheduledWrite != 0)
            return;
        auto generation = ++_writeGeneration;
        _scheduledWrite = generation;
        // The block may be dropped unrun (a test clock empties the loop): the ticket's end then lets the
        // next change schedule again.
        struct Ticket {
            Ticket(std::weak_ptr<DefaultsSuite> suite, std::uint64_t generation)
                : suite(std::move(suite))
                , generation(generation)
            {
            }
            Ticket(const Ticket&) = delete;
            Ticket& operator=(const Ticket&) = delete;
            std::weak_ptr<DefaultsSuite> suite;
            std::uint64_t generation;
            ~Ticket()
            {
                if (auto strong = suite.lock())
                    strong->ticketEnded(generation);
            }
        };
        auto ticket = std::make_shared<Ticket>(weak_from_this(), generation);
        DispatchQueue::main().asyncAfter(UserDefaults::kWriteDelay, [ticket = std::move(ticket)] {
            if (auto suite = ticket->suite.lock())
                suite->synchronize();
        });
    }

    void ticketEnded(std::uint64_t generation)
    {
        std::lock_guard lock(_mutex);
        if (_scheduledWrite == generation)
            _scheduledWrite = 0;
    }

    bool writeLocked()
    {
        _scheduledWrite = 0;
        if (_pending.empty() && !_clearDisk)
            return true;
        auto file = path();
        if (!ensurePrivateFolder(file.parent_path()))
            return false;
        DefaultsFileLock lock(file);
        // Merge with what other processes wrote since we last read.
        if (FileStamp::ofPath(file) != _stamp)
            _disk = readDefaultsFile(file, _stamp);
        if (_clearDisk)
            _disk = {};
        for (auto& [key, value] : _pending) {
            _disk.foreign.erase(key);
            if (value)
                _disk.values.insert_or_assign(key, *value);
            else
                _disk.values.erase(key);
        }
        auto json = nlohmann::json::object();
        for (const auto& [key, value] : _disk.foreign)
            json[key] = value;
        for (const auto& [key, value] : _disk.values)
            json[key] = value.toTaggedJson();
        auto text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        auto stamp = writeFileAtomically(file, text);
        if (!stamp)
            return false;
        _stamp = *stamp;
        _pending.clear();
        _clearDisk = false;
        return true;
    }

    const std::string _name;
    std::mutex _mutex;
    bool _loaded = false;
    FileStamp _stamp;
    DiskContents _disk;
    // Changes not yet written; nothing means removed.
    std::map<std::string, std::optional<PropertyValue>, std::less<>> _pending;
    // removePersistentDomain: what is on disk no longer counts and is replaced at the next write.
    bool _clearDisk = false;
    std::map<std::string, PropertyValue, std::less<>> _registered;
    std::vector<std::shared_ptr<DefaultsObserver>> _observers;
    std::uint64_t _writeGeneration = 0;
    std::uint64_t _scheduledWrite = 0;
};

namespace {

struct SuiteRegistry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<DefaultsSuite>, std::less<>> suites;
};

// Never destroyed: suites are written at exit, after other static objects may be gone.
SuiteRegistry& registry()
{
    static SuiteRegistry* instance = [] {
        auto* created = new SuiteRegistry;
        std::atexit([] { UserDefaults::synchronizeAll(); });
        return created;
    }();
    return *instance;
}

std::shared_ptr<DefaultsSuite> suiteNamed(std::string_view name)
{
    auto& suites = registry();
    std::lock_guard lock(suites.mutex);
    auto found = suites.suites.find(name);
    if (found != suites.suites.end())
        if (auto suite = found->second.lock())
            return suite;
    auto suite = std::make_shared<DefaultsSuite>(std::string(name));
    suites.suites.insert_or_assign(std::string(name), suite);
    return suite;
}

} // namespace

} // namespace detail

const std::shared_ptr<UserDefaults>& UserDefaults::standard()
{
    static auto* instance =
        new std::shared_ptr<UserDefaults>(std::make_shared<UserDefaults>(kStandardSuiteName));
    return *instance;
}

UserDefaults::UserDefaults(std::string suiteName)
    : _suiteName(std::move(suiteName))
{
    precondition(isValidSuiteName(_suiteName), "UserDefaults: a suite name must be a plain file name");
    _suite = detail::suiteNamed(_suiteName);
}

UserDefaults::~UserDefaults() = default;

bool UserDefaults::isValidSuiteName(std::string_view suiteName)
{
    return !suiteName.empty() && suiteName != "." && suiteName != ".." &&
           suiteName.find('/') == std::string_view::npos && suiteName.find('\0') == std::string_view::npos;
}

std::filesystem::path UserDefaults::filePath(std::string_view suiteName)
{
    return StandardPaths::appConfig() / (std::string(suiteName) + ".json");
}

std::optional<PropertyValue> UserDefaults::object(std::string_view key) const
{
    return _suite->value(key);
}

std::optional<std::string> UserDefaults::string(std::string_view key) const
{
    auto value = object(key);
    if (value && value->string())
        return *value->string();
    return std::nullopt;
}

std::optional<Data> UserDefaults::data(std::string_view key) const
{
    auto value = object(key);
    if (value && value->data())
        return *value->data();
    return std::nullopt;
}

std::optional<PropertyArray> UserDefaults::array(std::string_view key) const
{
    auto value = object(key);
    if (value && value->array())
        return *value->array();
    return std::nullopt;
}

std::optional<PropertyDictionary> UserDefaults::dictionary(std::string_view key) const
{
    auto value = object(key);
    if (value && value->dictionary())
        return *value->dictionary();
    return std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArray(std::string_view key) const
{
    auto value = array(key);
    if (!value)
        return std::nullopt;
    std::vector<std::string> strings;
    strings.reserve(value->size());
    for (const auto& element : *value) {
        if (!element.string())
            return std::nullopt;
        strings.push_back(*element.string());
    }
    return strings;
}

std::int64_t UserDefaults::integer(std::string_view key) const
{
    auto value = object(key);
    if (!value)
        return 0;
    if (auto* integer = value->integer())
        return *integer;
    if (auto* real = value->real()) {
        if (std::isnan(*real))
            return 0;
        if (*real >= 9.2233720368547758e18)
            return std::numeric_limits<std::int64_t>::max();
        if (*real <= -9.2233720368547758e18)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*real);
    }
    if (auto* boolean = value->boolean())
        return *boolean ? 1 : 0;
    if (auto* text = value->string())
        return integerValueOfText(*text);
    return 0;
}

double UserDefaults::doubleForKey(std::string_view key) const
{
    auto value = object(key);
    if (!value)
        return 0;
    if (auto number = value->number())
        return *number;
    if (auto* boolean = value->boolean())
        return *boolean ? 1 : 0;
    if (auto* text = value->string())
        return doubleValueOfText(*text);
    return 0;
}

bool UserDefaults::boolForKey(std::string_view key) const
{
    auto value = object(key);
    if (!value)
        return false;
    if (auto* boolean = value->boolean())
        return *boolean;
    if (auto number = value->number())
        return *number != 0;
    if (auto* text = value->string())
        return boolValueOfText(*text);
    return false;
}

void UserDefaults::set(PropertyValue value, std::string_view key)
{
    _suite->change(key, std::move(value));
}

void UserDefaults::removeObject(std::string_view key)
{
    _suite->change(key, std::nullopt);
}

void UserDefaults::registerDefaults(const PropertyDictionary& defaults)
{
    _suite->registerDefaults(defaults);
}

void UserDefaults::removePersistentDomain(std::string_view domainName)
{
    if (!isValidSuiteName(domainName)) {
        LOG_ERROR("Cannot remove the defaults domain \"{}\": not a suite name", domainName);
        return;
    }
    detail::suiteNamed(domainName)->removeAll();
}

PropertyDictionary UserDefaults::dictionaryRepresentation() const
{
    return _suite->representation();
}

bool UserDefaults::synchronize()
{
    return _suite->synchronize();
}

UserDefaults::Observation UserDefaults::observe(std::string key, ObserverBlock block)
{
    precondition(static_cast<bool>(block), "UserDefaults::observe needs a block");
    return Observation(_suite, _suite->addObserver(std::move(key), std::move(block)));
}

void UserDefaults::synchronizeAll()
{
    std::vector<std::shared_ptr<detail::DefaultsSuite>> suites;
    {
        auto& all = detail::registry();
        std::lock_guard lock(all.mutex);
        for (auto& [name, weak] : all.suites)
            if (auto suite = weak.lock())
                suites.push_back(std::move(suite));
    }
    for (auto& suite : suites)
        suite->synchronize();
}

UserDefaults::Observation::Observation(std::weak_ptr<detail::DefaultsSuite> suite,
                                       std::shared_ptr<detail::DefaultsObserver> observer)
    : _suite(std::move(suite))
    , _observer(std::move(observer))
{
}

UserDefaults::Observation::~Observation()
{
    invalidate();
}

UserDefaults::Observation::Observation(Observation&& other) noexcept
    : _suite(std::move(other._suite))
    , _observer(std::move(other._observer))
{
}

UserDefaults::Observation& UserDefaults::Observation::operator=(Observation&& other) noexcept
{
    if (this != &other) {
        invalidate();
        _suite = std::move(other._suite);
        _observer = std::move(other._observer);
    }
    return *this;
}

void UserDefaults::Observation::invalidate()
{
    if (!_observer)
        return;
    {
        std::lock_guard lock(_observer->mutex);
        _observer->active = false;
    }
    if (auto suite = _suite.lock())
        suite->removeObserver(_observer);
    _observer.reset();
    _suite.reset();
}

} // namespace foundation
