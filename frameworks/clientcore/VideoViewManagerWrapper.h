#pragma once

#include "frameworks/simservice/ParticipantPicture.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace clientcore {

enum class VideoStreamType { ownVideo, participants, content };

// Receives a stream's frames. The simulated meeting's frames are made on the main thread; a real
// media layer calls from its media thread, so sinks must not touch the kit directly.
class VideoSink {
public:
    virtual ~VideoSink() = default;
    virtual void onVideoFrame(const simservice::RgbaFrame& frame) = 0;
};

// The video streams of the meeting and where they are shown. Views attach through the in-meeting
// layer, which wraps its video view as a sink; the core only knows sinks.
class VideoViewManagerWrapperProtocol {
public:
    virtual ~VideoViewManagerWrapperProtocol() = default;
    // The indices of the participant streams with video now (0 is the current speaker); unsorted.
    virtual std::shared_ptr<const talvo::Property<std::vector<int>>> activeStreams() const = 0;
    // Replaces what the sink at (type, index) receives; a null sink detaches.
    virtual void attachSink(std::shared_ptr<VideoSink> sink, VideoStreamType streamType, int index) = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isVisible(VideoStreamType streamType, int index) = 0;
};

class VideoViewManagerWrapper final : public VideoViewManagerWrapperProtocol {
public:
    std::shared_ptr<const talvo::Property<std::vector<int>>> activeStreams() const override
    {
        return _active;
    }
    void attachSink(std::shared_ptr<VideoSink> sink, VideoStreamType streamType, int index) override
    {
        auto key = std::make_pair(streamType, index);
        if (sink)
            _sinks[key] = std::move(sink);
        else
            _sinks.erase(key);
        visibility(streamType, index)->setValue(_sinks.count(key) > 0);
    }
    std::shared_ptr<const talvo::Property<bool>> isVisible(VideoStreamType streamType, int index) override
    {
        return visibility(streamType, index);
    }

    // --- Inputs of the meeting session ---------------------------------------------------------
    void setActiveStreams(std::vector<int> streams) { _active->setValue(std::move(streams)); }
    bool hasSinks() const { return !_sinks.empty(); }
    bool hasSink(VideoStreamType streamType, int index) const
    {
        return _sinks.count({streamType, index}) > 0;
    }
    // Hands a frame to the sink attached at (type, index), when there is one.
    void deliver(VideoStreamType streamType, int index, const simservice::RgbaFrame& frame)
    {
        if (auto found = _sinks.find({streamType, index}); found != _sinks.end())
            found->second->onVideoFrame(frame);
    }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> visibility(VideoStreamType streamType, int index)
    {
        auto& slot = _visible[{streamType, index}];
        if (!slot)
            slot = std::make_shared<talvo::StoredProperty<bool>>(false);
        return slot;
    }

    std::shared_ptr<talvo::StoredProperty<std::vector<int>>> _active =
        std::make_shared<talvo::StoredProperty<std::vector<int>>>(std::vector<int>{});
    std::map<std::pair<VideoStreamType, int>, std::shared_ptr<VideoSink>> _sinks;
    std::map<std::pair<VideoStreamType, int>, std::shared_ptr<talvo::StoredProperty<bool>>> _visible;
};

} // namespace clientcore
