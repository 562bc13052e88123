#pragma once

#include "platform/foundation/Data.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

// The kind of a representation on a pasteboard. The standard kinds are the desktop's MIME types, so
// that the clipboard of the display layer can offer them as they are; an app's own kinds are its own
// names ("com.corvananet.Zelk-ManageDevices").
struct PasteboardType {
    std::string rawValue;

    static PasteboardType string() { return {"text/plain;charset=utf-8"}; }
    static PasteboardType url() { return {"text/uri-list"}; }
    static PasteboardType html() { return {"text/html"}; }
    static PasteboardType png() { return {"image/png"}; }

    friend bool operator==(const PasteboardType&, const PasteboardType&) = default;
};

// One item on a pasteboard: the same content in one or more representations, each under its type.
// Setting a type again replaces its data; the types keep the order in which they were first set.
class PasteboardItem final {
public:
    static std::shared_ptr<PasteboardItem> create() { return std::make_shared<PasteboardItem>(); }

    bool setData(Data data, const PasteboardType& type);
    bool setString(std::string_view text, const PasteboardType& type = PasteboardType::string());

    std::vector<PasteboardType> types() const;
    std::optional<Data> data(const PasteboardType& type) const;
    // The data under `type` as text; absent when there is none.
    std::optional<std::string> string(const PasteboardType& type = PasteboardType::string()) const;

private:
    mutable std::mutex _mutex;
    friend class Pasteboard;
    bool _onPasteboard = false; // guarded by the pasteboards' claim mutex
    std::vector<std::pair<PasteboardType, Data>> _representations;
};

// What can be written to a pasteboard in one call: plain text, or a prepared item.
using PasteboardObject = std::variant<std::string, std::shared_ptr<PasteboardItem>>;

class Pasteboard;

// Connects a pasteboard to a system clipboard. The pasteboard tells the backend when this program has
// changed its contents (the backend then offers them to other programs); the backend, for its part,
// hands in what another program put on the clipboard with `Pasteboard::replaceContentsFromSystem`.
class PasteboardBackend {
public:
    virtual ~PasteboardBackend() = default;
    // Called after every change this program makes, with the items now on the pasteboard (none after a
    // clear), on the thread that made the change.
    virtual void pasteboardContentsDidChange(const Pasteboard& pasteboard,
                                             const std::vector<std::shared_ptr<PasteboardItem>>& items) = 0;
};

// A named pasteboard of items. Everything here works within the process; the display layer connects
// the general pasteboard to the desktop's clipboard through a backend. Safe to use from any thread;
// the app uses it on the main thread.
class Pasteboard final {
public:
    static std::shared_ptr<Pasteboard> general();
    // The pasteboard of drag and drop, separate from the general one.
    static std::shared_ptr<Pasteboard> drag();
    // The pasteboard of that name, made on first use; the same object on every call.
    static std::shared_ptr<Pasteboard> withName(const std::string& name);

    explicit Pasteboard(std::string name);
    const std::string& name() const { return _name; }

    // Empties the pasteboard and returns the new change count. The count goes up by one whenever the
    // pasteboard changes hands: at each clear, and when another program's contents arrive; writes
    // that follow a clear add to the same contents and leave it.
    std::int64_t clearContents();
    // Adds the objects as items after those already there (a string becomes an item with its text
    // under the string type). Refuses, and changes nothing, when the list is empty or holds a null or
    // empty item or an item that is already on a pasteboard.
    bool writeObjects(const std::vector<PasteboardObject>& objects);
    // Puts `data` under `type` on the first item, making it when there is none.
    bool setData(Data data, const PasteboardType& type);
    bool setString(std::string_view text, const PasteboardType& type = PasteboardType::string());

    std::int64_t changeCount() const;
    std::vector<std::shared_ptr<PasteboardItem>> pasteboardItems() const;
    // The types of the first item.
    std::vector<PasteboardType> types() const;
    // Reads the first item only; later items are never looked at.
    std::optional<Data> data(const PasteboardType& type) const;
    std::optional<std::string> string(const PasteboardType& type = PasteboardType::string()) const;

    // Connects the clipboard of the display layer; null disconnects it.
    void setBackend(std::shared_ptr<PasteboardBackend> backend);
    // Another program put these items on the clipboard: they replace the contents, the change count
    // increases, and the backend is not told (the change came from it).
    void replaceContentsFromSystem(std::vector<std::shared_ptr<PasteboardItem>> items);

private:
    void didChange(std::unique_lock<std::mutex>& lock);

    const std::string _name;
    mutable std::mutex _mutex;
    std::int64_t _changeCount = 0;
    std::vector<std::shared_ptr<PasteboardItem>> _items;
    std::shared_ptr<PasteboardBackend> _backend;
};

} // namespace foundation
