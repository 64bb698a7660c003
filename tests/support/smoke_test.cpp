/*
 * Pins the exact bytes CgmBuilder writes for one short-form and one long-form element.
 */
#include <gtest/gtest.h>

#include "support/convert.h"

TEST(Support, BuilderFramesShortAndLongForms) {
    CgmBuilder b;
    b.element(0, 1, Bytes{1, 2, 3});
    // 0x23 is 1 << 5 | 3; the last 0 pads the odd length.
    EXPECT_EQ(b.bytes(), (Bytes{0x00, 0x23, 1, 2, 3, 0}));
    CgmBuilder l;
    l.element(4, 1, Bytes(40, 7));
    ASSERT_EQ(l.bytes().size(), 2u + 2u + 40u);
    // 1 << 5 | 31, where 31 marks long form.
    EXPECT_EQ(l.bytes()[1], 0x3F);
    EXPECT_EQ(l.bytes()[2], 0x00);
    EXPECT_EQ(l.bytes()[3], 40);
}
