/*
 * Builds shapes point by point in the session's pending object, emits them through the writer into
 * memory, and checks either the raw bytes or the decoded ShapeView. Points go in as absolute
 * coordinates, while the record stores the centre of their box and each point relative to it, so
 * the expected values follow from 16-bit box arithmetic. An object has to be begun before its
 * points are added and emitted after them. The writer buffers its output, so bytes are compared
 * only once the fixture has flushed it.
 */
#include "fmt/shape_record.h"

#include <algorithm>
#include <random>
#include <vector>

#include "fmt/fmt_writer.h"

#include "records_fixture.h"

namespace {

class FmtRecordShape : public RecordsFixture {
protected:
    // Coordinates are narrowed to 16 bits. begin_object starts the point list afresh, so repeated
    // calls within one test don't carry earlier points over.
    void shape(std::initializer_list<std::pair<int, int>> points) {
        begin_object(s->pending, s->shape_pen);
        for (auto [x, y] : points) add_point(s->pending, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
};

TEST_F(FmtRecordShape, TwoPointsGiveTheWholeRecordFieldByField) {
    set_pen(s->shape_pen, 3, 2, 5);
    shape({{100, 200}, {300, 250}});
    // Set after shape(), because begin_object would put the fill back to none.
    s->pending.fill_colour = 6;
    EXPECT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 0);
    const Bytes& doc = written();
    // 48 bytes come before the points and each point takes 4, so two points give 48 + 2 * 4 = 56.
    // The length field holds 52, as it leaves out the four bytes of type and length.
    ASSERT_EQ(doc.size(), 56u);
    // The box runs from (100, 200) to (300, 250), so the centre is ((100 + 300 + 1) >> 1, (200 +
    // 250 + 1) >> 1) = (200, 225). Words are stored low byte first: 0x9C, 0xFF is -100.
    const Bytes expected = {
        0xBF, 0x00, 52, 0x00, 2, 0,                   // type, length, kind
        0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,  // identity matrix, low word first
        0, 0, 200, 0, 0, 0, 225, 0,                    // centre (200, 225) with zero fractions
        0, 0, 0, 0, 1, 0, 0, 0,                        // zero long, 1, 0, zero word
        3, 0, 6, 0, 2, 0,                              // outline, 0, fill, count
        2, 5, 0, 0,                                    // style, width
        0x9C, 0xFF, 0xE7, 0xFF, 100, 0, 25, 0,         // (-100, -25), (100, 25)
    };
    EXPECT_EQ(doc, expected);
}

TEST_F(FmtRecordShape, FewerThanTwoPointsWriteNothing) {
    shape({});
    // A result of 1 means no record was written; a written one gives 0.
    EXPECT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 1);
    shape({{5, 5}});
    EXPECT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 1);
    EXPECT_TRUE(written().empty());
}

TEST_F(FmtRecordShape, PointsBeyondTheBufferAreDropped) {
    begin_object(s->pending, s->shape_pen);
    // The buffer holds 1024 points, so those from i = 1024 on must be ignored without disturbing
    // the ones already stored.
    for (int i = 0; i < 1500; ++i) add_point(s->pending, static_cast<int16_t>(i), static_cast<int16_t>(i % 7));
    emit_object(s->writer, s->pending, s->shape_pen);
    const Bytes& doc = written();
    ASSERT_EQ(doc.size(), 48u + 4u * 1024u);
    auto r = split_records(doc).at(0);
    // 4144 bytes less the four of type and length, read low byte first: 0x2C | 0x10 << 8 = 4140.
    EXPECT_EQ(doc[2] | doc[3] << 8, 4140);
    ShapeView v = shape_of(r);
    ASSERT_EQ(v.count, 1024);
    EXPECT_EQ(v.centre_x, 512);  // (0 + 1023 + 1) >> 1
    EXPECT_EQ(v.absolute.front(), (std::pair<int16_t, int16_t>(0, 0)));
    EXPECT_EQ(v.absolute.back(), (std::pair<int16_t, int16_t>(1023, 1023 % 7)));
}

