#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace clientcore {

// Which media streams may flow. Compared by object: a new value is a new object.
class MediaStreamsEnabled final {
public:
    MediaStreamsEnabled(bool sendAudio, bool receiveAudio, bool sendVideo, bool receiveVideo)
        : sendAudio(sendAudio)
        , receiveAudio(receiveAudio)
        , sendVideo(sendVideo)
        , receiveVideo(receiveVideo)
    {
    }
    static std::shared_ptr<const MediaStreamsEnabled> initWithSendAudio(bool sendAudio, bool receiveAudio,
                                                                        bool sendVideo, bool receiveVideo)
    {
        return std::make_shared<const MediaStreamsEnabled>(sendAudio, receiveAudio, sendVideo, receiveVideo);
    }
    const bool sendAudio;
    const bool receiveAudio;
    const bool sendVideo;
    const bool receiveVideo;
};

using MediaStreamsEnabledProperty = talvo::Property<std::shared_ptr<const MediaStreamsEnabled>>;

// The gate for the meeting's media streams: callers register properties of the streams they allow,
// and a stream flows only while every registered property allows it (all flow when none is
// registered). Each new value of a registered property is applied at once.
class StreamEnablementManagerProtocol {
public:
    virtual ~StreamEnablementManagerProtocol() = default;
    virtual void registerMediaStreamsEnabled(std::shared_ptr<const MediaStreamsEnabledProperty> property) = 0;
    // By identity; an unknown property is ignored.
    virtual void
    unregisterMediaStreamsEnabled(const std::shared_ptr<const MediaStreamsEnabledProperty>& property) = 0;
    // What flows now.
    virtual std::shared_ptr<const MediaStreamsEnabled> appliedStreams() const = 0;
};

class StreamEnablementManager final : public StreamEnablementManagerProtocol {
public:
    StreamEnablementManager() = default;

    void registerMediaStreamsEnabled(std::shared_ptr<const MediaStreamsEnabledProperty> property) override
    {
        if (!property)
            return;
        auto& entry = _registered.emplace_back(std::move(property), talvo::Lifetime());
        entry.property->onChange(entry.lifetime, [this] { apply(); });
        apply();
    }
    void
    unregisterMediaStreamsEnabled(const std::shared_ptr<const MediaStreamsEnabledProperty>& property) override
    {
        auto found = std::find_if(_registered.begin(), _registered.end(),
                                  [&](const auto& e) { return e.property == property; });
        if (found == _registered.end())
            return;
        _registered.erase(found);
        apply();
    }
    std::shared_ptr<const MediaStreamsEnabled> appliedStreams() const override { return _applied; }

private:
    // Each registration's watch ends with its entry, and every entry with the manager.
    struct Entry {
        Entry(std::shared_ptr<const MediaStreamsEnabledProperty> property, talvo::Lifetime lifetime)
            : property(std::move(property))
            , lifetime(std::move(lifetime))
        {
        }
        std::shared_ptr<const MediaStreamsEnabledProperty> property;
        talvo::Lifetime lifetime;
    };
    void apply()
    {
        bool sendAudio = true, receiveAudio = true, sendVideo = true, receiveVideo = true;
        for (const auto& entry : _registered) {
            const auto& value = entry.property->value();
            if (!value)
                continue;
            sendAudio = sendAudio && value->sendAudio;
            receiveAudio = receiveAudio && value->receiveAudio;
            sendVideo = sendVideo && value->sendVideo;
            receiveVideo = receiveVideo && value->receiveVideo;
        }
        _applied = MediaStreamsEnabled::initWithSendAudio(sendAudio, receiveAudio, sendVideo, receiveVideo);
    }

    std::vector<Entry> _registered;
    std::shared_ptr<const MediaStreamsEnabled> _applied =
        MediaStreamsEnabled::initWithSendAudio(true, true, true, true);
};

} // namespace clientcore
