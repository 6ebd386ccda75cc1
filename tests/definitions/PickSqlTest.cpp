/*
 * Checks BranchCondition's empty cases, its default And joining word and the backslash-escaping of
 * quotes in branch keys.
 */
#include "PickSql.h"

#include <gtest/gtest.h>

TEST(PickSql, BranchCondition)
{
    EXPECT_EQ(BranchCondition("none"), "");
    EXPECT_EQ(BranchCondition(""), "");
    EXPECT_EQ(BranchCondition("S1"), " And SUBE_ID = 'S1'");
    EXPECT_EQ(BranchCondition("O'B", "WHERE"), " WHERE SUBE_ID = 'O\\'B'");
}
