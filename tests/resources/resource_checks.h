// The groups of checks on the tool's resources, each against its own table of what the module must hold.
#pragma once

#include "tests/resources/module_resources.h"

void CheckInventory(const ModuleResources& module);
void CheckManifest(const ModuleResources& module);
void CheckVersionBlock(const ModuleResources& module);
void CheckStrings(const ModuleResources& module);
void CheckDialogLayout(const ModuleResources& module);
void CheckDialogs(const ModuleResources& module);
void CheckIcons(const ModuleResources& module);

// Resource identifiers as the resource directory stores them.
constexpr WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
inline ResourceKey Key(const wchar_t* type, uint16_t name, WORD language = kGerman)
{
    return { IS_INTRESOURCE(type) ? NameOrOrdinal::Ordinal(static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(type)))
                                  : NameOrOrdinal::Text(type),
             NameOrOrdinal::Ordinal(name), language };
}
