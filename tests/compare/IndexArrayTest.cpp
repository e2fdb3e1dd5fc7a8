#include "compare/IndexArray.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Offsets into texts of 2^31 units or more keep all their bits; -1 survives in both widths.
TEST(IndexArrayTest, HoldsEveryValueUpToItsLimit)
{
    const qsizetype narrowLimit = std::numeric_limits<int32_t>::max() - 1;
    const qsizetype wideLimit = qsizetype(1) << 40;
    for (const qsizetype limit : {qsizetype(10), narrowLimit, narrowLimit + 1, wideLimit}) {
        IndexArray assigned;
        assigned.assign(3, limit, -1);
        assigned.set(1, limit);
        EXPECT_EQ(assigned[0], -1) << limit;
        EXPECT_EQ(assigned[1], limit) << limit;
        EXPECT_EQ(assigned.size(), 3u) << limit;

        IndexArray pushed;
        pushed.reserve(2, limit);
        pushed.push_back(limit);
        pushed.push_back(-1);
        EXPECT_EQ(pushed[0], limit) << limit;
        EXPECT_EQ(pushed[1], -1) << limit;
        EXPECT_EQ(pushed.size(), 2u) << limit;
    }
}

// Assigning again with a limit of the other width starts afresh in that width.
TEST(IndexArrayTest, ReassignedArrayTakesTheNewWidth)
{
    const qsizetype wideLimit = qsizetype(1) << 40;
    IndexArray array;
    array.assign(2, 10, 7);
    array.assign(4, wideLimit, 0);
    array.set(3, wideLimit);
    EXPECT_EQ(array.size(), 4u);
    EXPECT_EQ(array[3], wideLimit);
    array.assign(1, 10, 5);
    EXPECT_EQ(array.size(), 1u);
    EXPECT_EQ(array[0], 5);
}

} // namespace
