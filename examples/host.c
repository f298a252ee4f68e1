/* A small host. It walks through the library as Lumetra would, prints each answer, and exits with 1 when one
 * is not what a complete installation gives. */

#include <stdio.h>
#include <stdlib.h>

#include <tvsecwrap.h>

enum { lumetra = 162, korvane = 57 };

/* Stops the program at the first wrong answer, so the calls after it, tvSec_Terminate included,
   are not made. */
static void check(const char* call, int answer, int expected) {
    printf("  %-46s %d\n", call, answer);
    if (answer != expected) {
        printf("  FAILED: expected %d\n", expected);
        exit(EXIT_FAILURE);
    }
}

/* The label is the call's own source text, and the call is evaluated just once. */
#define CHECK(call, expected) check(#call, call, expected)

/* For the functions that hand over a text, which is ours to free. */
static void checkWithText(const char* name, int (*function)(BSTR*), int expected) {
    BSTR text = NULL;
    const int answer = function(&text);
    char label[512];
    /* The second format leaves the text argument unused, which C allows. The text is copied into
       the label first, so it can be freed before check, which may not return. */
    snprintf(label, sizeof label, text ? "%s gives \"%ls\"" : "%s gives no text", name, text);
    SysFreeString(text);
    check(label, answer, expected);
}

#define CHECK_WITH_TEXT(function, expected) checkWithText(#function, function, expected)

/* tvSec_IsShowLogoffEx tells whether sign-in applies at all, so 1 is expected when either command
   is offered: (1, 0) and (0, 1) give 1, (0, 0) gives 0. */
static void checkMenu(int offersLogin, int offersLogoff) {
    CHECK(tvSec_IsShowLogin(), offersLogin);
    CHECK(tvSec_IsShowLogoff(), offersLogoff);
    CHECK(tvSec_IsShowLogoffEx(), offersLogin || offersLogoff);
}

int main(void) {
    /* Also serves as the expected answer below, wherever the desktop edition says 1 and the
       platform edition 0. */
    const int isDesktop = !tvSec_IsVDL();
    int status = 0;

    printf("Version, in the %s edition\n", isDesktop ? "desktop" : "platform");
    CHECK_WITH_TEXT(tvSec_getVerStr, 1);
    CHECK_WITH_TEXT(tvSec_GetBuildNumber, 1);

    puts(isDesktop ? "Initialise" : "Initialise, which signs the user in");
    CHECK(tvSec_Initialize(lumetra, &status, 0), 1);

    puts(isDesktop ? "Sign in, and see the menu follow" : "This edition offers no sign-in commands");
    checkMenu(isDesktop, 0);
    if (isDesktop) {
        CHECK_WITH_TEXT(tvSecOnline_Login, 1);
        checkMenu(0, 1);
    }

    puts("Start a companion application");
    CHECK(tvSecVDL_StartApp(korvane, L"-open demo"), 1);

    puts("Check for updates");
    CHECK(tvCheckForUpdates_IsShowCheckForUpdates(), 1);
    CHECK(tvCheckForUpdates_CheckForUpdates(&status), 1);

    puts(isDesktop ? "Sign out and terminate" : "Terminate; signing out does nothing in this edition");
    CHECK_WITH_TEXT(tvSecOnline_Logoff, isDesktop);
    /* Has to come before tvSec_Terminate, after which sign-in no longer applies and the desktop
       edition would offer neither command. */
    checkMenu(isDesktop, 0);
    CHECK(tvSec_Terminate(&status), 1);
    return EXIT_SUCCESS;
}
