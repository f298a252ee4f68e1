/* tvsecwrap.dll: edition, companion applications, update checks and sign-in for a 64-bit Windows host.
 *
 * True of every function:
 *  - It returns 1 for yes or done and 0 otherwise, also when memory runs out. No exception leaves it.
 *  - It runs on the calling thread. It waits for no program, service or user unless it says "Blocks";
 *    then it waits without a time limit. Windows itself may hold up the start of a program, for instance
 *    while it asks the user for consent.
 *  - Pointers must be valid: they are not tested for null.
 *  - A BSTR that it stores is yours: free it with SysFreeString. What the variable held before is
 *    overwritten, not freed.
 *  - It may leave `status` unwritten when memory runs out.
 *
 * The first call that needs the edition fixes it for as long as the library is loaded. It is the platform
 * edition when "Vandrel.dat" lies in the host executable's folder, or in the folder above when
 * "korvane.exe" lies there. For a host named "tarvmain.exe" the library's folder is searched instead,
 * unless tvSec_IsVDL or tvSecVDL_StartApp comes first.
 */
#ifndef TVSECWRAP_H
#define TVSECWRAP_H

#include <windows.h>

#include <oleauto.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Library ---- */

/* Prepares the library for the running product. It may be called again, but not while another thread
 * is inside the library. `arg3` and `arg4` are ignored.
 *
 * Desktop edition: returns 1 with status 0.
 * Platform edition: signs the user in, and blocks until the login service has answered. On success it puts
 * the user's name into your process's environment variable "TVQDesktopLauncherUserName" and returns 1 with
 * status 0. Otherwise it blocks while an error box is open, and returns 0 with status 3: do not go on. */
int tvSec_InitializeEx(unsigned productId, int* status, unsigned arg3, int arg4);

/* tvSec_InitializeEx with 1 as `arg4`. */
int tvSec_Initialize(unsigned productId, int* status, unsigned arg3);

/* Ends the host's use of the library. Returns 1 with status 0. The library stays usable. */
int tvSec_Terminate(int* status);

/* 1 in the platform edition, 0 in the desktop edition. */
int tvSec_IsVDL(void);

/* Stores the build number, four numbers joined by dots, and returns 1; or stores null and returns 0. */
int tvSec_GetBuildNumber(BSTR* out);

/* Stores the version, "major.minor", and returns 1; or stores null and returns 0. */
int tvSec_getVerStr(BSTR* out);

/* ---- Companion applications: 57 Korvane, 132 Tessaly, 160 Ambrel, 162 Lumetra ----
 *
 * These need no initialisation. Those that block dispatch no window messages while they wait. */

/* Starts a companion application through the platform's "KLVStart.exe". Blocks until that has ended, and
 * returns 1 when it wrote any output, whatever its exit code. Tessaly exists only in the desktop edition,
 * Ambrel only in the platform edition.
 *
 * `extraArgs`, which may be null, travels in your process's environment variable
 * "TVQDesktopLauncherExtraCommandLineArguments". The library never clears it: a later start without extra
 * arguments, and any process that you start, sees the last ones. Do not overlap two starts that pass them. */
int tvSecVDL_StartApp(unsigned productId, const wchar_t* extraArgs);

/* Starts the QEX client for a companion application, or for none when the id is unknown. Blocks and
 * returns as tvSecVDL_StartApp does. */
int tvSecVDL_StartQEXClient(unsigned productId);

/* tvSecVDL_StartQEXClient for no product. Blocks. */
int tvSec_StartQEXClient(void);

/* For a host that starts "KLVStart.exe" itself: stores its path and its arguments and returns 1, or
 * returns 0 and writes neither. Starts nothing. The folder is the one that the launcher's registry key
 * itself names: it is not searched for as it is for a start.
 *
 * The arguments are split twice on their way, and the library escapes quotes and final backslashes in your
 * two texts for that. A text that is already so escaped (3, 7, 11, ... backslashes before each quote and
 * 0, 4, 8, ... at its end) goes in unchanged. */
int tvSecVDL_GetStartAppCommandLine(const wchar_t* startAppName, const wchar_t* startAppArgs, BSTR* exePath,
                                    BSTR* arguments);

/* Runs the desktop helper when the application's variable "TVQDesktopVev<code>Mode" (KVN, TSL, ABR, LUM)
 * holds "None". It asks for the mode "Connected" when "TVQDesktopLauncherSwitchMode" holds "1", else for
 * "Desktop". Blocks until the helper has ended, and returns 1 when it reported success. */
int tvSecVDL_SetApplicationMode(unsigned productId);

/* ---- Updates ----
 *
 * The platform edition has updates only once it is initialised for product 162; until then its commands
 * return 0 with status 0. */

/* 1 when the check for updates is to be offered: always, unless the install manager is. */
int tvCheckForUpdates_IsShowCheckForUpdates(void);

/* 1 when the install manager is to be offered: in the platform edition, when it is installed. */
int tvCheckForUpdates_IsShowCheckForUpdatesEx(void);

/* Starts the check for updates and returns 1 with status 0. Otherwise it returns 0, with status 1 when a
 * program is missing; a failed start gives status 2 in the desktop edition and 0 in the platform edition. */
int tvCheckForUpdates_CheckForUpdates(int* status);

/* Platform edition: opens the install manager, with the results of tvCheckForUpdates_CheckForUpdates.
 * Desktop edition: returns 0 and leaves `status` alone. */
int tvCheckForUpdates_CheckForUpdatesEx1(int* status);

/* Platform edition: the same as tvCheckForUpdates_CheckForUpdates.
 * Desktop edition: returns 0 and leaves `status` alone. */
int tvCheckForUpdates_CheckForUpdatesEx2(int* status);

/* ---- Sign-in ----
 *
 * For the desktop edition; in the platform edition all of these return 0, and the two commands store null.
 *
 * The first call that needs the login service (a command, one of the four questions that depend on the user,
 * or the platform edition's initialisation) loads the login client and calls CoInitialize on its thread. Sign
 * in and out on that thread, or on one whose COM you have initialised, and not while another thread is in one
 * of these functions.
 *
 * FreeLibrary destroys the login client and, only on that same thread, calls CoUninitialize. Both then run
 * under the loader lock, so a host that has used the login service is safest leaving the library loaded until
 * it exits, when neither is done. */

/* Each blocks until the login service has answered, shows nothing itself, and returns 1 with an empty message
 * or 0 with a message in the user's language for you to show. When memory runs out the message is null. After
 * a sign-out that reached the service nobody counts as signed in, even if it failed. */
int tvSecOnline_Login(BSTR* message);
int tvSecOnline_Logoff(BSTR* message);

/* 1 when sign-in applies: from tvSec_Initialize until tvSec_Terminate, when the login client is the selected
 * back end or the COM login manager is installed. One function under two names. */
int tvSec_IsShowLoginEx(void);
int tvSec_IsShowLogoffEx(void);

/* 1 when sign-in applies and nobody is signed in. Cheap enough to ask on every idle pass. */
int tvSec_IsShowLogin(void);
int tvSec_IsEnableLogin(void);

/* 1 when sign-in applies and a user is signed in. As cheap. */
int tvSec_IsShowLogoff(void);
int tvSec_IsEnableLogoff(void);

#ifdef __cplusplus
}
#endif

#endif /* TVSECWRAP_H */
