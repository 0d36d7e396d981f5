/*
 * Reads the directory of an icon group and, separately, the header of a single image. The iconId
 * of a directory entry tells which image belongs to it; ReadIconImageFormat tells PNG from DIB by
 * the leading bytes and brings both to width, height and bits per pixel.
 */
#include "tests/resources/icon_group.h"

#include "tests/resources/byte_reader.h"

#include <algorithm>
#include <iterator>

namespace {

// PNG stores numbers high byte first: 00 00 01 00 is 256. The caller must make sure that four
// bytes are there.
uint32_t BigEndian32(const std::vector<uint8_t>& d, size_t at)
{
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

std::optional<IconImageFormat> PngFormat(const std::vector<uint8_t>& d)
{
    static const uint8_t kIhdr[] = { 'I', 'H', 'D', 'R' };
    // IHDR follows the 8-byte signature and a 4-byte length. The last byte used is the colour type
    // at offset 25, hence 26.
    if (d.size() < 26 || !std::equal(std::begin(kIhdr), std::end(kIhdr), d.begin() + 12))
        return std::nullopt;
    int channels = 0;
    switch (d[25]) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette index
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGBA
    default: return std::nullopt;
    }
    // Byte 24 is the depth of one channel, so RGBA at 8 bits gives 4 * 8 = 32.
    return IconImageFormat{ static_cast<int>(BigEndian32(d, 16)), static_cast<int>(BigEndian32(d, 20)),
                            channels * d[24] };
}

}  // namespace

std::optional<std::vector<IconGroupEntry>> ParseIconGroup(const std::vector<uint8_t>& data)
{
    ByteReader r(data.data(), data.size());
    uint16_t reserved = r.Word();
    uint16_t type = r.Word();
    uint16_t count = r.Word();
    if (!r.Ok() || reserved != 0 || type != 1)
        return std::nullopt;
    std::vector<IconGroupEntry> entries;
    // Reads past the end give zeros, and the check after the loop then discards the entries.
    for (uint16_t i = 0; i < count; ++i) {
        IconGroupEntry e;
        e.width = r.Byte();
        e.height = r.Byte();
        r.Skip(2);  // colour count, reserved
        e.planes = r.Word();
        e.bitCount = r.Word();
        e.bytes = r.Dword();
        e.iconId = r.Word();
        e.width = e.width ? e.width : 256;
        e.height = e.height ? e.height : 256;
        entries.push_back(e);
    }
    if (!r.Ok())
        return std::nullopt;
    return entries;
}

std::optional<IconImageFormat> ReadIconImageFormat(const std::vector<uint8_t>& data)
{
    static const uint8_t kPng[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (data.size() >= 8 && std::equal(std::begin(kPng), std::end(kPng), data.begin()))
        return PngFormat(data);

    // A DIB: BITMAPINFOHEADER, whose height counts the colour rows and the mask rows together.
    ByteReader r(data.data(), data.size());
    uint32_t headerSize = r.Dword();
    int32_t width = static_cast<int32_t>(r.Dword());
    int32_t height = static_cast<int32_t>(r.Dword());
    r.Skip(2);  // planes
    uint16_t bits = r.Word();
    if (!r.Ok() || headerSize != 40)
        return std::nullopt;
    // A stored height of 64 means an image 32 rows high.
    return IconImageFormat{ width, height / 2, bits };
}
