/*
 * Paints generated pictures into 32-bit pixel buffers: a participant's tile with stripes, initials
 * and a circling dot, and a content page with a title band, lines and input marks. Both drawing
 * functions check the buffer's arguments, wrap it in a Canvas and paint from back to front, so
 * later shapes cover earlier ones. Nothing is kept between calls: colours come from a hash of the
 * guid or name and movement from seconds, so equal arguments give equal pictures.
 * makeParticipantFrame does the same for a frame that owns its pixels.
 */
#include "frameworks/simservice/ParticipantPicture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

namespace simservice {

namespace {

// 5 x 7 glyphs of the capital letters, one byte per row, the low five bits from left to right.
constexpr std::array<std::array<std::uint8_t, 7>, 26> kLetters{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}, // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // Z
}};
// Laid out like kLetters and indexed by character - '0'. Only drawText uses it; initials contain
// no digits.
constexpr std::array<std::array<std::uint8_t, 7>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
}};
constexpr std::array<std::uint8_t, 7> kQuestionMark{0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04};

// The product wraps modulo 2^32, which is well defined for unsigned numbers. Unlike std::hash, the
// result is the same in each run and on each platform, so a guid keeps its colour.
std::uint32_t hashOf(std::string_view text)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char character : text) {
        hash ^= character;
        hash *= 16777619u;
    }
    return hash;
}

struct Colour {
    std::uint8_t r, g, b;
};

// A saturated mid-tone colour from a hue, so that white initials read on it.
Colour colourFromHue(double hue)
{
    // A triangle wave over a circle of six steps, clamped to 0..1 and scaled to 60..200. For hue
    // 0, offset 0 gives |0 - 3| - 1 = 2, clamped to 1, so 200; offsets 4 and 2 give 0, so 60: the
    // red (200, 60, 60).
    auto channel = [&](double offset) {
        double value = std::fabs(std::fmod(hue * 6 + offset, 6.0) - 3) - 1;
        return static_cast<std::uint8_t>(60 + 140 * std::clamp(value, 0.0, 1.0));
    };
    return {channel(0), channel(4), channel(2)};
}

// Pictures are drawn a run of pixels at a time: the stage asks for tens of frames a second on the main
// thread, so a call and a bounds test a pixel would cost the app a large part of its time.
class Canvas {
public:
    // Borrows the buffer, which must outlive the canvas. Nothing is checked here: the drawing
    // functions refuse a null buffer, an empty size or a short stride first.
    Canvas(std::uint8_t* pixels, int width, int height, int stride, PixelOrder order)
        : _pixels(pixels)
        , _width(width)
        , _height(height)
        , _stride(stride)
        , _red(order == PixelOrder::rgba ? 0 : 2)
    {
    }
    int width() const { return _width; }
    int height() const { return _height; }
    // The part of the rectangle inside the canvas.
    void fillRect(int x, int y, int width, int height, Colour colour)
    {
        // Clips to the canvas, so callers may pass shapes that stick out: x = -3 with width 10
        // paints columns 0 to 6.
        const int left = std::max(x, 0), right = std::min(x + width, _width);
        const int top = std::max(y, 0), bottom = std::min(y + height, _height);
        // Needed for shapes wholly outside, because fillRow writes its first pixel without testing
        // the length.
        if (left >= right || top >= bottom)
            return;
        // Only the first row is built from the colour; the rows below are plain copies of it.
        std::uint8_t* first = fillRow(left, right, top, colour);
        const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
        for (int row = top + 1; row < bottom; ++row)
            std::memcpy(rowAt(row) + static_cast<std::size_t>(left) * 4, first, bytes);
    }
    // Pixels [left, right) of a row, inside the canvas; the first of them.
    std::uint8_t* fillRow(int left, int right, int row, Colour colour)
    {
        std::uint8_t* start = rowAt(row) + static_cast<std::size_t>(left) * 4;
        start[_red] = colour.r;
        start[1] = colour.g;
        start[2 - _red] = colour.b;
        start[3] = 255;
        // Doubling copies: a few calls a run whatever its length.
        const std::size_t total = static_cast<std::size_t>(right - left) * 4;
        // Each pass copies what is already filled. A run of 10 pixels is 40 bytes and takes copies
        // of 4, 8, 16 and 8. A chunk is never longer than done, so source and target do not
        // overlap, as memcpy requires.
        for (std::size_t done = 4; done < total;) {
            const std::size_t chunk = std::min(done, total - done);
            std::memcpy(start + done, start, chunk);
            done += chunk;
        }
        return start;
    }

private:
    // The row is widened before the multiplication, so a large buffer's offset does not overflow
    // an int.
    std::uint8_t* rowAt(int row) const { return _pixels + static_cast<std::size_t>(row) * _stride; }

