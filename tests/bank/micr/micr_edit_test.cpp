// The MICR set-up of a bank account against the stored record and another station's changes.
#include "bank/micr/micr_edit.hpp"
#include "bank/micr/micr_record.hpp"
#include "tests/bank/micr/micr_support.hpp"

#include "records/layouts/cshact.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <chrono>
#include <thread>

namespace vuro::bank::micr {
namespace {

using namespace testing;

using namespace std::chrono_literals;
namespace st = files::status;

const std::string k_path = "12\\CSHKRN.DAT";

// The text in the reserved tail makes it visible whether a save keeps bytes that the window does
// not edit.
const std::string k_stored = with(with(new_micr_record(bank_record()), kr::micr_segment_1, "SEG1"),
                                  kr::filler_197, "kept tail");

// Two handles stand on the same file: cshkrn belongs to the set-up under test, other plays the
// second station. Locks taken through one are therefore seen by the other.
class MicrEdit : public frame::testing::FrameFixture {
  protected:
    MicrEdit() : frame(make_frame(frame::k_bank_setup)) {
        std::filesystem::create_directories(work() / "12");
        // Opening for output creates the empty file, which must exist before both handles open it
        // for update.
        files::File create(k_path, files::FileSpec::of(kr::k_layout));
        create.open(files::OpenMode::output);
        create.close();
        EXPECT_EQ(cshkrn.open(files::OpenMode::io), st::ok);
        EXPECT_EQ(other.open(files::OpenMode::io), st::ok);
    }
    void store(const std::string& record) {
        // The read fills its argument, so it gets a copy that supplies the key; record keeps the
        // text to be stored. A record that is found is held by this read until the rewrite.
        std::string found = record;
        if (other.read(found) == st::ok)
            ASSERT_EQ(other.rewrite(record), st::ok);
        else
            ASSERT_EQ(other.write(record), st::ok);
    }
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        std::string record(kr::k_length, ' ');
        // A handle of its own, reading without locks, sees the file as it is and leaves the locks
        // of the two stations alone.
        files::File reader(k_path, files::FileSpec::of(kr::k_layout));
        reader.open(files::OpenMode::input);
        while (reader.read_next(record, files::Lock::none) == st::ok)
            out.push_back(record);
        return out;
    }
    // Runs the set-up with one step per opening of the window; each step edits the copy it is
    // shown and answers a key word. The copies shown are kept.
    void run(std::vector<std::function<std::int16_t(std::string&)>> steps) {
        std::size_t at = 0;
        edit_micr_record(files, bank_record(), [&](std::string& edit) -> std::int16_t {
            shown.push_back(edit);
            // An unexpected opening is answered with cancel, so the test fails with a message
            // instead of reading past the last step.
            if (at >= steps.size()) {
                ADD_FAILURE() << "the window opened once more than expected";
                return k_cancel_key;
            }
            return steps[at++](edit);
        });
        EXPECT_EQ(at, steps.size()) << "the window opened fewer times than expected";
    }
    std::vector<std::string> box_lines() const {
        std::vector<std::string> out;
        for (const frame::testing::SeenBox& box : boxes())
            out.push_back(std::string(records::trimmed(box.line_1)) + "|" +
                          std::string(records::trimmed(box.line_2)));
        return out;
    }

    frame::Frame frame;
    files::File cshkrn{k_path, files::FileSpec::of(kr::k_layout)};
    files::File other{k_path, files::FileSpec::of(kr::k_layout)};
    std::string record_area;
    // Members are built in the order of their declaration, so frame, cshkrn and record_area must
    // stay above this one.
    MicrFiles files{frame, cshkrn, record_area};
    std::vector<std::string> shown;
};

std::function<std::int16_t(std::string&)> answer(std::int16_t key,
                                                 std::function<void(std::string&)> edit = {}) {
    // Key and edit are captured by value because the step runs after answer has returned. An empty
    // edit means the key alone is answered.
    return [key, edit](std::string& copy) {
        if (edit)
            edit(copy);
        return key;
    };
}

TEST_F(MicrEdit, NewRecordIsWrittenOnlyAfterOk) {
    // Only the OK key may write: cancel, a negative key and zero each leave the file empty.
    for (std::int16_t key : {k_cancel_key, std::int16_t{-5}, std::int16_t{0}}) {
        run({answer(key)});
        EXPECT_TRUE(stored().empty()) << key;
    }
    run({answer(k_ok_key,
                [](std::string& copy) { records::put_text(copy, kr::micr_segment_1, "SEG1"); })});
    // The copy is kept before the step edits it, so this is the untouched new record, without
    // SEG1.
    EXPECT_EQ(shown.back(), new_micr_record(bank_record()));
    EXPECT_EQ(stored(), std::vector<std::string>{
                            with(new_micr_record(bank_record()), kr::micr_segment_1, "SEG1")});
}

TEST_F(MicrEdit, RecordThatCannotBeReadOpensNoWindow) {
    // A closed handle makes the first read fail. The empty list of steps then demands that no
    // window opens at all.
    cshkrn.close();
    run({});
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].line_2.find("File = CSHKRN"), std::string::npos) << boxes()[0].line_2;
}

