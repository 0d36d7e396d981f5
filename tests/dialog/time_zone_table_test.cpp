// The rules the time-zone table keeps: each name stands unchanged between double quotes in a shell command,
// no two names collide, and the table is in the order the tz database lists its names.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "dialog/time_zone_names.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>

namespace {

// Only ASCII letters, digits, slash, underscore, hyphen and plus pass. Quotes, backslashes, dollar
// and percent signs fall outside, so a name can neither end the quoted text nor be expanded within
// it.
bool AllowedCharacter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'/' ||
           c == L'_' || c == L'-' || c == L'+';
}

std::wstring Lower(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// Letters as lower case, hyphens passed over; of two names then equal, the one without a hyphen first.
bool TableOrder(const std::wstring& a, const std::wstring& b)
{
    // US/Eastern becomes us/eastern and US/East-Indiana becomes us/eastindiana, so the first
    // letters to differ are e and i, and Eastern comes first.
    auto key = [](const std::wstring& s) {
        std::wstring k;
        for (wchar_t c : Lower(s))
            if (c != L'-')
                k += c;
        return k;
    };
    std::wstring ka = key(a), kb = key(b);
    if (ka != kb)
        return ka < kb;
    // Equal keys leave only hyphens to tell by length: Etc/GMT0 has 8 characters and Etc/GMT-0 has
    // 9. Equal lengths give false, so a repeated neighbour also fails the order check.
    return a.size() < b.size();
}

}  // namespace

int main()
{
    std::set<std::wstring> lowered;
    // Indexed by the number of slash-separated parts, so slot 0 stays unused.
    int parts[4] = {};
    std::set<std::wstring> areas;
    size_t shortest = 100, longest = 0;
    for (const wchar_t* entry : kTimeZoneNames) {
        std::wstring name(entry);
        CHECK_MSG(std::all_of(name.begin(), name.end(), AllowedCharacter),
                  "name with a character outside the set: " + test::Utf8(name));
        shortest = std::min(shortest, name.size());
        longest = std::max(longest, name.size());
        // The set holds lower-case forms, so two names that differ only in case count as
        // duplicates.
        CHECK_MSG(lowered.insert(Lower(name)).second, "duplicate name: " + test::Utf8(name));
        int slashes = static_cast<int>(std::count(name.begin(), name.end(), L'/'));
        // Keeps the index inside the array: two slashes give slot 3, the last.
        if (slashes <= 2)
            ++parts[slashes + 1];
        if (slashes > 0)
            areas.insert(name.substr(0, name.find(L'/')));
    }
    CHECK_EQ(shortest, size_t(2));
    CHECK_EQ(longest, size_t(32));
    CHECK_EQ(parts[1], 44);
    CHECK_EQ(parts[2], 520);
    CHECK_EQ(parts[3], 26);
    CHECK_EQ(areas.size(), size_t(16));
    CHECK_EQ(std::wstring(kTimeZoneNames[0]), std::wstring(L"Africa/Abidjan"));
    CHECK_EQ(std::wstring(kTimeZoneNames[kTimeZoneNameCount - 1]), std::wstring(L"Zulu"));

    // Comparing neighbours is enough, because the order is transitive.
    for (int i = 1; i < kTimeZoneNameCount; ++i)
        CHECK_MSG(TableOrder(kTimeZoneNames[i - 1], kTimeZoneNames[i]),
                  "out of order: " + test::Utf8(kTimeZoneNames[i - 1]) + " before " + test::Utf8(kTimeZoneNames[i]));

    // Pairs the order rules single out.
    const wchar_t* before[][2] = {
        { L"America/Fort_Wayne", L"America/Fortaleza" }, { L"America/Port_of_Spain", L"America/Port-au-Prince" },
        { L"US/Eastern", L"US/East-Indiana" }, { L"WET", L"W-SU" }, { L"Etc/GMT0", L"Etc/GMT-0" },
        { L"Etc/GMT+10", L"Etc/GMT+2" },
    };
    for (auto& pair : before) {
        // The search value is a std::wstring so that the text is compared; two plain pointers
        // would compare by address.
        auto first = std::find(std::begin(kTimeZoneNames), std::end(kTimeZoneNames), std::wstring(pair[0]));
        auto second = std::find(std::begin(kTimeZoneNames), std::end(kTimeZoneNames), std::wstring(pair[1]));
        // Both ends are tested because a missing second name would give the end position, which
        // lies after any name found.
        CHECK_MSG(first != std::end(kTimeZoneNames) && second != std::end(kTimeZoneNames) && first < second,
                  test::Utf8(pair[0]) + " should come before " + test::Utf8(pair[1]));
    }
    return test::Finish();
}
