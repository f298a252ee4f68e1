#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

// Whether this installation has a back end to sign in with. It does not create the sign-in manager.
bool canSignIn();

bool isSignedIn();

// The host's two commands. Each returns the outcome, and stores a message for the host to show: empty on
// success, null when it cannot be allocated.
int signIn(const std::wstring& appName, BSTR* message);
int signOut(BSTR* message);

// Signs the user in and hands the name to the programs that are started from now on, or tells the user in a
// box why not.
bool signInAtStartup(const std::wstring& appName);
