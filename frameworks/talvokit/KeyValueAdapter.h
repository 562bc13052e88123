#pragma once

#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "platform/kit/controllers/KeyValueSource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace talvo {

// A talvo key-value wrapper seen by the kit's bindings and array controllers: reads, observes and
// (for a two-way wrapper) writes the key "value". An observation ends the wrapper's subscription when
// it is dropped.
class KeyValueAdapter final : public kit::KeyValueSource {
public:
    explicit KeyValueAdapter(std::shared_ptr<KvoCompatibleProperty> wrapper);

    std::any valueForKey(std::string_view key) const override;
    [[nodiscard]] Observation addObserver(std::string_view key, std::function<void()> callback) override;
    bool setValueForKey(const std::any& value, std::string_view key) override;

    const std::shared_ptr<KvoCompatibleProperty>& wrapper() const { return _wrapper; }

private:
    std::shared_ptr<KvoCompatibleProperty> _wrapper;
};

// The wrapper as a key-value source, ready to go into a `std::any` that a key path walks through.
std::shared_ptr<kit::KeyValueSource> keyValueSource(std::shared_ptr<KvoCompatibleProperty> wrapper);

// A model object of the app whose keys are its talvo wrappers (an entry with "name" and "speaking"),
// so key paths such as "speaking.value" read through it. The wrappers are fixed for the object's life,
// so observing one of its own keys never fires; changes come from the wrappers' "value".
class KeyValueEntry : public kit::KeyValueSource {
public:
    std::any valueForKey(std::string_view key) const override;
    [[nodiscard]] Observation addObserver(std::string_view key, std::function<void()> callback) override;

protected:
    // Makes `wrapper` readable under `key`.
    void addKey(std::string key, std::shared_ptr<KvoCompatibleProperty> wrapper);

private:
    std::map<std::string, std::shared_ptr<kit::KeyValueSource>, std::less<>> _keys;
};

} // namespace talvo
