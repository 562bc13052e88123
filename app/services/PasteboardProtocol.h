#pragma once

#include "platform/foundation/Pasteboard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// The application's view of the general pasteboard. The copy-link actions clear it, write the meeting
// address as a string and show their copied state only when the write succeeded.
class PasteboardProtocol {
public:
    virtual ~PasteboardProtocol() = default;

    // Empties the pasteboard; returns its change count.
    virtual std::int64_t clearContents() = 0;
    // Adds the objects (strings among them); false when nothing was written.
    virtual bool writeObjects(const std::vector<foundation::PasteboardObject>& objects) = 0;
    // The items now on the pasteboard; absent when there is no pasteboard to read.
    virtual std::optional<std::vector<std::shared_ptr<foundation::PasteboardItem>>>
    pasteboardItems() const = 0;
};

// `PasteboardProtocol` over a pasteboard of the foundation (the general one unless told otherwise).
class SystemPasteboard final : public PasteboardProtocol {
public:
    explicit SystemPasteboard(
        std::shared_ptr<foundation::Pasteboard> pasteboard = foundation::Pasteboard::general());

    std::int64_t clearContents() override { return _pasteboard->clearContents(); }
    bool writeObjects(const std::vector<foundation::PasteboardObject>& objects) override
    {
        return _pasteboard->writeObjects(objects);
    }
    std::optional<std::vector<std::shared_ptr<foundation::PasteboardItem>>> pasteboardItems() const override
    {
        return _pasteboard->pasteboardItems();
    }

private:
    std::shared_ptr<foundation::Pasteboard> _pasteboard;
};

} // namespace app