    std::uint8_t* _pixels;
    int _width;
    int _height;
    // Bytes from one row's start to the next; it may exceed width * 4, and the padding is left
    // untouched.
    int _stride;
    // Index of the red byte within a pixel: 0 for rgba, otherwise 2. Blue is at 2 - _red, while
    // green and alpha stay at 1 and 3 in both orders.
    int _red;
};

} // namespace

// Red ends up in the highest byte: (200, 60, 60, 255) gives 0xC83C3CFF. The frame's rows have no
// padding, and x and y must lie inside it, as they are not checked.
std::uint32_t RgbaFrame::pixel(int x, int y) const
{
    const auto* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Takes the first letters of the first and last words that begin with a letter: "red green blue"
// gives "RB", "red" gives "R". The casts to unsigned char matter, because the cctype functions are
// undefined for negative values.
std::string initialsOf(std::string_view name)
{
    std::vector<char> firsts;
    bool atWordStart = true;
    for (char character : name) {
        if (std::isspace(static_cast<unsigned char>(character))) {
            atWordStart = true;
            continue;
        }
        if (atWordStart && std::isalpha(static_cast<unsigned char>(character)))
            firsts.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
        // Cleared for non-letters too, so a word such as "(red)" contributes no initial.
        atWordStart = false;
    }
    if (firsts.empty())
        return "?";
    std::string initials(1, firsts.front());
    if (firsts.size() > 1)
        initials.push_back(firsts.back());
    return initials;
}

// Sides below 16 are raised to 16, so a caller must read the size from the frame: asking for 10 x
// 100 gives 16 x 100.
RgbaFrame makeParticipantFrame(std::string_view name, std::string_view guid, double seconds, int width,
                               int height)
{
    RgbaFrame frame;
    frame.width = std::max(width, 16);
    frame.height = std::max(height, 16);
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 255);
    drawParticipantPicture(frame.pixels.data(), frame.width, frame.height, frame.width * 4, PixelOrder::rgba,
                           name, guid, seconds);
    return frame;
}

