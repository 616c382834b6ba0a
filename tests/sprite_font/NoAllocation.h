// Checks that the calling thread has allocated nothing since its counts were taken.
#pragma once

#include <gtest/gtest.h>

#include "HeapCounter.h"

inline void ExpectNoAllocationSince(const HeapCalls& before) {
    const HeapCalls now = HeapCallsOfThisThread();
    EXPECT_EQ(now.news, before.news) << "operator new calls";
    EXPECT_EQ(now.mallocs, before.mallocs) << "C allocation calls";
}
