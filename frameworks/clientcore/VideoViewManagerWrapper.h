#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/media/VideoFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace clientcore {

enum class VideoStreamType { ownVideo, participants, content };

// Receives a stream's frames: the media layer's frame path, the one a camera's preview takes (a
// `media::VideoFrameLayer`'s receiver is a sink). Frames may come from any thread, so sinks must not
// touch the kit directly.
using VideoSink = media::FrameReceiver;

// The video streams of the meeting and where they are shown. Views attach through the in-meeting
// layer, which wraps its video view as a sink; the core only knows sinks. A stream may feed several
// sinks; a sink shows one stream at a time.
class VideoViewManagerWrapperProtocol {
public:
    virtual ~VideoViewManagerWrapperProtocol() = default;
    // The indices of the participant streams with video now (0 is the current speaker); unsorted.
    virtual std::shared_ptr<const talvo::Property<std::vector<int>>> activeStreams() const = 0;
    // Makes `sink` show the stream at (type, index) from now on, in place of whatever it showed.
    virtual void attach(const std::shared_ptr<VideoSink>& sink, VideoStreamType streamType, int index) = 0;
    // Replaces every sink the stream at (type, index) feeds by `sink`; a null sink detaches them all.
    virtual void attachSink(std::shared_ptr<VideoSink> sink, VideoStreamType streamType, int index) = 0;
    // Stops `sink` from showing any stream.
    virtual void detach(const std::shared_ptr<VideoSink>& sink) = 0;
    // Whether the stream has video to show: a participant stream while it is active, the own and the
    // content stream while the meeting session says so.
    virtual std::shared_ptr<const talvo::Property<bool>> isVisible(VideoStreamType streamType, int index) = 0;
};

class VideoViewManagerWrapper final : public VideoViewManagerWrapperProtocol {
public:
    VideoViewManagerWrapper()
    {
        // Which streams flow, and for each stream shown somewhere how many views take it and whether
        // one of them is in sight.
        static const bool reflected = foundation::reflectClass(
            "VideoViewManagerWrapper", foundation::StoredProperties<VideoViewManagerWrapper>()
                                           .add("activeStreams", &VideoViewManagerWrapper::_active)
                                           .add("attachedViews",
                                                [](const VideoViewManagerWrapper& m) {
                                                    std::map<std::string, std::size_t> views;
                                                    for (const auto& [stream, sinks] : m._sinks)
                                                        if (!sinks.empty())
                                                            views.emplace(streamName(stream), sinks.size());
                                                    return views;
                                                })
                                           .add("visibleStreams", [](const VideoViewManagerWrapper& m) {
                                               std::vector<std::string> visible;
                                               for (const auto& [stream, shown] : m._visible)
                                                   if (shown && shown->value())
                                                       visible.push_back(streamName(stream));
                                               return visible;
                                           }));
        (void)reflected;
    }
    std::shared_ptr<const talvo::Property<std::vector<int>>> activeStreams() const override
    {
        return _active;
    }
    void attach(const std::shared_ptr<VideoSink>& sink, VideoStreamType streamType, int index) override
    {
        if (!sink)
            return;
        detach(sink);
        _sinks[{streamType, index}].push_back(sink);
        std::weak_ptr<std::function<void()>> observer = _demandObserver;
        sink->setDemandObserver([observer] {
            if (auto strong = observer.lock(); strong && *strong)
                (*strong)();
        });
        noteDemand();
    }
    void attachSink(std::shared_ptr<VideoSink> sink, VideoStreamType streamType, int index) override
    {
        auto key = std::make_pair(streamType, index);
        if (auto found = _sinks.find(key); found != _sinks.end()) {
            for (const auto& old : found->second)
                old->setDemandObserver(nullptr);
            _sinks.erase(found);
        }
        if (sink)
            attach(sink, streamType, index);
        else
            noteDemand();
    }
    void detach(const std::shared_ptr<VideoSink>& sink) override
    {
        bool found = false;
        for (auto entry = _sinks.begin(); entry != _sinks.end();) {
            auto& list = entry->second;
            auto gone = std::remove(list.begin(), list.end(), sink);
            found = found || gone != list.end();
            list.erase(gone, list.end());
            entry = list.empty() ? _sinks.erase(entry) : std::next(entry);
        }
        if (found) {
            sink->setDemandObserver(nullptr);
            noteDemand();
        }
    }
    std::shared_ptr<const talvo::Property<bool>> isVisible(VideoStreamType streamType, int index) override
    {
        return visibility(streamType, index);
    }

