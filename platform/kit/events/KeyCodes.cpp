#include "platform/kit/events/KeyCodes.h"

#include "platform/kit/events/Event.h"

#include <array>
#include <utility>

namespace kit {

namespace {

// evdev code -> virtual key code. Insert has no key of its own on the platform; it is Help there.
constexpr std::pair<unsigned, std::uint16_t> kKeys[] = {
    {1, KeyCode::escape},
    {2, KeyCode::one},
    {3, KeyCode::two},
    {4, KeyCode::three},
    {5, KeyCode::four},
    {6, KeyCode::five},
    {7, KeyCode::six},
    {8, KeyCode::seven},
    {9, KeyCode::eight},
    {10, KeyCode::nine},
    {11, KeyCode::zero},
    {12, KeyCode::minus},
    {13, KeyCode::equal},
    {14, KeyCode::deleteKey},
    {15, KeyCode::tab},
    {16, KeyCode::q},
    {17, KeyCode::w},
    {18, KeyCode::e},
    {19, KeyCode::r},
    {20, KeyCode::t},
    {21, KeyCode::y},
    {22, KeyCode::u},
    {23, KeyCode::i},
    {24, KeyCode::o},
    {25, KeyCode::p},
    {26, KeyCode::leftBracket},
    {27, KeyCode::rightBracket},
    {28, KeyCode::returnKey},
    {29, KeyCode::control},
    {30, KeyCode::a},
    {31, KeyCode::s},
    {32, KeyCode::d},
    {33, KeyCode::f},
    {34, KeyCode::g},
    {35, KeyCode::h},
    {36, KeyCode::j},
    {37, KeyCode::k},
    {38, KeyCode::l},
    {39, KeyCode::semicolon},
    {40, KeyCode::quote},
    {41, KeyCode::grave},
    {42, KeyCode::shift},
    {43, KeyCode::backslash},
    {44, KeyCode::z},
    {45, KeyCode::x},
    {46, KeyCode::c},
    {47, KeyCode::v},
    {48, KeyCode::b},
    {49, KeyCode::n},
    {50, KeyCode::m},
    {51, KeyCode::comma},
    {52, KeyCode::period},
    {53, KeyCode::slash},
    {54, KeyCode::rightShift},
    {55, KeyCode::keypadMultiply},
    {56, KeyCode::option},
    {57, KeyCode::space},
    {58, KeyCode::capsLock},
    {59, KeyCode::f1},
    {60, KeyCode::f2},
    {61, KeyCode::f3},
    {62, KeyCode::f4},
    {63, KeyCode::f5},
    {64, KeyCode::f6},
    {65, KeyCode::f7},
    {66, KeyCode::f8},
    {67, KeyCode::f9},
    {68, KeyCode::f10},
    {69, KeyCode::keypadClear},
    {71, KeyCode::keypad7},
    {72, KeyCode::keypad8},
    {73, KeyCode::keypad9},
    {74, KeyCode::keypadMinus},
    {75, KeyCode::keypad4},
    {76, KeyCode::keypad5},
    {77, KeyCode::keypad6},
    {78, KeyCode::keypadPlus},
    {79, KeyCode::keypad1},
    {80, KeyCode::keypad2},
    {81, KeyCode::keypad3},
    {82, KeyCode::keypad0},
    {83, KeyCode::keypadDecimal},
    {86, KeyCode::isoSection},
    {87, KeyCode::f11},
    {88, KeyCode::f12},
    {96, KeyCode::keypadEnter},
    {97, KeyCode::rightControl},
    {98, KeyCode::keypadDivide},
    {100, KeyCode::rightOption},
    {102, KeyCode::home},
    {103, KeyCode::upArrow},
    {104, KeyCode::pageUp},
    {105, KeyCode::leftArrow},
    {106, KeyCode::rightArrow},
    {107, KeyCode::end},
    {108, KeyCode::downArrow},
    {109, KeyCode::pageDown},
    {110, KeyCode::help},
    {111, KeyCode::forwardDelete},
    {113, KeyCode::mute},
    {114, KeyCode::volumeDown},
    {115, KeyCode::volumeUp},
    {117, KeyCode::keypadEquals},
    {125, KeyCode::command},
    {126, KeyCode::rightCommand},
    {183, KeyCode::f13},
    {184, KeyCode::f14},
    {185, KeyCode::f15},
    {186, KeyCode::f16},
    {187, KeyCode::f17},
    {188, KeyCode::f18},
    {189, KeyCode::f19},
    {190, KeyCode::f20},
};

} // namespace

std::optional<std::uint16_t> keyCodeForEvdevCode(unsigned evdevCode)
{
    for (const auto& [evdev, code] : kKeys) {
        if (evdev == evdevCode)
            return code;
    }
    return std::nullopt;
}

std::optional<unsigned> evdevCodeForKeyCode(std::uint16_t keyCode)
{
    for (const auto& [evdev, code] : kKeys) {
        if (code == keyCode)
            return evdev;
    }
    return std::nullopt;
}

std::uint64_t modifierFlagForKeyCode(std::uint16_t keyCode)
{
    switch (keyCode) {
    case KeyCode::shift:
    case KeyCode::rightShift:
        return modifierShift;
    case KeyCode::control:
    case KeyCode::rightControl:
        return modifierControl;
    case KeyCode::option:
    case KeyCode::rightOption:
        return modifierOption;
    case KeyCode::command:
    case KeyCode::rightCommand:
        return modifierCommand;
    case KeyCode::capsLock:
        return modifierCapsLock;
    case KeyCode::function:
        return modifierFunction;
    default:
        return 0;
    }
}

std::uint64_t modifierFlagsForX11State(unsigned state)
{
    std::uint64_t flags = 0;
    if (state & (1u << 0))
        flags |= modifierShift;
    if (state & (1u << 1))
        flags |= modifierCapsLock;
    if (state & (1u << 2))
        flags |= modifierControl;
    if (state & (1u << 3))
        flags |= modifierOption;
    if (state & (1u << 6))
        flags |= modifierCommand;
    return flags;
}

} // namespace kit
