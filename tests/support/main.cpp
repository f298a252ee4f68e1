/*
 * Runs the tests inside one sandbox, which outlives them all.
 */
#include <gmock/gmock.h>

#include "support/host.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const Sandbox sandbox;
    return hostExitCode(RUN_ALL_TESTS());
}
