// Icon groups and the images they point to: what the group directory claims about each image, and what
// the image's own header (a DIB or a PNG) says, so that the two can be compared.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct IconGroupEntry {
    int width = 0;   // 256 where the directory stores 0
    int height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t bytes = 0;
    uint16_t iconId = 0;
};

struct IconImageFormat {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

std::optional<std::vector<IconGroupEntry>> ParseIconGroup(const std::vector<uint8_t>& data);
std::optional<IconImageFormat> ReadIconImageFormat(const std::vector<uint8_t>& data);
