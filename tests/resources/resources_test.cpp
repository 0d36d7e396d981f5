// The resources of the built tool, read back from its executable: that every one is there in its one
// language and nothing else is, and that each holds exactly what the tool and Windows rely on.
// Usage: resources_test <path of the executable>
#include "tests/resources/printable.h"
#include "tests/resources/icon_group.h"
#include "tests/resources/resource_checks.h"
#include "tests/resources/version_block.h"

#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The byte-order mark sits in an ordinary literal because a raw string would keep its backslashes
// as text. CheckManifest compares byte for byte, so the indentation, the LF line ends and the one
// after the closing tag all count.
const char kManifest[] = "\xEF\xBB\xBF" R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="x86" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>
    </windowsSettings>
  </application>
</assembly>
)";

const wchar_t kLayoutType[] = L"AFX_DIALOG_LAYOUT";

// Strings 96 to 111 share one block of the string table.
constexpr uint16_t kStringBlock = IDS_ABOUTBOX / 16 + 1;

// One image as CheckIcons compares it. The order, size first and depth second, is there for
// sorting: both lists are sorted before they are compared, so the order of images in a group does
// not matter, but a duplicate does.
struct IconImage {
    int size;
    int bits;
    bool operator<(const IconImage& o) const { return size != o.size ? size < o.size : bits < o.bits; }
    bool operator==(const IconImage& o) const { return size == o.size && bits == o.bits; }
};

struct ExpectedIconGroup {
    uint16_t id;
    std::vector<IconImage> images;
};

// CheckInventory needs only the ids, CheckIcons the images too. A group added to the tool needs a
// row here and a key in CheckInventory's list; a further image needs only its size and depth here.
const ExpectedIconGroup kIconGroups[] = {
    { IDR_MAINFRAME, { { 72, 8 } } },
    { IDI_APP_LARGE, { { 16, 8 }, { 32, 8 }, { 48, 8 }, { 256, 8 },
                       { 16, 32 }, { 32, 32 }, { 48, 32 }, { 64, 32 }, { 256, 32 } } },
};

// Gives an empty list both for a missing group and for one that does not parse. Callers need no
// case of their own: every row of kIconGroups names at least one image, so CheckIcons then reports
// the group as different.
std::vector<IconGroupEntry> IconGroupEntries(const ModuleResources& module, uint16_t id)
{
    auto data = module.Data(Key(RT_GROUP_ICON, id));
    auto entries = data ? ParseIconGroup(*data) : std::nullopt;
    return entries ? *entries : std::vector<IconGroupEntry>();
}

}  // namespace

// Compares in both directions, so the order of the directory does not matter. With the icon groups
// as designed, `expected` holds 8 fixed keys and 1 + 9 images, 18 in all. The image numbers come
// from the groups, so an image that no group lists shows up as unexpected.
void CheckInventory(const ModuleResources& module)
{
    std::vector<ResourceKey> expected = {
        Key(RT_MANIFEST, 1, kEnglishUs), Key(RT_VERSION, 1), Key(RT_STRING, kStringBlock),
        Key(RT_DIALOG, IDD_ABOUTBOX), Key(RT_DIALOG, IDD_DRAVIK_ORSANY_DIALOG),
        Key(kLayoutType, IDD_DRAVIK_ORSANY_DIALOG),
        Key(RT_GROUP_ICON, IDR_MAINFRAME), Key(RT_GROUP_ICON, IDI_APP_LARGE),
    };
    // The images carry whatever numbers the resource compiler gave them; the groups say which.
    for (const auto& group : kIconGroups)
        for (const auto& entry : IconGroupEntries(module, group.id))
            expected.push_back(Key(RT_ICON, entry.iconId));

    std::vector<ResourceKey> present = module.Inventory();
    for (const auto& key : expected)
        CHECK_MSG(std::find(present.begin(), present.end(), key) != present.end(),
                  "missing resource: " + Describe(key));
    size_t unexpected = 0;
    for (const auto& key : present) {
        if (std::find(expected.begin(), expected.end(), key) == expected.end()) {
            CHECK_MSG(false, "unexpected resource: " + Describe(key));
            ++unexpected;
        }
    }
    // Catches what the two searches miss: an image number listed twice stands twice in `expected`,
    // although each search finds it.
    CHECK_EQ_MSG(present.size(), expected.size(), "resources in the module");
    CHECK_MSG(unexpected == 0, "no resources beyond the expected ones");
}

