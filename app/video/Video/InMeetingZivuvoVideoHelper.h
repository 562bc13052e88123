#pragma once

#include "frameworks/clientcore/StreamDetailsManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
}

namespace clientcore {
class VideoViewManagerWrapperProtocol;
}

namespace app {

class VideoView;

// The details of a tile position that shows no stream: no name field, no mute state, no network
// level, a zero resolution.
class NotApplicableStreamDetails final : public clientcore::StreamDetailsProtocol {
public:
    NotApplicableStreamDetails();
    std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>> name() const override;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> muted() const override;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> remoteMuted() const override;
    std::shared_ptr<const talvo::Property<std::optional<int>>> networkLevel() const override;
    std::shared_ptr<const talvo::Property<clientcore::StreamResolution>> resolution() const override;

private:
    std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>> _name;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _muted;
    std::shared_ptr<const talvo::Property<std::optional<int>>> _networkLevel;
    std::shared_ptr<const talvo::Property<clientcore::StreamResolution>> _resolution;
};

// Which stream a tile position shows, given the ascending list of the layout's relevant active
// streams; none when the position has no stream.
using StreamIndexForPosition =
    std::function<std::optional<int>(int position, const std::vector<int>& streams)>;

// Positions 0...5: position 0 always shows the current speaker's stream 0, position p the p-th
// smallest active stream of 1...5.
std::optional<int> activePresenceStreamIndex(int position, const std::vector<int>& streams);
// Positions 1...9 in rows of three; only the first tiles of each row carry a stream, as many as
// `participantsToRows` gives that row.
std::optional<int> galleryStreamIndex(int position, const std::vector<int>& streams);
// Positions 1...5: the (p - 1)-th relevant stream.
std::optional<int> filmstripStreamIndex(int position, const std::vector<int>& streams);
// The number of tiles in the gallery's three rows for `count` streams. Counts above nine are shown as
// nine (only the first nine streams get a tile); a negative count as none.
std::array<int, 3> participantsToRows(int count);

// Maps the tile positions of one tiled layout to the meeting core's participant streams: per position
// whether its tile is visible and the shown stream's details, and which stream each registered tile
// view is attached to. Positions are numbered from `lowest` to `highest`; element k of each array
// belongs to position lowest + k. Main thread only.
class InMeetingZivuvoVideoHelper final : public std::enable_shared_from_this<InMeetingZivuvoVideoHelper> {
public:
    static std::shared_ptr<InMeetingZivuvoVideoHelper> create(basecore::Container& container, int lowest,
                                                              int highest, StreamIndexForPosition rule);

    // Registers the tile view of a position (a later view replaces an earlier one) and attaches it.
    void position(const std::shared_ptr<VideoView>& videoView, int position);

    template <typename T> using Properties = std::vector<std::shared_ptr<const talvo::Property<T>>>;
    const Properties<bool>& videosVisible() const { return _videosVisible; }
    const Properties<std::optional<std::optional<std::string>>>& videosName() const { return _videosName; }
    const Properties<std::optional<bool>>& videosMuted() const { return _videosMuted; }
    const Properties<std::optional<bool>>& audiosRemoteMuted() const { return _audiosRemoteMuted; }
    const Properties<std::optional<int>>& videosNetworkLevel() const { return _videosNetworkLevel; }
    const Properties<clientcore::StreamResolution>& resolution() const { return _resolution; }
    // The active streams within the positions' range, ascending.
    const std::shared_ptr<const talvo::Property<std::vector<int>>>& relevantActiveStreams() const
    {
        return _relevantActiveStreams;
    }
    // The stream the rule gives a position now.
    std::optional<int> streamIndex(int position) const;

private:
    InMeetingZivuvoVideoHelper(basecore::Container& container, int lowest, int highest,
                               StreamIndexForPosition rule);
    void attachToCorrectStream(const std::shared_ptr<VideoView>& videoView, int position);
    void updateAllAttachments();
    std::shared_ptr<const talvo::Property<bool>> visibilityProperty(int position);
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::StreamDetailsProtocol>>>
    detailsProperty(int position);

    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> _videoViewManagerWrapper;
    std::shared_ptr<clientcore::StreamDetailsManagerProtocol> _streamDetailsManager;
    int _lowest;
    int _highest;
    StreamIndexForPosition _rule;
    std::shared_ptr<const talvo::Property<std::vector<int>>> _relevantActiveStreams;
    Properties<bool> _videosVisible;
    Properties<std::optional<std::optional<std::string>>> _videosName;
    Properties<std::optional<bool>> _videosMuted;
    Properties<std::optional<bool>> _audiosRemoteMuted;
    Properties<std::optional<int>> _videosNetworkLevel;
    Properties<clientcore::StreamResolution> _resolution;
    std::map<int, std::shared_ptr<VideoView>> _videoViewPositions;
    talvo::Lifetime _lifetime;
};

} // namespace app
