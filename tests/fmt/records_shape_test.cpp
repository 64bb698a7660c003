#include "fmt/shape_record.h"

#include "records_fixture.h"

namespace {

class FmtRecordShape : public RecordsFixture {
protected:
    void shape(std::initializer_list<std::pair<int, int>> points) {
        begin_object(s->pending, s->shape_pen);
        for (auto [x, y] : points) add_point(s->pending, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
};

TEST_F(FmtRecordShape, TwoPointsGiveTheWholeRecordFieldByField) {
    set_pen(s->shape_pen, 3, 2, 5);
    shape({{100, 200}, {300, 250}});
    s->pending.fill_colour = 6;
    EXPECT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 0);
    const Bytes& doc = written();
    ASSERT_EQ(doc.size(), 56u);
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
    EXPECT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 1);
    shape({{5, 5}});
    EXPECT_EQ(emit_object(s->writer, s->pending, s->shape_pen), 1);
    EXPECT_TRUE(written().empty());
}

TEST_F(FmtRecordShape, PointsBeyondTheBufferAreDropped) {
    begin_object(s->pending, s->shape_pen);
    for (int i = 0; i < 1500; ++i) add_point(s->pending, static_cast<int16_t>(i), static_cast<int16_t>(i % 7));
    emit_object(s->writer, s->pending, s->shape_pen);
    const Bytes& doc = written();
    ASSERT_EQ(doc.size(), 48u + 4u * 1024u);
    auto r = split_records(doc).at(0);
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
        out.clear();
        shape(c.points);
        emit_object(s->writer, s->pending, s->shape_pen);
        ShapeView v = shape_of(only_record());
        EXPECT_EQ(v.centre_x, c.centre_x);
        EXPECT_EQ(v.centre_y, c.centre_y);
        auto p = c.points.begin();
        for (size_t i = 0; i < v.relative.size(); ++i, ++p) {
            EXPECT_EQ(v.relative[i].first, static_cast<int16_t>(p->first - c.centre_x));
            EXPECT_EQ(v.relative[i].second, static_cast<int16_t>(p->second - c.centre_y));
        }
    }
}

TEST_F(FmtRecordShape, NoneColoursAreWrittenAsAllOnes) {
    set_line_colour(s->shape_pen, -1);
    shape({{0, 0}, {1, 1}});  // begin_object leaves the fill at none
    emit_object(s->writer, s->pending, s->shape_pen);
    FmtRecord r = only_record();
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
    EXPECT_EQ(v.relative, (std::vector<P>{{-2048, -2048}, {-2048, 2047}, {2047, 2047}, {2047, -2048}, {-2048, -2048}}));
}

TEST_F(FmtRecordShape, NothingIsWrittenWhileNoDocumentIsOpen) {
    close_writer(s->writer);
    out.clear();
    shape({{0, 0}, {1, 1}});
    emit_object(s->writer, s->pending, s->shape_pen);
    write_byte(s->writer, 1);
    EXPECT_TRUE(written().empty());
}

}  // namespace