void CheckManifest(const ModuleResources& module)
{
    auto data = module.Data(Key(RT_MANIFEST, 1, kEnglishUs));
    std::string text = data ? std::string(data->begin(), data->end()) : std::string();
    std::string expected = kManifest;
    // Stops at the end of the shorter text, so a truncated manifest is reported at its own length,
    // and a missing one as differing from byte 0 on with 0 bytes.
    auto differ = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
    CHECK_MSG(text == expected, "manifest text differs from byte " + std::to_string(differ.first - text.begin()) +
                                    " on (" + std::to_string(text.size()) + " bytes, expected " +
                                    std::to_string(expected.size()) + ")");
}

// Walks the tree from the root down and compares children by position, so the order of the entries
// is part of the check. Without a root there is nothing to walk, and that one failure stands for
// the rest.
void CheckVersionBlock(const ModuleResources& module)
{
    auto data = module.Data(Key(RT_VERSION, 1));
    auto root = data ? ParseVersionBlock(*data) : std::nullopt;
    CHECK_MSG(root, "version block is well formed");
    if (!root)
        return;
    CHECK_EQ_MSG(root->key, std::wstring(L"VS_VERSION_INFO"), "version block key");

    VS_FIXEDFILEINFO fixed = {};
    CHECK_EQ_MSG(root->value.size(), sizeof fixed, "fixed part size");
    // A value shorter than the structure is copied only as far as it reaches; the fields beyond it
    // keep the zeros set above and are compared as such.
    std::memcpy(&fixed, root->value.data(), std::min(root->value.size(), sizeof fixed));
    const struct { const char* field; DWORD actual; DWORD expected; } fields[] = {
        { "signature", fixed.dwSignature, 0xFEEF04BD },
        { "structure version", fixed.dwStrucVersion, 0x00010000 },
        { "file version (high)", fixed.dwFileVersionMS, 0x00010000 },
        { "file version (low)", fixed.dwFileVersionLS, 0x00000001 },
        { "product version (high)", fixed.dwProductVersionMS, 0x00010000 },
        { "product version (low)", fixed.dwProductVersionLS, 0x00000001 },
        { "flags mask", fixed.dwFileFlagsMask, 0x3F },
        { "flags", fixed.dwFileFlags, 0 },
        { "operating system", fixed.dwFileOS, VOS_NT_WINDOWS32 },
        { "file type", fixed.dwFileType, VFT_APP },
        { "file subtype", fixed.dwFileSubtype, 0 },
        { "file date (high)", fixed.dwFileDateMS, 0 },
        { "file date (low)", fixed.dwFileDateLS, 0 },
    };
    for (const auto& f : fields)
        CHECK_EQ_MSG(Bits{ f.actual }, Bits{ f.expected }, std::string("version ") + f.field);

    const struct { const wchar_t* key; const wchar_t* value; } strings[] = {
        { L"CompanyName", L"Dravik" },
        { L"FileDescription", L"Dravik_Quillet" },
        { L"FileVersion", L"1.0.0.1" },
        { L"InternalName", L"Dravik_Quillet.exe" },
        { L"LegalCopyright", L"Copyright (C) 2026 Dravik" },
        { L"OriginalFilename", L"Dravik_Orsany.exe" },
        { L"ProductName", L"Dravik Quillet" },
        { L"ProductVersion", L"1.0.0.1" },
    };
    CHECK_EQ_MSG(root->children.size(), size_t(2), "version blocks");
    // Null when the block is missing: the checks below then compare an empty key and a count of 0,
    // and fail without touching the node.
    const VersionNode* stringInfo = root->children.size() > 0 ? &root->children[0] : nullptr;
    const VersionNode* varInfo = root->children.size() > 1 ? &root->children[1] : nullptr;
    CHECK_EQ_MSG(stringInfo ? stringInfo->key : L"", std::wstring(L"StringFileInfo"), "first version block");
    CHECK_EQ_MSG(stringInfo ? stringInfo->children.size() : 0, size_t(1), "string tables");
    if (stringInfo && stringInfo->children.size() == 1) {
        const VersionNode& table = stringInfo->children[0];
        // The table's name is its language and code page in hex digits: 0407 is German, 04b0 is
        // 1200, UTF-16. The Translation entry below must hold the same pair.
        CHECK_EQ_MSG(table.key, std::wstring(L"040704b0"), "string table");
        CHECK_EQ_MSG(table.children.size(), std::size(strings), "version strings");
        for (size_t i = 0; i < table.children.size() && i < std::size(strings); ++i) {
            std::string at = "version string " + std::to_string(i + 1);
            CHECK_EQ_MSG(table.children[i].key, std::wstring(strings[i].key), at + " key");
            CHECK_EQ_MSG(table.children[i].Text(), std::wstring(strings[i].value), at + " value");
            CHECK_EQ_MSG(table.children[i].type, uint16_t(1), at + " is text");
        }
    }
    CHECK_EQ_MSG(varInfo ? varInfo->key : L"", std::wstring(L"VarFileInfo"), "second version block");
    CHECK_EQ_MSG(varInfo ? varInfo->children.size() : 0, size_t(1), "variable entries");
    if (varInfo && varInfo->children.size() == 1) {
        const VersionNode& translation = varInfo->children[0];
        CHECK_EQ_MSG(translation.key, std::wstring(L"Translation"), "variable entry");
        // Both words are little-endian: 0x0407 is stored as 07 04, 0x04B0 as B0 04.
        const std::vector<uint8_t> germanUnicode = { 0x07, 0x04, 0xB0, 0x04 };
        CHECK_MSG(translation.value == germanUnicode, "translation is 0x0407, code page 1200");
    }
}

