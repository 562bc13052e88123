/*
 * Works out which participant stream each tile position shows and keeps the registered tile views
 * attached accordingly. The core's active streams are filtered to the layout's range, sorted and
 * stripped of duplicates, and a rule function then picks the stream for a position from that list.
 * The visibility, name, mute, network and resolution properties all derive from the same list, so
 * a tile's labels and its picture follow the same choice. Instances come from create, which adds
 * the subscription that re-attaches views when the list changes.
 */
#include "app/video/Video/InMeetingZivuvoVideoHelper.h"

#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

namespace app {

namespace {
// Wraps a constant as a property. The result is typed as a const Property, so its holders get no
// way to set it.
template <typename T> std::shared_ptr<const talvo::Property<T>> fixed(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}
} // namespace

// The name has two optional levels. The outer one is empty here, meaning there is no name field at
// all; an empty inner one would mean a field whose name is unknown.
NotApplicableStreamDetails::NotApplicableStreamDetails()
    : _name(fixed<std::optional<std::optional<std::string>>>(std::nullopt))
    , _muted(fixed<std::optional<bool>>(std::nullopt))
    , _networkLevel(fixed<std::optional<int>>(std::nullopt))
    , _resolution(fixed(clientcore::StreamResolution{0, 0}))
{
}

std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>>
NotApplicableStreamDetails::name() const
{
    return _name;
}
std::shared_ptr<const talvo::Property<std::optional<bool>>> NotApplicableStreamDetails::muted() const
{
    return _muted;
}
// Shares the property behind muted(), since both states are permanently empty here.
std::shared_ptr<const talvo::Property<std::optional<bool>>> NotApplicableStreamDetails::remoteMuted() const
{
    return _muted;
}
std::shared_ptr<const talvo::Property<std::optional<int>>> NotApplicableStreamDetails::networkLevel() const
{
    return _networkLevel;
}
std::shared_ptr<const talvo::Property<clientcore::StreamResolution>>
NotApplicableStreamDetails::resolution() const
{
    return _resolution;
}

// Stream 0 is put in front if the list lacks it, which keeps the list ascending and gives position
// 0 the speaker. With streams {2, 4} the list becomes {0, 2, 4}: position 1 gives 2, position 2
// gives 4 and position 3 gives none.
std::optional<int> activePresenceStreamIndex(int position, const std::vector<int>& streams)
{
    std::vector<int> list = streams;
    if (std::find(list.begin(), list.end(), 0) == list.end())
        list.insert(list.begin(), 0);
    if (position < 0 || position >= static_cast<int>(list.size()))
        return std::nullopt;
    return list[static_cast<std::size_t>(position)];
}

std::array<int, 3> participantsToRows(int count)
{
    // Indexed by the number of streams; each entry's three rows add up to its index, for example 3
    // + 2 + 2 for seven. galleryStreamIndex relies on these sums to stay inside its list, so a
    // changed entry must keep its total.
    static constexpr std::array<std::array<int, 3>, 10> kRows{{
        {0, 0, 0},
        {1, 0, 0},
        {2, 0, 0},
        {2, 1, 0},
        {2, 2, 0},
        {3, 2, 0},
        {3, 3, 0},
        {3, 2, 2},
        {3, 3, 2},
        {3, 3, 3},
    }};
    return kRows[static_cast<std::size_t>(std::clamp(count, 0, 9))];
}

// Positions are numbered over a full grid of three by three, while streams fill just the used
// tiles. With streams {1, 2, 4, 5, 8} the rows are {3, 2, 0}. Position 5 is row 1, column 1, so
// its index is 3 + 1 = 4 and it shows stream 8. Position 6 is column 2 of a row with two tiles, so
// it shows none.
std::optional<int> galleryStreamIndex(int position, const std::vector<int>& streams)
{
    if (position < 1 || position > 9)
        return std::nullopt;
    int row = (position - 1) / 3;
    int column = (position - 1) % 3;
    auto rows = participantsToRows(static_cast<int>(streams.size()));
    if (column >= rows[static_cast<std::size_t>(row)])
        return std::nullopt;
    int index = std::accumulate(rows.begin(), rows.begin() + row, 0) + column;
    // The table never counts more tiles than streams, so the index lies inside the list.
    return streams[static_cast<std::size_t>(index)];
}

// With streams {2, 5}, position 1 gives 2, position 2 gives 5 and position 3 gives none.
std::optional<int> filmstripStreamIndex(int position, const std::vector<int>& streams)
{
    if (position < 1 || position - 1 >= static_cast<int>(streams.size()))
        return std::nullopt;
    return streams[static_cast<std::size_t>(position - 1)];
}

std::shared_ptr<InMeetingZivuvoVideoHelper> InMeetingZivuvoVideoHelper::create(basecore::Container& container,
                                                                               int lowest, int highest,
                                                                               StreamIndexForPosition rule)
{
    // The constructor is private, so make_shared cannot reach it. The subscription waits until the
    // shared_ptr exists, because the callback needs a weak reference to the helper.
    std::shared_ptr<InMeetingZivuvoVideoHelper> helper(
        new InMeetingZivuvoVideoHelper(container, lowest, highest, std::move(rule)));
    std::weak_ptr<InMeetingZivuvoVideoHelper> weak = helper;
    helper->_relevantActiveStreams->onChange(helper->_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->updateAllAttachments();
    });
    return helper;
}

