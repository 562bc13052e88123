#pragma once

#include "frameworks/clientcore/ShareableContent.h"

#include <functional>
#include <utility>
#include <vector>

namespace clientcore {

// The displays that can be shared.
class ScreenEnumeratorProtocol {
public:
    virtual ~ScreenEnumeratorProtocol() = default;
    // The shareable displays.
    virtual std::vector<ShareableScreen> screens() const = 0;
};

class ScreenEnumerator final : public ScreenEnumeratorProtocol {
public:
    explicit ScreenEnumerator(std::function<std::vector<ShareableScreen>()> source = {})
        : _source(std::move(source))
    {
    }
    std::vector<ShareableScreen> screens() const override
    {
        return _source ? _source() : std::vector<ShareableScreen>{{0, "Display 1"}};
    }

private:
    std::function<std::vector<ShareableScreen>()> _source;
};

} // namespace clientcore