TEST_F(MicrEdit, RecordCreatedMeanwhileElsewhereReopensTheWindowOnIt) {
    // The store happens while the window is open: the set-up found no record at first, but meets
    // one when it saves. It must not overwrite it, and the second opening shows the other
    // station's record.
    run({answer(k_ok_key, [&](std::string&) { store(k_stored); }), answer(k_cancel_key)});
    EXPECT_EQ(shown.at(1), k_stored);
    EXPECT_EQ(stored(), std::vector<std::string>{k_stored});
    EXPECT_EQ(
        box_lines(),
        std::vector<std::string>{
            "[The MICR record was created at another station.|[Please check it and save again."});
}

TEST_F(MicrEdit, ChangesMergeWithWhatAnotherStationStored) {
    store(k_stored);
    run({answer(k_ok_key, [&](std::string& copy) {
        records::put_text(copy, kr::bank_line_1, "Mine");
        store(with(with(k_stored, kr::bank_line_2, "Theirs"), kr::filler_197, "their tail"));
    })});
    EXPECT_EQ(stored(), std::vector<std::string>{with(with(with(k_stored, kr::bank_line_1, "Mine"),
                                                           kr::bank_line_2, "Theirs"),
                                                      kr::filler_197, "their tail")});
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MicrEdit, OkWithoutAChangeRewritesNothing) {
    store(k_stored);
    run({answer(k_ok_key,
                [&](std::string&) { store(with(k_stored, kr::bank_line_2, "Theirs")); })});
    EXPECT_EQ(stored(), std::vector<std::string>{with(k_stored, kr::bank_line_2, "Theirs")});
}

TEST_F(MicrEdit, ConflictStoresNothingAndReopensOnTheStoredRecord) {
    store(k_stored);
    const std::string theirs = with(k_stored, kr::bank_line_1, "Theirs");
    run({answer(k_ok_key,
                [&](std::string& copy) {
                    records::put_text(copy, kr::bank_line_1, "Mine");
                    records::put_text(copy, kr::bank_line_2, "Mine too");
                    store(theirs);
                }),
         answer(k_cancel_key)});
    EXPECT_EQ(shown.at(1), theirs);
    EXPECT_EQ(stored(), std::vector<std::string>{theirs});
    EXPECT_EQ(box_lines(),
              std::vector<std::string>{"[The MICR record was changed at another station.|"
                                       "[Your changes were not saved. Please enter them again."});
    // The record is not left locked.
    std::string probe = k_stored;
    EXPECT_EQ(other.read(probe), st::ok);
}

TEST_F(MicrEdit, RecordDeletedMeanwhileStoresNothing) {
    store(k_stored);
    run({answer(k_ok_key, [&](std::string& copy) {
        records::put_text(copy, kr::bank_line_1, "Mine");
        // The record is read first to hold it, then erased. The save must not bring it back, and
        // with a single step given, the window may not open again.
        std::string gone = k_stored;
        ASSERT_EQ(other.read(gone), st::ok);
        ASSERT_EQ(other.erase(gone), st::ok);
    })});
    EXPECT_TRUE(stored().empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(records::trimmed(boxes()[0].line_1),
              "[The MICR record was deleted at another station.");
}

TEST_F(MicrEdit, RecordLockedAtTheFirstReadIsEditedAsStored) {
    store(k_stored);
    std::string held = k_stored;
    // The lock stays held through the whole run; the first read must still deliver the record for
    // display.
    ASSERT_EQ(other.read(held), st::ok);
    run({answer(k_cancel_key)});
    EXPECT_EQ(shown.at(0), k_stored);
}

TEST_F(MicrEdit, LockReleasedWithinTheWaitIsWaitedFor) {
    store(k_stored);
    std::thread station;
    run({answer(k_ok_key, [&](std::string& copy) {
        records::put_text(copy, kr::bank_line_1, "Mine");
        std::string held = k_stored;
        // The lock is taken before OK is answered, so the save is certain to meet it. The thread's
        // rewrite frees it after 600 ms, and the save must then merge with the text just stored,
        // not with what it read at the start.
        ASSERT_EQ(other.read(held), st::ok);
        station = std::thread([&] {
            std::this_thread::sleep_for(600ms);
            other.rewrite(with(k_stored, kr::bank_line_2, "Theirs"));
        });
    })});
    // The thread uses the fixture's handle and must have ended before the file is checked and the
    // fixture goes.
    station.join();
    EXPECT_EQ(stored(), std::vector<std::string>{with(with(k_stored, kr::bank_line_1, "Mine"),
                                                      kr::bank_line_2, "Theirs")});
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MicrEdit, LockHeldPastTheWaitReopensOnTheUsersCopy) {
    store(k_stored);
    // Declared outside the step because the lock outlives it: it is released only in the second
    // step, after the wait has run out once.
    std::string held = k_stored;
    const std::string mine = with(k_stored, kr::bank_line_1, "Mine");
    run({answer(k_ok_key,
                [&](std::string& copy) {
                    copy = mine;
                    ASSERT_EQ(other.read(held), st::ok);
                }),
         answer(k_ok_key, [&](std::string&) { other.unlock(); })});
    // Unlike after a conflict, the user's entries are kept. The second OK makes no further edit
    // and still saves, so changes are measured against the record first read, not against the copy
    // shown again.
    EXPECT_EQ(shown.at(1), mine);
    EXPECT_EQ(box_lines(), std::vector<std::string>{
                               "[The record is in use at another station.|[Please try again."});
    EXPECT_EQ(stored(), std::vector<std::string>{mine}) << "saved at the second OK";
}

} // namespace
} // namespace vuro::bank::micr
