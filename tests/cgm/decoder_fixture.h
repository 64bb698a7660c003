// A session reading a metafile from memory, with an element lister and a way to stand inside an
// element's parameters.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cgm/element_framing.h"
#include "cgm/element_layouts.h"
#include "convert/element_table.h"
#include "cgm/metafile_reader.h"
#include "cgm/parameter_format.h"
#include "convert/conversion.h"
#include "cgm/parameters.h"
#include "support/cgm_builder.h"
#include "support/convert.h"

struct ListedElement {
    uint16_t element_class;
    uint16_t element_id;
    bool operator==(const ListedElement&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ListedElement& e) {
    return out << e.element_class << "/" << e.element_id;
}

class DecoderTest : public ::testing::Test {
protected:
    std::unique_ptr<Session> session = fresh_session();
    Session& s = *session;
    Bytes data;

    // Opens `bytes` as the metafile and resets the descriptor state, as a conversion does.
    void open(const Bytes& bytes) {
        data = bytes;
        ASSERT_TRUE(open_metafile_memory(s.decoder.reader, data.data(), data.size()));
        s.decoder.descriptor = DescriptorState{};
        reset_colour_table(s.colours);
    }

    // Stands inside one element of a single partition whose parameter bytes are `params`; `after`
    // follows the element in the file.
    void inside(const Bytes& params, const Bytes& after = {}) {
        data = params;
        data.insert(data.end(), after.begin(), after.end());
        ASSERT_TRUE(open_metafile_memory(s.decoder.reader, data.data(), data.size()));
        s.decoder.header = ElementHeader{9, 0, static_cast<uint16_t>(params.size()), false,
                                 static_cast<uint16_t>(params.size()), params.size() % 2 != 0};
    }

    // Bytes of the file taken so far.
    size_t consumed() const {
        return s.decoder.reader.memory_position - (s.decoder.reader.end_of_data - s.decoder.reader.read_position);
    }

    // Reads elements until the end of the file (at most `limit`), listing each one framed.
    std::vector<ListedElement> list_elements(size_t limit = 1000000) {
        std::vector<ListedElement> listed;
        // Each element is framed and listed, then converted, as the conversion loop takes it.
        for (size_t n = 0; n < limit && read_element(s.decoder) == 0; ++n) {
            const ElementHeader& h = s.decoder.header;
            listed.push_back({h.element_class, h.element_id});
            run_element_row(s);
            skip_rest_of_element(s.decoder);
        }
        return listed;
    }

    // Runs one element through the decoder; its result.
    int run_element(int cls, int id, const Params& params) {
        CgmBuilder b;
        b.element(cls, id, params);
        feed(b.bytes());
        return convert_next_element(s);
    }

    // Replaces the source without touching the decoder state (elements of the same file).
    void feed(const Bytes& bytes) {
        data = bytes;
        ASSERT_TRUE(open_metafile_memory(s.decoder.reader, data.data(), data.size()));
    }
};
