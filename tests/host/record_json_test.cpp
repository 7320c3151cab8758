/*
 * Checks the conversion between one fixed-length record and one JSON object, without any data
 * file. record_to_json decodes the fields by their layout and record_from_json encodes them again;
 * when a number's bytes can't be reproduced from its value, the whole record goes out as a single
 * raw string instead. The tables pin down the stored bytes of accepted values and the field and
 * message of each refusal.
 */
#include "host/hostdata/error.hpp"
#include "host/hostdata/record_json.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/gltrxs.hpp"
#include "records/layouts/registry.hpp"
#include "tests/host/sample_records.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vuro;
using namespace vuro::hostdata;
using vuro::hostdata::testing::sample_record;

namespace {

const records::Layout& apopen_layout = records::apopen::k_layout;

// Takes ints so that values above 0x7F can be written plainly, and appends them one by one so that
// zero bytes are kept.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The record through a JSON line and back, as load reads what dump wrote.
std::string through_json_line(const records::Layout& layout, const std::string& record) {
    const std::string line = record_to_json(layout, record).dump(-1, ' ', true);
    return record_from_json(layout, Json::parse(line));
}

} // namespace

TEST(RecordJson, EveryLayoutRoundTripsByNamedFields) {
    for (const records::Layout& layout : records::all_layouts()) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(layout.name) + " record " + std::to_string(i));
            const std::string record = sample_record(layout, i);
            const Json object = record_to_json(layout, record);
            // A record dumped raw would survive the round trip without any field being decoded, so
            // raw has to be ruled out first.
            EXPECT_FALSE(object.contains("raw")) << object.dump();
            EXPECT_EQ(object.size(), layout.fields.size());
            EXPECT_EQ(through_json_line(layout, record), record);
        }
    }
}

TEST(RecordJson, ValuesAsDumped) {
    // An empty object gives a complete record of default values to build on.
    std::string record = record_from_json(apopen_layout, Json::object());
    records::put_text(record, records::apopen::voucher_status, "1");
    records::put_number(record, records::apopen::voucher_number, 42);
    // Numbers are put in units of the last decimal: -12345 in a field with 2 decimals dumps as
    // -123.45, and 5 as 0.05.
    records::put_number(record, records::apopen::invoice_amount, -12345);
    records::put_number(record, records::apopen::voucher_amount, 5);
    const Json object = record_to_json(apopen_layout, record);
    EXPECT_EQ(object.begin().key(), "VOUCHER_STATUS"); // layout order
    EXPECT_EQ(object["VOUCHER_STATUS"], "1");
    EXPECT_EQ(object["VOUCHER_NUMBER"], "000042");
    EXPECT_EQ(object["INVOICE_AMOUNT"], "-123.45");
    EXPECT_EQ(object["VOUCHER_AMOUNT"], "0.05");
    EXPECT_EQ(object["PAYMENT_AMOUNT"], "0.00");

    // Amounts between -1 and 0 need their own check: -1 divided by 100 is 0 in integers, which
    // would lose the minus.
    const std::string gl =
        record_from_json(records::gltrxs::k_layout, Json{{"GL_AMOUNT", "-0.01"}});
    EXPECT_EQ(records::get_number(gl, records::gltrxs::gl_amount), -1);
    EXPECT_EQ(record_to_json(records::gltrxs::k_layout, gl)["GL_AMOUNT"], "-0.01");
}

TEST(RecordJson, MissingFieldsAreSpacesAndZeros) {
    const std::string record = record_from_json(apopen_layout, Json{{"VOUCHER_STATUS", "1"}});
    ASSERT_EQ(record.size(), records::apopen::k_length);
    // The status takes one byte; the six after it belong to text that was not given and are
    // spaces.
    EXPECT_EQ(record.substr(0, 7), "1      ");
    EXPECT_EQ(records::get_text(record, records::apopen::voucher_number), "000000");
    // Packed zero is not made of zero bytes alone: the last half byte holds the sign, 0xC for
    // plus.
    EXPECT_EQ(records::get_text(record, records::apopen::invoice_amount),
              bytes({0, 0, 0, 0, 0, 0x0C}));
    EXPECT_EQ(records::get_text(record, records::apopen::voucher_bank_code), "  ");
}