void drawParticipantPicture(std::uint8_t* pixels, int width, int height, int stride, PixelOrder order,
                            std::string_view name, std::string_view guid, double seconds)
{
    // Returns without touching the buffer. A stride below width * 4 would make rows overlap and
    // the last one run past the buffer's end.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return;
    Canvas canvas(pixels, width, height, stride, order);
    struct {
        int width, height;
    } frame{width, height};

    auto hash = hashOf(guid);
    double hue = (hash % 360) / 360.0;
    Colour base = colourFromHue(hue);
    // The second colour lies 0.08 of the colour circle further on; fmod wraps it, so 0.95 becomes
    // 0.03.
    Colour stripe = colourFromHue(std::fmod(hue + 0.08, 1.0));
    // The minimum of 4 also keeps the divisions by band below from dividing by zero on narrow
    // pictures.
    int band = std::max(4, frame.width / 12);
    // Diagonal stripes: along a row the colour changes where (x + y) crosses a multiple of the band.
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width;) {
            // The column where the next stripe starts. With band 26 and y = 10 the runs end at 16,
            // 42, 68 and so on. The result is always greater than x, so the loop advances and
            // fillRow never gets an empty run.
            const int next = std::min(frame.width, ((x + y) / band + 1) * band - y);
            canvas.fillRow(x, next, y, ((x + y) / band) % 2 == 0 ? base : stripe);
            x = next;
        }
    }

    auto initials = initialsOf(name);
    // The larger whole scale that fits both ways: two letters are 11 units wide out of 16, and 7
    // high out of 12. At 320 x 180 this gives min(20, 15) = 15, a text 165 wide that starts at
    // column 77 and row 37.
    int scale = std::max(1, std::min(frame.width / 16, frame.height / 12));
    int glyphWidth = 5 * scale;
    int gap = scale;
    int textWidth =
        static_cast<int>(initials.size()) * glyphWidth + (static_cast<int>(initials.size()) - 1) * gap;
    int left = (frame.width - textWidth) / 2;
    int top = (frame.height - 7 * scale) / 2;
    constexpr Colour kWhite{255, 255, 255};
    for (std::size_t index = 0; index < initials.size(); ++index) {
        char letter = initials[index];
        // Whatever is not A to Z becomes the question mark, which also keeps the index within the
        // 26 letters.
        const auto& glyph = (letter >= 'A' && letter <= 'Z') ? kLetters[letter - 'A'] : kQuestionMark;
        int originX = left + static_cast<int>(index) * (glyphWidth + gap);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                // 0x10 is the leftmost of the five columns; shifting it right walks across the
                // glyph, and each set bit becomes a square of scale pixels.
                if (glyph[row] & (0x10 >> column))
                    canvas.fillRect(originX + column * scale, top + row * scale, scale, scale, kWhite);
            }
        }
    }

    // The moving element: a dot on a circle around the middle, one turn every four seconds.
    double angle = std::fmod(seconds, 4.0) / 4.0 * 2 * std::numbers::pi;
    // At 320 x 180 the radius is 67 and the dot 11 wide, so the dot stays within the 90 rows on
    // either side of the middle. At one second the angle is a quarter turn and the dot is straight
    // below the middle, as rows count downwards.
    int radius = std::min(frame.width, frame.height) * 3 / 8;
    int dotX = frame.width / 2 + static_cast<int>(std::lround(radius * std::cos(angle)));
    int dotY = frame.height / 2 + static_cast<int>(std::lround(radius * std::sin(angle)));
    int dot = std::max(2, std::min(frame.width, frame.height) / 16);
    canvas.fillRect(dotX - dot / 2, dotY - dot / 2, dot, dot, Colour{250, 220, 40});
}

namespace {

// Upper-cased ASCII letters and digits in the 5 x 7 glyphs; spaces as gaps, anything else as "?".
void drawText(Canvas& canvas, std::string_view text, int left, int top, int scale, Colour colour)
{
    // A glyph advances x by 6 units, five columns and a gap, and a space by 4, so "PAGE 7" takes
    // 34 units. Text is not measured or wrapped; fillRect cuts off what passes the edge.
    int x = left;
    for (unsigned char character : text) {
        if (character == ' ') {
            x += 4 * scale;
            continue;
        }
        // The fallback is per byte, so a character of several UTF-8 bytes shows as several
        // question marks.
        const std::array<std::uint8_t, 7>* glyph = &kQuestionMark;
        const int upper = std::toupper(character);
        if (upper >= 'A' && upper <= 'Z')
            glyph = &kLetters[upper - 'A'];
        else if (character >= '0' && character <= '9')
            glyph = &kDigits[character - '0'];
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if ((*glyph)[row] & (0x10 >> column))
                    canvas.fillRect(x + column * scale, top + row * scale, scale, scale, colour);
            }
        }
        x += 6 * scale;
    }
}

} // namespace

