// A version resource read as the tree of blocks it is (VS_VERSIONINFO, StringFileInfo, VarFileInfo and
// their children), so that the order of the entries can be checked, which VerQueryValueW does not show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct VersionNode {
    std::wstring key;
    uint16_t type = 0;            // 1 text, 0 binary
    std::vector<uint8_t> value;   // as stored; text values in UTF-16 with their terminator
    std::vector<VersionNode> children;

    // A text value without its terminating zeros.
    std::wstring Text() const;
};

// The root node ("VS_VERSION_INFO", the fixed part as its value); nothing when the data is malformed.
std::optional<VersionNode> ParseVersionBlock(const std::vector<uint8_t>& data);