// The box starts at 4096/0, not at the first point, and its centre rounds up in 16 bits.
TEST_F(FmtRecordShape, CentreOfTheBoxCases) {
    struct Case {
        std::initializer_list<std::pair<int, int>> points;
        int16_t centre_x, centre_y;
    };
    const Case cases[] = {
        {{{0, 10}, {3, 10}}, 2, 10},               // odd extent rounds up
        {{{5000, 4100}, {6000, 4200}}, 5048, 4148},  // minimum stays 4096: (4096 + 6000 + 1) >> 1
        {{{-10, -20}, {-4, -6}}, -5, -10},           // maximum stays 0: (-10 + 0 + 1) >> 1
        {{{4096, 0}, {32767, 0}}, -14336, 0},        // the 16-bit sum wraps before the shift
    };
    for (const Case& c : cases) {
        // The previous round's only_record() has flushed the writer, so clearing the output is
        // enough to leave just this round's record.
        out.clear();
        shape(c.points);
        emit_object(s->writer, s->pending, s->shape_pen);
        ShapeView v = shape_of(only_record());
        EXPECT_EQ(v.centre_x, c.centre_x);
        EXPECT_EQ(v.centre_y, c.centre_y);
        auto p = c.points.begin();
        for (size_t i = 0; i < v.relative.size(); ++i, ++p) {
            // The difference wraps in 16 bits like the centre: in the last case 32767 - (-14336) =
            // 47103 is stored as -18433.
            EXPECT_EQ(v.relative[i].first, static_cast<int16_t>(p->first - c.centre_x));
            EXPECT_EQ(v.relative[i].second, static_cast<int16_t>(p->second - c.centre_y));
        }
    }
}

// Shapes of every length from two points on, with coordinates anywhere in 16 bits: the box (from
// 4096/0), its centre and every relative point as worked out point by point, in the record, the
// buffer's points left as they were; and the same bytes where the writer's buffer has no room left for the points or
// the head, so that they go through its blocks.
TEST_F(FmtRecordShape, EveryLengthGivesTheBoxAndRelativePointsOfItsPoints) {
    // The fixed seed gives the same points on every run, so a failure can be repeated.
    std::mt19937 rng(26);
    // Spread 0 covers the whole 16-bit range. Spread 100 gives -100 to 3995, and 5000 gives -5000
    // to -905, where the box's maximum stays at its starting 0.
    auto coordinate = [&](int spread) {
        return static_cast<int16_t>(spread == 0 ? static_cast<int>(rng() % 65536) - 32768 : static_cast<int>(rng() % 4096) - spread);
    };
    std::vector<uint16_t> lengths;
    for (uint16_t n = 2; n <= 20; ++n) lengths.push_back(n);
    lengths.insert(lengths.end(), {63, 64, 65, 1023, 1024});
    for (uint16_t n : lengths) {
        for (int spread : {0, 100, 5000}) {
            std::vector<std::pair<int16_t, int16_t>> points;
            int16_t low_x = 4096, high_x = 0, low_y = 4096, high_y = 0;
            for (uint16_t i = 0; i < n; ++i) {
                const int16_t x = coordinate(spread), y = coordinate(spread);
                points.emplace_back(x, y);
                low_x = std::min(low_x, x), high_x = std::max(high_x, x);
                low_y = std::min(low_y, y), high_y = std::max(high_y, y);
            }
            // The inner cast wraps the sum before the shift; shifting the int sum first would give
            // another centre once it passes 32767.
            const int16_t cx = static_cast<int16_t>(static_cast<int16_t>(low_x + high_x + 1) >> 1);
            const int16_t cy = static_cast<int16_t>(static_cast<int16_t>(low_y + high_y + 1) >> 1);
            std::vector<std::pair<int16_t, int16_t>> relative;
            for (auto [x, y] : points) relative.emplace_back(static_cast<int16_t>(x - cx), static_cast<int16_t>(y - cy));

            Bytes records[3];
            for (int room : {0, 1, 2}) {  // room for all, for the head only, for neither
                // The filler leaves one byte less than needed: for n = 2, room 1 leaves 55 bytes
                // for a 56-byte record, and room 2 leaves 47 for the 48-byte head.
                Bytes filler(room == 0 ? 0 : kWriterBufferSize - (room == 1 ? 48 + 4 * n - 1 : 47), 0);
                out.clear();
                // Reopened for each round so that the filler alone decides how much room is left.
                open_writer(s->writer, append_to_bytes, &out);
                write_block(s->writer, filler.data(), filler.size());
                begin_object(s->pending, s->shape_pen);
                for (auto [x, y] : points) add_point(s->pending, x, y);
                ASSERT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 0);
                // The filler is skipped to leave the record alone. Whichever written() runs first
                // flushes everything, so the other adds nothing and both iterators stay valid.
                records[room].assign(written().begin() + static_cast<std::ptrdiff_t>(filler.size()), written().end());
                for (uint16_t i = 0; i < n; ++i) {
                    ASSERT_EQ(s->pending.points[i].x, points[i].first) << n << " " << i;
                    ASSERT_EQ(s->pending.points[i].y, points[i].second) << n << " " << i;
                }
            }
            const ShapeView v = shape_of(split_records(records[0]).at(0));
            EXPECT_EQ(v.centre_x, cx) << n;
            EXPECT_EQ(v.centre_y, cy) << n;
            EXPECT_EQ(v.relative, relative) << n;
            // Only the first record is decoded; the other two are held to its bytes.
            EXPECT_EQ(records[1], records[0]) << n;
            EXPECT_EQ(records[2], records[0]) << n;
        }
    }
}