InMeetingZivuvoVideoHelper::InMeetingZivuvoVideoHelper(basecore::Container& container, int lowest,
                                                       int highest, StreamIndexForPosition rule)
    : _videoViewManagerWrapper(container.resolveRequired<clientcore::VideoViewManagerWrapperProtocol>())
    , _streamDetailsManager(container.resolveRequired<clientcore::StreamDetailsManagerProtocol>())
    , _lowest(lowest)
    , _highest(highest)
    , _rule(std::move(rule))
{
    // Checks the member and not the parameter, which has already been moved from.
    assert(lowest <= highest && _rule);
    // For the range 1 to 5, active streams {4, 0, 2, 4} become {2, 4}. The sort has to come before
    // unique, which removes only adjacent duplicates. The bounds are captured by value, so the
    // derivation does not refer back to the helper.
    _relevantActiveStreams = talvo::derive(
        _videoViewManagerWrapper->activeStreams(), [lowest, highest](const std::vector<int>& active) {
            std::vector<int> relevant;
            for (int index : active) {
                if (index >= lowest && index <= highest)
                    relevant.push_back(index);
            }
            std::sort(relevant.begin(), relevant.end());
            // A stream the core lists twice gets one tile.
            relevant.erase(std::unique(relevant.begin(), relevant.end()), relevant.end());
            return relevant;
        });

    // These loops run from lowest to highest, which gives element k the position lowest + k. They
    // need _relevantActiveStreams to be set already, as both property builders derive from it.
    for (int position = lowest; position <= highest; ++position)
        _videosVisible.push_back(visibilityProperty(position));
    std::vector<std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::StreamDetailsProtocol>>>>
        details;
    for (int position = lowest; position <= highest; ++position)
        details.push_back(detailsProperty(position));
    using Details = std::shared_ptr<clientcore::StreamDetailsProtocol>;
    // Each value is reached in two steps: the position's current details object, then the property
    // selected from it. The selectors dereference the details without a check, which is why a
    // position with no stream gets a NotApplicableStreamDetails instead of null.
    for (const auto& entry : details) {
        _videosName.push_back(talvo::MultilevelProperty<std::optional<std::optional<std::string>>>::create(
            entry, [](const Details& d) { return d->name(); }));
    }
    for (const auto& entry : details) {
        _videosMuted.push_back(talvo::MultilevelProperty<std::optional<bool>>::create(
            entry, [](const Details& d) { return d->muted(); }));
    }
    for (const auto& entry : details) {
        _audiosRemoteMuted.push_back(talvo::MultilevelProperty<std::optional<bool>>::create(
            entry, [](const Details& d) { return d->remoteMuted(); }));
    }
    for (const auto& entry : details) {
        _videosNetworkLevel.push_back(talvo::MultilevelProperty<std::optional<int>>::create(
            entry, [](const Details& d) { return d->networkLevel(); }));
    }
    for (const auto& entry : details) {
        _resolution.push_back(talvo::MultilevelProperty<clientcore::StreamResolution>::create(
            entry, [](const Details& d) { return d->resolution(); }));
    }
}

std::optional<int> InMeetingZivuvoVideoHelper::streamIndex(int position) const
{
    return _rule(position, _relevantActiveStreams->value());
}

void InMeetingZivuvoVideoHelper::position(const std::shared_ptr<VideoView>& videoView, int position)
{
    // The view is recorded even if the position has no stream yet, so that a later change of the
    // list can attach it. The map shares ownership, so the view stays alive until it is replaced
    // or the helper is destroyed.
    _videoViewPositions[position] = videoView;
    attachToCorrectStream(videoView, position);
}

void InMeetingZivuvoVideoHelper::attachToCorrectStream(const std::shared_ptr<VideoView>& videoView,
                                                       int position)
{
    // A position that lost its stream keeps its last attachment; its tile is hidden instead.
    if (auto index = streamIndex(position))
        videoView->attachTo(_videoViewManagerWrapper, clientcore::VideoStreamType::participants, *index);
}

// Goes through all registered views, because one stream leaving can shift the others. Under the
// filmstrip rule, when {1, 3} becomes {3}, position 1 moves from stream 1 to stream 3, while
// position 2 has no stream and is left alone.
void InMeetingZivuvoVideoHelper::updateAllAttachments()
{
    for (const auto& [position, view] : _videoViewPositions)
        attachToCorrectStream(view, position);
}

std::shared_ptr<const talvo::Property<bool>> InMeetingZivuvoVideoHelper::visibilityProperty(int position)
{
    // The lambda takes a weak reference to the core and its own copy of the rule, so it uses
    // neither the helper nor a core that has gone; without the core the result is false.
    std::weak_ptr<clientcore::VideoViewManagerWrapperProtocol> wrapper = _videoViewManagerWrapper;
    auto rule = _rule;
    return talvo::derive(_relevantActiveStreams, [wrapper, rule, position](const std::vector<int>& streams) {
        auto index = rule(position, streams);
        auto core = wrapper.lock();
        return index && core && core->isVisible(clientcore::VideoStreamType::participants, *index)->value();
    });
}

std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::StreamDetailsProtocol>>>
InMeetingZivuvoVideoHelper::detailsProperty(int position)
{
    std::weak_ptr<clientcore::StreamDetailsManagerProtocol> manager = _streamDetailsManager;
    auto rule = _rule;
    return talvo::derive(_relevantActiveStreams,
                         [manager, rule, position](const std::vector<int>& streams)
                             -> std::shared_ptr<clientcore::StreamDetailsProtocol> {
                             auto index = rule(position, streams);
                             auto details = manager.lock();
                             // Covers both a position with no stream and a manager that no longer
                             // exists, so the labels fall back to their empty state in either
                             // case.
                             if (!index || !details)
                                 return std::make_shared<NotApplicableStreamDetails>();
                             return details->streamDetails(*index);
                         });
}

} // namespace app
