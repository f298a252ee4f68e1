/* tvsecwrap.dll: edition, companion applications, update checks and sign-in for a 64-bit Windows host.
 *
 * True of every function:
 *  - It returns 1 for yes or done and 0 otherwise, also when memory runs out. No exception leaves it.
 *  - It runs on the calling thread. It waits for no program, service or user unless it says "Blocks";
 *    then it waits without a time limit.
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
 * Desktop edition: returns 1 with status 0. */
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

#ifdef __cplusplus
}
#endif

#endif /* TVSECWRAP_H */