// Each accepted way of writing a value, and the bytes it gives.
TEST(RecordJson, AcceptedValues) {
    struct Case {
        const char* id;
        const char* json;
        const records::Field& field;
        std::string stored;
    };
    // Packed fields hold one digit per half byte and the sign, 0xC or 0xD, in the last, so six
    // bytes take eleven digits: -123.45 becomes 00 00 00 12 34 5D. The float -0.29 needs rounding,
    // since 0.29 times 100 comes out slightly below 29 in binary. Text is stored as one byte per
    // character up to U+00FF and filled with spaces to its 15 bytes.
    const Case cases[] = {
        {"digits-string", R"({"VOUCHER_NUMBER": "123"})", records::apopen::voucher_number,
         "000123"},
        {"digits-int", R"({"VOUCHER_NUMBER": 999999})", records::apopen::voucher_number, "999999"},
        {"digits-float-whole", R"({"VOUCHER_NUMBER": 7.0})", records::apopen::voucher_number,
         "000007"},
        {"packed-string", R"({"INVOICE_AMOUNT": "-123.45"})", records::apopen::invoice_amount,
         bytes({0, 0, 0, 0x12, 0x34, 0x5D})},
        {"packed-one-decimal", R"({"INVOICE_AMOUNT": "+1.5"})", records::apopen::invoice_amount,
         bytes({0, 0, 0, 0, 0x15, 0x0C})},
        {"packed-int", R"({"INVOICE_AMOUNT": 100})", records::apopen::invoice_amount,
         bytes({0, 0, 0, 0x10, 0x00, 0x0C})},
        {"packed-float", R"({"INVOICE_AMOUNT": -0.29})", records::apopen::invoice_amount,
         bytes({0, 0, 0, 0, 0x02, 0x9D})},
        {"packed-max", R"({"INVOICE_AMOUNT": "-999999999.99"})", records::apopen::invoice_amount,
         bytes({0x99, 0x99, 0x99, 0x99, 0x99, 0x9D})},
        {"text-bytes", R"({"INVOICE_REFERENCE": "a\u0000\u00ff\u00e9\"\\"})",
         records::apopen::invoice_reference, bytes({'a', 0, 0xFF, 0xE9, '"', '\\'}) + "         "},
        {"text-utf8", "{\"INVOICE_REFERENCE\": \"\xC3\xA9\"}", records::apopen::invoice_reference,
         bytes({0xE9}) + std::string(14, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string record = record_from_json(apopen_layout, Json::parse(c.json));
        EXPECT_EQ(records::get_text(record, c.field), c.stored);
    }
}

TEST(RecordJson, RawRecordsKeepEveryByte) {
    std::string record(records::apopen::k_length, '\0');
    // Over 134 bytes the values run from 255 down to 122 without a repeat, so a lost or swapped
    // byte can't go unnoticed.
    for (std::size_t k = 0; k < record.size(); ++k)
        record[k] = static_cast<char>(255 - k % 256);
    const Json raw{{"raw", text_of_bytes(record)}};
    // First the object itself is converted, then the same object after a trip through escaped
    // text, which is how it stands in a dump.
    EXPECT_EQ(record_from_json(apopen_layout, raw), record);
    EXPECT_EQ(record_from_json(apopen_layout, Json::parse(raw.dump(-1, ' ', true))), record);
}

