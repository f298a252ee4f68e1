#pragma once

// How many handles the process has open, registry keys among them.
int countHandles();
