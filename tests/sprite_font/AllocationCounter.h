// Counts the operator new calls of the process, so that a test can show a path allocates nothing.
#pragma once

long AllocationCount();
