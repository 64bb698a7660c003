// Records written straight through the writer into memory, for tests of the record layouts.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "support/convert.h"
#include "support/fmt_records.h"

class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_session();
        open_writer(s->writer, append_to_bytes, &out);
    }
    // Everything written so far, flushed.
    const Bytes& written() {
        flush_writer(s->writer);
        return out;
    }
    std::vector<FmtRecord> records() { return split_records(written()); }
    FmtRecord only_record() {
        auto all = records();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? FmtRecord{} : all[0];
    }

    std::unique_ptr<Session> s;
    Bytes out;
};
