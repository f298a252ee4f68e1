/*
 * Inspects the built tvsecwrap.dll itself rather than what its calls do. The tests load it through
 * Library, walk its export and import tables and header flags through Image, and compare its
 * version resource with the texts that two exports return.
 */
#include <gmock/gmock.h>

#include "core/text.h"
#include "support/host.h"
#include "support/image.h"
#include "support/sandbox.h"

TEST(Binary, ExportsExactlyWhatTheHeaderDeclares) {
    const Library dll(built(L"bin\\tvsecwrap.dll"));
    const Image image(dll.module);
    const auto* exports = image.directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::vector<std::string> names;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        // AddressOfNames leads to an array of offsets into the image, so each name takes two
        // lookups.
        names.emplace_back(image.at<char>(image.at<DWORD>(exports->AddressOfNames)[i]));
    }
#define NAME_OF(name) #name,
    EXPECT_THAT(names, testing::UnorderedElementsAreArray<std::string>({FOR_EACH_EXPORT(NAME_OF)}));
    // This counts address slots, with or without a name, so an export by ordinal alone would show
    // up here although the names above still match.
    EXPECT_EQ(exports->NumberOfFunctions, 24U);
    EXPECT_EQ(dll.tvSec_IsShowLogoffEx, dll.tvSec_IsShowLoginEx);
}

TEST(Binary, ImportsOnlyWindowsAndHasAslrAndDep) {
    const Image image(Library(built(L"bin\\tvsecwrap.dll")).module);
    // A zeroed descriptor ends the import table, so a Name of 0 stops the walk.
    for (const auto* dll = image.imports(); dll->Name != 0; ++dll) {
        EXPECT_THAT(
            toLowerW(utf8ToWide(image.at<char>(dll->Name))),
            testing::AnyOf(L"advapi32.dll", L"kernel32.dll", L"msvcrt.dll", L"ntdll.dll", L"ole32.dll",
                           L"oleaut32.dll", L"shell32.dll", L"shlwapi.dll", L"user32.dll", L"version.dll"));
    }
    constexpr int wanted = IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA |
                           IMAGE_DLLCHARACTERISTICS_NX_COMPAT;
    // Comparing with the whole mask demands all three flags; a test for non-zero would pass with
    // just one.
    EXPECT_EQ(image.header().DllCharacteristics & wanted, wanted);
    // Without relocations the loader could not move the image, and the dynamic base flag would
    // have no effect.
    EXPECT_NE(image.header().DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0U);
}

TEST(Binary, ItsVersionResourceAgreesWithItsExports) {
    const Library dll(built(L"bin\\tvsecwrap.dll"));
    std::array<BYTE, 4096> resource{};
    ASSERT_TRUE(GetFileVersionInfoW(dll.path.c_str(), 0, resource.size(), resource.data()));
    const auto stringOf = [&](const std::wstring& name) -> std::wstring {
        void* text = nullptr;
        UINT length = 0;
        // The pointer received leads into resource, so it is copied into the returned string and
        // not freed.
        VerQueryValueW(resource.data(), (L"\\StringFileInfo\\040904B0\\" + name).c_str(), &text, &length);
        return text ? static_cast<wchar_t*>(text) : L"";
    };
    EXPECT_EQ(stringOf(L"FileVersion"), askText(dll.tvSec_GetBuildNumber).text);
    EXPECT_EQ(stringOf(L"ProductVersion"), askText(dll.tvSec_getVerStr).text);
}
