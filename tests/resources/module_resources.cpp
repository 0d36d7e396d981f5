/*
 * Lists the resources of a module and copies out the bytes of a chosen one. The module is loaded
 * as data, so none of its code runs. Inventory nests three enumerations, types, names and
 * languages, whose callbacks append to a vector passed through the LONG_PTR argument. Data looks
 * its key up in that list before it asks Windows for the resource.
 */
#include "tests/resources/module_resources.h"

#include "tests/support/wide_text.h"

#include <algorithm>
#include <cstdio>

namespace {

// Text is copied into the result, so nothing refers to the enumeration's buffer once the callback
// has returned.
NameOrOrdinal FromPointer(const wchar_t* p)
{
    if (IS_INTRESOURCE(p))
        return NameOrOrdinal::Ordinal(static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(p)));
    return NameOrOrdinal::Text(p);
}

// For a string the pointer belongs to v, which must outlive its use.
const wchar_t* ToPointer(const NameOrOrdinal& v)
{
    return v.isOrdinal ? MAKEINTRESOURCEW(v.ordinal) : v.text.c_str();
}

std::string Describe(const NameOrOrdinal& v)
{
    return v.isOrdinal ? std::to_string(v.ordinal) : "\"" + test::Utf8(v.text) + "\"";
}

BOOL CALLBACK AddType(HMODULE, LPWSTR type, LONG_PTR types)
{
    reinterpret_cast<std::vector<NameOrOrdinal>*>(types)->push_back(FromPointer(type));
    // TRUE keeps the enumeration going; FALSE would end it after the first entry.
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    reinterpret_cast<std::vector<NameOrOrdinal>*>(names)->push_back(FromPointer(name));
    return TRUE;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages)
{
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

}  // namespace

std::string Describe(const ResourceKey& key)
{
    char language[16];
    std::snprintf(language, sizeof language, "0x%04X", key.language);
    return "type " + Describe(key.type) + ", name " + Describe(key.name) + ", language " + language;
}

ModuleResources::ModuleResources(const std::wstring& path)
    : m_module(::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
{
}

std::vector<ResourceKey> ModuleResources::Inventory() const
{
    std::vector<ResourceKey> keys;
    std::vector<NameOrOrdinal> types;
    ::EnumResourceTypesW(m_module.get(), AddType, reinterpret_cast<LONG_PTR>(&types));
    for (const auto& type : types) {
        std::vector<NameOrOrdinal> names;
        ::EnumResourceNamesW(m_module.get(), ToPointer(type), AddName, reinterpret_cast<LONG_PTR>(&names));
        for (const auto& name : names) {
            std::vector<WORD> languages;
            ::EnumResourceLanguagesW(m_module.get(), ToPointer(type), ToPointer(name), AddLanguage,
                                     reinterpret_cast<LONG_PTR>(&languages));
            // A name stored in two languages gives two keys.
            for (WORD language : languages)
                keys.push_back({ type, name, language });
        }
    }
    return keys;
}

std::optional<std::vector<uint8_t>> ModuleResources::Data(const ResourceKey& key) const
{
    // FindResourceExW may settle for another language of the name; here only the exact one counts.
    std::vector<ResourceKey> keys = Inventory();
    // The match covers the language too, so a name present only in another language gives nothing.
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        return std::nullopt;
    HRSRC found = ::FindResourceExW(m_module.get(), ToPointer(key.type), ToPointer(key.name), key.language);
    // Each step runs only if the one before succeeded, and a failure anywhere leaves bytes null.
    HGLOBAL loaded = found ? ::LoadResource(m_module.get(), found) : nullptr;
    const auto* bytes = static_cast<const uint8_t*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!bytes)
        return std::nullopt;
    // LockResource points into the loaded module, so the bytes are copied and the result stays
    // valid after the module is released.
    return std::vector<uint8_t>(bytes, bytes + ::SizeofResource(m_module.get(), found));
}