// A string block holds 16 strings, each a length word followed by that many UTF-16 units with no
// terminator; an id without a string is a zero length. Block 7 starts at (7 - 1) * 16 = 96, so the
// texts at index 5 and 7 are strings 101 and 103.
void CheckStrings(const ModuleResources& module)
{
    const std::wstring expected[16] = {
        {}, {}, {}, {}, {}, L"&Info about Dravik_Quillet",
        {}, L"Fehler beim Initialisieren der Windows-Sockets.",
    };
    auto data = module.Data(Key(RT_STRING, kStringBlock));
    ByteReader r(data ? data->data() : nullptr, data ? data->size() : 0);
    for (int i = 0; i < 16; ++i) {
        std::wstring text(r.Word(), L'\0');
        for (auto& c : text)
            c = static_cast<wchar_t>(r.Word());
        CHECK_EQ_MSG(text, expected[i], "string " + std::to_string((kStringBlock - 1) * 16 + i));
    }
    CHECK_MSG(r.Ok() && r.Remaining() == 0, "string block read to its end");
}

void CheckDialogLayout(const ModuleResources& module)
{
    auto data = module.Data(Key(kLayoutType, IDD_DRAVIK_ORSANY_DIALOG));
    CHECK_MSG(data && *data == std::vector<uint8_t>({ 0, 0 }), "dialog layout holds one 16-bit zero");
}

// Checks the icons two ways: each entry of a group must agree with the stored image it points to
// in byte count, width, height and depth, and the group as a whole must list the sizes and depths
// in kIconGroups.
void CheckIcons(const ModuleResources& module)
{
    for (const auto& group : kIconGroups) {
        std::string at = "icon group " + std::to_string(group.id);
        std::vector<IconImage> listed, stored;
        for (const auto& entry : IconGroupEntries(module, group.id)) {
            std::string image = at + " image " + std::to_string(entry.iconId);
            // An image that is not square gets size -1, which no row of kIconGroups has, so the
            // comparison of the lists fails.
            listed.push_back({ entry.width == entry.height ? entry.width : -1, entry.bitCount });
            CHECK_EQ_MSG(entry.planes, uint16_t(1), image + " planes");
            auto data = module.Data(Key(RT_ICON, entry.iconId));
            CHECK_EQ_MSG(data ? data->size() : 0, size_t(entry.bytes), image + " byte count");
            auto format = data ? ReadIconImageFormat(*data) : std::nullopt;
            CHECK_MSG(format, image + " is a DIB or PNG image");
            if (format) {
                CHECK_EQ_MSG(format->width, entry.width, image + " width as stored");
                CHECK_EQ_MSG(format->height, entry.height, image + " height as stored");
                CHECK_EQ_MSG(format->bitsPerPixel, int(entry.bitCount), image + " bits per pixel as stored");
            }
        }
        std::sort(listed.begin(), listed.end());
        std::vector<IconImage> expected = group.images;
        std::sort(expected.begin(), expected.end());
        std::string have;
        for (const auto& i : listed)
            have += " " + std::to_string(i.size) + "px/" + std::to_string(i.bits) + "bpp";
        CHECK_MSG(listed == expected, at + " images (size, depth) are not as designed:" + have);
    }
}

// Exits with 2 for wrong usage, before any check has run. If the module does not open, only that
// one failure is recorded, because the groups would otherwise report one resource after another as
// missing.
int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::printf("usage: resources_test <executable>\n");
        return 2;
    }
    ModuleResources module(argv[1]);
    CHECK_MSG(module.Loaded(), "the executable opens as a resource module");
    if (module.Loaded()) {
        CheckInventory(module);
        CheckManifest(module);
        CheckVersionBlock(module);
        CheckStrings(module);
        CheckDialogLayout(module);
        CheckDialogs(module);
        CheckIcons(module);
    }
    return test::Finish();
}
