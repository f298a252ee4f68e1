#pragma once

inline constexpr wchar_t productMediaName[] = L"TARVIK";
inline constexpr wchar_t lumetraPlatformAppId[] = L"TVQCLUM_AP";

inline constexpr wchar_t launcherRegistryKey[] =
    L"Software\\Quorrin Lendra\\TVQConnectors\\TVQDesktopLauncher";
inline constexpr wchar_t launcherPathValueName[] = L"Path";

// These are appended to a folder as they stand, even to one that ends with a backslash.
inline constexpr wchar_t launcherExeFileName[] = L"\\TVQDesktopLauncher.exe";
inline constexpr wchar_t startupExeFileName[] = L"\\KLVStart.exe";
