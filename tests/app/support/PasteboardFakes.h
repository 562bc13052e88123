#pragma once

#include "app/services/PasteboardProtocol.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace apptest {

// Keeps the texts written to it (or refuses them when `refuses` is set); holds no items to read.
class FakePasteboard final : public app::PasteboardProtocol {
public:
    bool refuses = false;
    std::vector<std::string> strings;

    std::int64_t clearContents() override
    {
        strings.clear();
        return 1;
    }
    bool writeObjects(const std::vector<foundation::PasteboardObject>& objects) override
    {
        if (refuses)
            return false;
        for (const auto& object : objects) {
            if (const auto* text = std::get_if<std::string>(&object))
                strings.push_back(*text);
        }
        return true;
    }
    std::optional<std::vector<std::shared_ptr<foundation::PasteboardItem>>> pasteboardItems() const override
    {
        return std::nullopt;
    }
};

} // namespace apptest
