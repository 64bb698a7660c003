#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "driver/batch_run.h"

namespace {

// The first reset takes the records as built; every later one builds them anew. Both leave the
// built-in messages and the default range in force.
TEST(DriverBatchRun, EveryResetGivesTheStartOfRunState) {
    auto run = std::make_unique<BatchRun>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        reset_batch_run(*run);
        EXPECT_FALSE(run->as_built);
        EXPECT_NE(message(run->messages, msg_default_range), nullptr);
        EXPECT_EQ(run->settings.output_file[0], '\0');
        EXPECT_EQ(run->conversion.pictures, 0u);
        EXPECT_EQ(run->conversion.text.length, 0);
        EXPECT_EQ(run->conversion.decoder.reader.handle, -1);
        EXPECT_EQ(run->written.count, 0u);
        const CellRange built{};
        EXPECT_EQ(run->settings.range.last_column, built.last_column);
        EXPECT_EQ(run->settings.range.last_row, built.last_row);
        // The run is used: what a conversion and the command line leave behind.
        std::strcpy(run->settings.output_file, "OUT.FMT");
        run->settings.range = CellRange{2, 3, 4, 5};
        run->conversion.pictures = 7;
        run->conversion.text.length = 9;
        run->conversion.decoder.reader.handle = 99;
        run->written.count = 1;
    }
}

}  // namespace