// Numeric bytes that decode to no value, or to one that writes back other bytes, make the
// dump give the whole record raw.
TEST(RecordJson, UndecodableNumbersDumpRaw) {
    struct Case {
        const char* id;
        std::string packed;
    };
    // Spaces have no sign half byte, and 0xA is no digit. The other two can be read as 123 and 0,
    // but those values are written as 12 3C and 00 0C, so dumping the number would change the
    // record.
    const Case cases[] = {
        {"spaces", "      "},
        {"plus-sign-f", bytes({0, 0, 0, 0, 0x12, 0x3F})},
        {"negative-zero", bytes({0, 0, 0, 0, 0, 0x0D})},
        {"bad-digit", bytes({0, 0, 0, 0, 0xA0, 0x0C})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string record = sample_record(apopen_layout, 1);
        // Six bytes replace six, so the fields behind keep their offsets.
        record.replace(records::apopen::payment_amount.offset, 6, c.packed);
        const Json object = record_to_json(apopen_layout, record);
        ASSERT_TRUE(object.contains("raw")) << object.dump();
        EXPECT_EQ(object.size(), 1u);
        EXPECT_EQ(through_json_line(apopen_layout, record), record);
    }
    // Digit fields follow the same rule: blanks are not a number, and turning them into 000000
    // would change the record.
    std::string blank_digits = sample_record(apopen_layout, 1);
    records::put_text(blank_digits, records::apopen::voucher_number, "");
    EXPECT_TRUE(record_to_json(apopen_layout, blank_digits).contains("raw"));
}

TEST(RecordJson, BadValuesNameTheField) {
    struct Case {
        const char* id;
        const char* json;
        // Empty for the array, where there is no field to name.
        const char* field;
        const char* message;
    };
    // Several limits follow from the widths: 1234567 has seven digits for a field of six, and
    // 1000000000.00 needs twelve where eleven fit. 18446744073709551615 is the largest unsigned
    // 64-bit value, beyond what a signed one holds. In raw-mixed the raw string also has the wrong
    // length, yet the message is about the second member.
    const Case cases[] = {
        {"array", "[1]", "", "expects a JSON object"},
        {"unknown", R"({"NO_SUCH": "x"})", "NO_SUCH", "no such field in APOPEN"},
        {"text-number", R"({"VOUCHER_STATUS": 1})", "VOUCHER_STATUS", "expects a string"},
        {"text-long", R"({"VOUCHER_STATUS": "12"})", "VOUCHER_STATUS", "2 characters"},
        {"text-wide", R"({"INVOICE_REFERENCE": "\u0100"})", "INVOICE_REFERENCE", "above U+00FF"},
        {"digits-negative", R"({"VOUCHER_NUMBER": "-5"})", "VOUCHER_NUMBER", "negative"},
        {"digits-negative-int", R"({"VOUCHER_NUMBER": -5})", "VOUCHER_NUMBER", "negative"},
        {"digits-long", R"({"VOUCHER_NUMBER": 1234567})", "VOUCHER_NUMBER", "does not fit"},
        {"digits-letters", R"({"VOUCHER_NUMBER": "12a"})", "VOUCHER_NUMBER", "not a number"},
        {"digits-blank", R"({"VOUCHER_NUMBER": ""})", "VOUCHER_NUMBER", "not a number"},
        {"digits-fraction", R"({"VOUCHER_NUMBER": "1.5"})", "VOUCHER_NUMBER",
         "more than 0 decimals"},
        {"packed-decimals", R"({"INVOICE_AMOUNT": "1.234"})", "INVOICE_AMOUNT", "more than 2"},
        {"packed-float", R"({"INVOICE_AMOUNT": 1.234})", "INVOICE_AMOUNT", "more than 2"},
        {"packed-large", R"({"INVOICE_AMOUNT": "1000000000.00"})", "INVOICE_AMOUNT",
         "does not fit"},
        {"packed-huge", R"({"INVOICE_AMOUNT": "99999999999999999999"})", "INVOICE_AMOUNT",
         "too many digits"},
        {"packed-huge-int", R"({"INVOICE_AMOUNT": 18446744073709551615})", "INVOICE_AMOUNT",
         "too large"},
        {"packed-point", R"({"INVOICE_AMOUNT": "5."})", "INVOICE_AMOUNT", "not a number"},
        {"packed-bool", R"({"INVOICE_AMOUNT": true})", "INVOICE_AMOUNT", "expects a number"},
        {"raw-short", R"({"raw": "abc"})", "raw", "3 bytes, a APOPEN record has 134"},
        {"raw-number", R"({"raw": 5})", "raw", "expects a string"},
        {"raw-mixed", R"({"raw": "", "VOUCHER_STATUS": "1"})", "raw", "stands alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        try {
            record_from_json(apopen_layout, Json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}
