// A guest joins the stand-up: the side-bar stack of the top bar tells that Frank Foster joined the
// call, and the banner is on the screen as the X server shows it to another program (xwd); the
// call-control stack then tells that Henry's share starts and stops.

#include "tests/e2e/CorvanaTest.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace e2e {
namespace {

// A picture of the whole screen in the X window dump format, as `xwd -root` writes it.
struct WindowDump {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int bytesPerLine = 0;
    bool leastSignificantFirst = true;
    std::vector<unsigned char> data;

    static std::optional<WindowDump> read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        auto field = [&](std::size_t index) -> std::uint32_t {
            const std::size_t at = index * 4;
            return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                   (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
        };
        if (bytes.size() < 100)
            return std::nullopt;
        WindowDump dump;
        const std::uint32_t headerSize = field(0);
        dump.width = int(field(4));
        dump.height = int(field(5));
        dump.leastSignificantFirst = field(7) == 0;
        dump.bitsPerPixel = int(field(11));
        dump.bytesPerLine = int(field(12));
        const std::uint32_t colours = field(19);
        const std::size_t offset = headerSize + colours * 12;
        if (dump.bitsPerPixel != 32 || bytes.size() < offset + std::size_t(dump.bytesPerLine) * dump.height)
            return std::nullopt;
        dump.data.assign(bytes.begin() + std::ptrdiff_t(offset), bytes.end());
        return dump;
    }

    std::uint32_t pixel(int x, int y) const
    {
        const auto* p = &data[std::size_t(y) * bytesPerLine + std::size_t(x) * 4];
        return leastSignificantFirst ? (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0]
                                     : (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }

    // How many pixels of the rectangle are dark (text) and how many lighter (the banner's background,
    // which a dialog's dimming may grey; the meeting behind the banners is near black).
    std::pair<int, int> darkAndLight(const ScreenRect& rect) const
    {
        int dark = 0, light = 0;
        for (int y = std::max(0, rect.y); y < std::min(height, rect.y + rect.height); ++y)
            for (int x = std::max(0, rect.x); x < std::min(width, rect.x + rect.width); ++x) {
                const auto value = pixel(x, y);
                const int r = int(value >> 16) & 0xff, g = int(value >> 8) & 0xff, b = int(value) & 0xff;
                if (r + g + b < 3 * 100)
                    ++dark;
                else
                    ++light;
            }
        return {dark, light};
    }
};

class InMeetingBanners : public CorvanaTest {
protected:
    // The "Joined the call" label of the banner that names `who`, once one shows.
    std::pair<Accessible, Accessible> joinedBanner(const std::string& who)
    {
        std::pair<Accessible, Accessible> found;
        waitUntil(
            [&] {
                for (const auto& label : corvana().application().findAll("label")) {
                    if (label.name() != "Joined the call")
                        continue;
                    if (auto name = label.parent().find("label", who)) {
                        found = {name, label};
                        return true;
                    }
                }
                return false;
            },
            std::chrono::seconds(20));
        return found;
    }
};

TEST_F(InMeetingBanners, aJoiningParticipantIsAnnouncedOnTheScreen)
{
    joinAsGuest("100200300");
    ASSERT_FALSE(HasFatalFailure());

    auto [name, joined] = joinedBanner("Frank Foster");
    ASSERT_TRUE(joined) << "Frank's joined banner\n" << corvana().dump();
    const auto nameRect = name.extents();
    const auto joinedRect = joined.extents();
    ASSERT_FALSE(nameRect.empty() || joinedRect.empty()) << corvana().dump();
    // The pointer rests on the banner, as a reading user's would: it stays while hovered.
    corvana().input().moveTo(joinedRect.centerX(), joinedRect.centerY());
    shoot("frank-joined");

    // Another X client reads the screen while the banner (3 s, longer while hovered) is up. The banner
    // fades in for a quarter of a second from the moment it is there to be found: the screen is read
    // again until its texts stand on its background (or a few seconds have passed).
    const auto path = _desktop->folder() / "screen.xwd";
    std::optional<WindowDump> dump;
    bool ran = true;
    const auto readable = [&](const WindowDump& screen) {
        for (const auto& rect : {nameRect, joinedRect}) {
            const auto [dark, light] = screen.darkAndLight(rect);
            if (dark <= 10 || light <= dark)
                return false;
        }
        return true;
    };
    waitUntil(
        [&] {
            const pid_t xwd = _desktop->spawn({"xwd", "-root", "-silent", "-out", path.string()},
                                              _desktop->folder() / "xwd.log");
            ran = Desktop::waitForExit(xwd, std::chrono::seconds(10)) == 0;
            dump = ran ? WindowDump::read(path) : std::nullopt;
            return !ran || !dump || readable(*dump);
        },
        std::chrono::seconds(2));
    ASSERT_TRUE(ran) << "xwd ran";
    ASSERT_TRUE(dump) << "a 32-bit window dump of the screen";
    for (const auto& rect : {nameRect, joinedRect}) {
        const auto [dark, light] = dump->darkAndLight(rect);
        EXPECT_GT(dark, 10) << "text pixels at " << rect.x << "," << rect.y << " " << rect.width << "x"
                            << rect.height;
        EXPECT_GT(light, dark) << "on the banner's lighter background";
    }

    // Henry's share, from 22 s to 45 s, in the call-control stack.
    EXPECT_TRUE(
        corvana().waitFor("label", "You have started receiving screen share", std::chrono::seconds(40)))
        << corvana().dump();
    EXPECT_TRUE(
        corvana().waitFor("label", "You have stopped receiving screen share", std::chrono::seconds(40)))
        << corvana().dump();
}

// The all-hands is broadcast live from 3 s in, by its moderator: a guest, who is no moderator, is
// told that the meeting is being broadcast, not that they broadcast it.
TEST_F(InMeetingBanners, aGuestIsToldTheMeetingIsBroadcast)
{
    joinAsGuest("400500600");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(corvana().waitFor("label", "This meeting is being broadcast on Facebook Live",
                                  std::chrono::seconds(30)))
        << corvana().dump();
    EXPECT_FALSE(corvana().application().find("label", "You are broadcasting on Facebook Live", false))
        << corvana().dump();
}

} // namespace
} // namespace e2e
