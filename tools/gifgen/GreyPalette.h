#pragma once

#include <array>
#include <cstdint>

namespace gifgen {

// The eight greys of the animation, darkest first. The last entry is the
// picture's background and is written as the transparent entry.
inline constexpr std::array<std::uint8_t, 8> kGreyLevels = {0x10, 0x31, 0x52, 0x84, 0xA5, 0xCE, 0xF7, 0xFF};
inline constexpr int kTransparentIndex = 7;

// Palette indices by the part of the figure they colour.
enum Grey : int
{
    Ink = 0,        // outlines, hat, tie, shoes
    Suit = 1,       // jacket and trousers
    SuitLight = 2,  // folds and highlights of the suit
    Mid = 3,
    Shadow = 4,  // shading of skin
    Skin = 5,
    Shirt = 6,
};

}  // namespace gifgen
