// An extended dialog template (DLGTEMPLATEEX and its items) read field by field, as the dialog manager
// reads it when it creates the window.
#pragma once

#include "tests/resources/byte_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DialogItem {
    uint32_t helpId = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    int32_t id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    uint16_t extraBytes = 0;
};

struct DialogTemplate {
    uint16_t version = 0;
    uint16_t signature = 0;
    uint32_t helpId = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::wstring caption;
    // Present only with DS_SETFONT.
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charset = 0;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

// Nothing when the data is not an extended template or ends early.
std::optional<DialogTemplate> ParseDialogTemplate(const std::vector<uint8_t>& data);
