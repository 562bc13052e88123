#include "platform/foundation/Pasteboard.h"

#include <algorithm>
#include <map>

namespace foundation {

namespace {

struct NamedPasteboards {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Pasteboard>> byName;
};

NamedPasteboards& namedPasteboards()
{
    static auto* pasteboards = new NamedPasteboards; // never destroyed: the clipboard may be read at exit
    return *pasteboards;
}

// Guards which items are on a pasteboard, across all pasteboards.
std::mutex& claimMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

constexpr const char* kGeneralName = "general";
constexpr const char* kDragName = "drag";

} // namespace

bool PasteboardItem::setData(Data data, const PasteboardType& type)
{
    if (type.rawValue.empty())
        return false;
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_representations.begin(), _representations.end(),
                           [&](const auto& representation) { return representation.first == type; });
    if (it != _representations.end())
        it->second = std::move(data);
    else
        _representations.emplace_back(type, std::move(data));
    return true;
}

bool PasteboardItem::setString(std::string_view text, const PasteboardType& type)
{
    return setData(dataFromString(text), type);
}

std::vector<PasteboardType> PasteboardItem::types() const
{
    std::lock_guard lock(_mutex);
    std::vector<PasteboardType> types;
    for (const auto& representation : _representations)
        types.push_back(representation.first);
    return types;
}

std::optional<Data> PasteboardItem::data(const PasteboardType& type) const
{
    std::lock_guard lock(_mutex);
    for (const auto& representation : _representations) {
        if (representation.first == type)
            return representation.second;
    }
    return std::nullopt;
}

std::optional<std::string> PasteboardItem::string(const PasteboardType& type) const
{
    auto bytes = data(type);
    if (!bytes)
        return std::nullopt;
    return stringFromData(*bytes);
}

std::shared_ptr<Pasteboard> Pasteboard::general()
{
    return withName(kGeneralName);
}
std::shared_ptr<Pasteboard> Pasteboard::drag()
{
    return withName(kDragName);
}

std::shared_ptr<Pasteboard> Pasteboard::withName(const std::string& name)
{
    auto& pasteboards = namedPasteboards();
    std::lock_guard lock(pasteboards.mutex);
    auto& pasteboard = pasteboards.byName[name];
    if (!pasteboard)
        pasteboard = std::make_shared<Pasteboard>(name);
    return pasteboard;
}

Pasteboard::Pasteboard(std::string name)
    : _name(std::move(name))
{
}

void Pasteboard::didChange(std::unique_lock<std::mutex>& lock)
{
    auto backend = _backend;
    auto items = _items;
    lock.unlock();
    // Told outside the lock, so that the backend may read the pasteboard.
    if (backend)
        backend->pasteboardContentsDidChange(*this, items);
}

std::int64_t Pasteboard::clearContents()
{
    std::unique_lock lock(_mutex);
    _items.clear();
    const std::int64_t count = ++_changeCount;
    didChange(lock);
    return count;
}

bool Pasteboard::writeObjects(const std::vector<PasteboardObject>& objects)
{
    if (objects.empty())
        return false;
    std::vector<std::shared_ptr<PasteboardItem>> items;
    for (const auto& object : objects) {
        if (const auto* text = std::get_if<std::string>(&object)) {
            auto item = PasteboardItem::create();
            item->setString(*text);
            items.push_back(std::move(item));
        } else {
            const auto& item = std::get<std::shared_ptr<PasteboardItem>>(object);
            if (!item || item->types().empty())
                return false;
            items.push_back(item);
        }
    }
    // Claim every item, or none: an item belongs to one pasteboard, as its data is shared, not copied.
    {
        std::lock_guard claim(claimMutex());
        for (auto it = items.begin(); it != items.end(); ++it) {
            if ((*it)->_onPasteboard || std::find(items.begin(), it, *it) != it)
                return false;
        }
        for (const auto& item : items)
            item->_onPasteboard = true;
    }

    std::unique_lock lock(_mutex);
    _items.insert(_items.end(), items.begin(), items.end());
    didChange(lock);
    return true;
}

bool Pasteboard::setData(Data data, const PasteboardType& type)
{
    std::unique_lock lock(_mutex);
    if (_items.empty()) {
        auto item = PasteboardItem::create();
        item->_onPasteboard = true; // not yet shared with anyone
        _items.push_back(std::move(item));
    }
    if (!_items.front()->setData(std::move(data), type))
        return false;
    didChange(lock);
    return true;
}

bool Pasteboard::setString(std::string_view text, const PasteboardType& type)
{
    return setData(dataFromString(text), type);
}

std::int64_t Pasteboard::changeCount() const
{
    std::lock_guard lock(_mutex);
    return _changeCount;
}

std::vector<std::shared_ptr<PasteboardItem>> Pasteboard::pasteboardItems() const
{
    std::lock_guard lock(_mutex);
    return _items;
}

std::vector<PasteboardType> Pasteboard::types() const
{
    std::lock_guard lock(_mutex);
    return _items.empty() ? std::vector<PasteboardType>{} : _items.front()->types();
}

std::optional<Data> Pasteboard::data(const PasteboardType& type) const
{
    std::lock_guard lock(_mutex);
    return _items.empty() ? std::nullopt : _items.front()->data(type);
}

std::optional<std::string> Pasteboard::string(const PasteboardType& type) const
{
    std::lock_guard lock(_mutex);
    return _items.empty() ? std::nullopt : _items.front()->string(type);
}

void Pasteboard::setBackend(std::shared_ptr<PasteboardBackend> backend)
{
    std::lock_guard lock(_mutex);
    _backend = std::move(backend);
}

void Pasteboard::replaceContentsFromSystem(std::vector<std::shared_ptr<PasteboardItem>> items)
{
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    {
        std::lock_guard claim(claimMutex());
        for (const auto& item : items)
            item->_onPasteboard = true;
    }
    std::lock_guard lock(_mutex);
    _items = std::move(items);
    ++_changeCount;
}

} // namespace foundation
