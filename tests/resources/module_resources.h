// The resources of a built executable, opened as data: none of its code runs and its imports stay unresolved.
#pragma once

#include "tests/resources/byte_reader.h"
#include "win32/win32_owners.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ResourceKey {
    NameOrOrdinal type;
    NameOrOrdinal name;
    WORD language = 0;

    bool operator==(const ResourceKey& other) const
    {
        return type == other.type && name == other.name && language == other.language;
    }
};

// "type 24, name 1, language 0x0409"; named types and names in quotes.
std::string Describe(const ResourceKey& key);

class ModuleResources {
public:
    explicit ModuleResources(const std::wstring& path);

    bool Loaded() const { return m_module != nullptr; }
    // Every type, name and language the module holds, in the order the resource directory lists them.
    std::vector<ResourceKey> Inventory() const;
    // The resource's bytes, or nothing when the module lacks it.
    std::optional<std::vector<uint8_t>> Data(const ResourceKey& key) const;

private:
    ModulePtr m_module;
};