TEST_F(FmtRecordShape, NoneColoursAreWrittenAsAllOnes) {
    set_line_colour(s->shape_pen, -1);
    shape({{0, 0}, {1, 1}});  // begin_object leaves the fill at none
    emit_object(s->writer, s->pending, s->shape_pen);
    FmtRecord r = only_record();
    // Record data starts after type and length, so the outline at byte 38 of the document is at 34
    // here, and the fill word at 36.
    EXPECT_EQ(r.data.at(34), 0xFF);
    EXPECT_EQ(record_word(r, 36), 0xFFFF);
}

TEST_F(FmtRecordShape, BackgroundRectangleCoversTheFrame) {
    set_pen(s->shape_pen, 7, 1, 2);
    write_background_rectangle(s->writer, s->pending, s->shape_pen, 0);
    FmtRecord r = only_record();
    EXPECT_EQ(r.data.size(), 64u);
    ShapeView v = shape_of(r);
    EXPECT_EQ(v.centre_x, 2048);
    EXPECT_EQ(v.centre_y, 2048);
    EXPECT_EQ(v.outline, 7);
    EXPECT_EQ(v.fill, 0);
    EXPECT_EQ(v.line_style, 1);
    EXPECT_EQ(v.line_width, 2);
    using P = std::pair<int16_t, int16_t>;
    // Added to the centre 2048, these give corners at 0 and 4095, and the fifth point repeats the
    // first to close the outline. The 64 bytes above are 44 + 5 * 4.
    EXPECT_EQ(v.relative, (std::vector<P>{{-2048, -2048}, {-2048, 2047}, {2047, 2047}, {2047, -2048}, {-2048, -2048}}));
}

TEST_F(FmtRecordShape, NothingIsWrittenWhileNoDocumentIsOpen) {
    close_writer(s->writer);
    // Cleared after closing, so anything that closing itself puts out doesn't count.
    out.clear();
    shape({{0, 0}, {1, 1}});
    emit_object(s->writer, s->pending, s->shape_pen);
    write_byte(s->writer, 1);
    EXPECT_TRUE(written().empty());
}

}  // namespace
