/* Gives the benchmark an export whose call costs nothing beyond the call. */
__declspec(dllexport) int nothing(void) {
    return 0;
}