// The name sets both the title and the band's colour. The marks are drawn last, so the pointer and
// the input signs lie on top of the page.
void drawContentPage(std::uint8_t* pixels, int width, int height, int stride, PixelOrder order,
                     std::string_view name, double seconds, const RemoteDesktopMarks& marks)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return;
    Canvas canvas(pixels, width, height, stride, order);
    canvas.fillRect(0, 0, width, height, Colour{246, 246, 242});
    const Colour band = colourFromHue((hashOf(name) % 360) / 360.0);
    const int bandHeight = std::max(8, height / 8);
    canvas.fillRect(0, 0, width, bandHeight, band);
    // A glyph is 7 units high, so a twelfth of the band leaves a margin: at height 720 the band is
    // 90, the scale 7 and the title starts at row 20.
    const int scale = std::max(1, bandHeight / 12);
    drawText(canvas, name, bandHeight / 3, (bandHeight - 7 * scale) / 2, scale, Colour{255, 255, 255});

    // The page turns every ten seconds and runs from 1 to 99: 0 s shows 1, 10 s shows 2, 990 s
    // shows 1 again. Negative times count as 0.
    const int page = static_cast<int>(std::max(0.0, seconds) / 10.0) % 99 + 1;
    const int bodyScale = std::max(1, height / 90);
    drawText(canvas, "PAGE " + std::to_string(page), bandHeight / 3, bandHeight + 3 * bodyScale, bodyScale,
             Colour{60, 60, 60});
    // Lines of "text" on the page, under its number.
    for (int line = 0; line < 8; ++line) {
        const int y = bandHeight + (12 + 4 * line) * bodyScale;
        const int length = width * (5 + (line * 7 + page) % 4) / 10;
        canvas.fillRect(bandHeight / 3, y, length, bodyScale, Colour{190, 190, 185});
    }

    // The moving mark crosses the page once every four seconds.
    const int mark = std::max(4, height / 20);
    // Scaled by width - mark, so the mark's right side stops at the picture's edge before it
    // starts again at the left.
    const int markX = static_cast<int>(std::fmod(std::max(0.0, seconds), 4.0) / 4.0 * (width - mark));
    canvas.fillRect(markX, height - 2 * mark, mark, mark, band);

    if (marks.pointerKnown) {
        // Pointer positions arrive on a 0..65535 scale whatever the picture's size. Multiplying by
        // width - 1 puts 65535 on the last column, 1279 of 1280; values beyond the scale are
        // clamped to the edge.
        const int px =
            static_cast<int>(std::lround(std::clamp(marks.pointerX, 0.0, 65535.0) / 65535.0 * (width - 1)));
        const int py =
            static_cast<int>(std::lround(std::clamp(marks.pointerY, 0.0, 65535.0) / 65535.0 * (height - 1)));
        const int arm = std::max(6, height / 30);
        const int thickness = std::max(2, arm / 4);
        const Colour pointer{220, 30, 30};
        // The arms may reach past the picture when the pointer is near an edge; fillRect clips
        // them.
        canvas.fillRect(px - arm, py - thickness / 2, 2 * arm + 1, thickness, pointer);
        canvas.fillRect(px - thickness / 2, py - arm, thickness, 2 * arm + 1, pointer);
    }
    const int dot = std::max(4, height / 45);
    // One square for each click, from the right edge leftwards at a pitch of two squares, and no
    // more than 20 of them.
    for (int click = 0; click < std::min(marks.clicks, 20); ++click)
        canvas.fillRect(width - (click + 1) * 2 * dot, bandHeight + dot, dot, dot, Colour{30, 120, 220});
    int keyX = width - 2 * dot;
    // Walked from the back, so the last code in the list stands at the right and the earliest are
    // the ones left out when space ends.
    for (auto it = marks.recentKeyCodes.rbegin(); it != marks.recentKeyCodes.rend(); ++it) {
        const auto code = std::to_string(*it);
        // drawText paints rightwards from its left edge, so the code's width, 6 units a digit, is
        // taken off before drawing.
        keyX -= static_cast<int>(code.size()) * 6 * bodyScale;
        drawText(canvas, code, keyX, bandHeight + 3 * dot, bodyScale, Colour{30, 120, 220});
        keyX -= 3 * bodyScale;
        // Tested after drawing: the code that crosses the middle is still shown, and the loop then
        // stops.
        if (keyX < width / 2)
            break;
    }
}

} // namespace simservice