    // --- Inputs of the meeting session ---------------------------------------------------------
    void setActiveStreams(std::vector<int> streams)
    {
        // Visibility first: whoever follows the active list reads it when the list changes.
        auto active = [&streams](int index) {
            return std::find(streams.begin(), streams.end(), index) != streams.end();
        };
        for (auto& [key, property] : _visible) {
            if (key.first == VideoStreamType::participants)
                property->setValue(active(key.second));
        }
        _active->setValue(std::move(streams));
    }
    // The own or the content stream starts or stops having video.
    void setVisible(VideoStreamType streamType, int index, bool visible)
    {
        visibility(streamType, index)->setValue(visible);
    }
    bool hasSinks() const { return !_sinks.empty(); }
    bool hasSink(VideoStreamType streamType, int index) const
    {
        return _sinks.count({streamType, index}) > 0;
    }
    // Whether some attached sink wants frames now (of any stream, of any stream of a type, or of the
    // stream at (type, index)): a sink whose picture is not on screen wants none, and its stream's
    // frames need not be made.
    bool wantsAnyFrames() const
    {
        return std::any_of(_sinks.begin(), _sinks.end(),
                           [](const auto& entry) { return wanted(entry.second); });
    }
    bool wantsAnyFrames(VideoStreamType streamType) const
    {
        return std::any_of(_sinks.begin(), _sinks.end(), [streamType](const auto& entry) {
            return entry.first.first == streamType && wanted(entry.second);
        });
    }
    bool wantsFrames(VideoStreamType streamType, int index) const
    {
        auto found = _sinks.find({streamType, index});
        return found != _sinks.end() && wanted(found->second);
    }
    // The size at which the sinks attached at (type, index) that want frames show a `width` x `height`
    // picture: the picture's own proportions, large enough for what each of them asks; as it comes when
    // none wants frames or asks for a size.
    media::PixelSize wantedFrameSize(VideoStreamType streamType, int index, int width, int height) const
    {
        auto found = _sinks.find({streamType, index});
        double scale = 0;
        if (found != _sinks.end() && width > 0 && height > 0)
            for (const auto& sink : found->second) {
                if (!sink->wantsFrames())
                    continue;
                const auto size = sink->wantedFrameSize(width, height);
                if (size.width > 0 && size.height > 0)
                    scale = std::max({scale, double(size.width) / width, double(size.height) / height});
            }
        if (scale <= 0)
            return {width, height};
        return {int(std::lround(width * scale)), int(std::lround(height * scale))};
    }
    // Hands a frame to every sink attached at (type, index) that wants frames.
    void deliver(VideoStreamType streamType, int index, const std::shared_ptr<const media::VideoFrame>& frame)
    {
        auto found = _sinks.find({streamType, index});
        if (found == _sinks.end())
            return;
        // A sink may detach itself while it takes the frame.
        auto sinks = found->second;
        for (const auto& sink : sinks)
            if (sink->wantsFrames())
                sink->receiveFrame(frame);
    }
    // Run when sinks come or go or one starts or stops wanting frames, so whoever makes the frames can
    // start or stop (null: nobody listens).
    void setDemandHandler(std::function<void()> handler) { *_demandObserver = std::move(handler); }

private:
    static bool wanted(const std::vector<std::shared_ptr<VideoSink>>& sinks)
    {
        return std::any_of(sinks.begin(), sinks.end(),
                           [](const std::shared_ptr<VideoSink>& sink) { return sink->wantsFrames(); });
    }
    void noteDemand() const
    {
        if (*_demandObserver)
            (*_demandObserver)();
    }
    static std::string streamName(const std::pair<VideoStreamType, int>& stream)
    {
        static constexpr const char* kinds[] = {"ownVideo", "participants", "content"};
        return std::string(kinds[static_cast<int>(stream.first)]) + " " + std::to_string(stream.second);
    }
    bool isActive(int index) const
    {
        const auto& active = _active->value();
        return std::find(active.begin(), active.end(), index) != active.end();
    }
    std::shared_ptr<talvo::StoredProperty<bool>> visibility(VideoStreamType streamType, int index)
    {
        auto& slot = _visible[{streamType, index}];
        if (!slot)
            slot = std::make_shared<talvo::StoredProperty<bool>>(
                streamType == VideoStreamType::participants && isActive(index));
        return slot;
    }

    std::shared_ptr<talvo::StoredProperty<std::vector<int>>> _active =
        std::make_shared<talvo::StoredProperty<std::vector<int>>>(std::vector<int>{});
    std::map<std::pair<VideoStreamType, int>, std::vector<std::shared_ptr<VideoSink>>> _sinks;
    std::map<std::pair<VideoStreamType, int>, std::shared_ptr<talvo::StoredProperty<bool>>> _visible;
    std::shared_ptr<std::function<void()>> _demandObserver = std::make_shared<std::function<void()>>();
};

} // namespace clientcore
