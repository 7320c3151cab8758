/*
 * Runs record operations for indexed and relative files against one SQLite connection. A read or
 * START turns its request into a Position, find() seeks from it and leaves the row in m_found, and
 * deliver() copies that row to the caller of a read. The operation then sets m_place and
 * m_position, from which the next sequential read goes on. REWRITE and DELETE share change(),
 * which brackets its statement with the lock file's change counts. Reads, STARTs, writes and
 * changes begin with a LockScope, so that the lock kept in m_held by an earlier read is either
 * taken over or released on return.
 */
#include "platform/files/keyed_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace vuro::files {

namespace {

// SQLite row ids are signed 64-bit, so this bounds record numbers; start_key also uses it as an
// order number that no duplicate can exceed.
constexpr std::int64_t k_largest = std::numeric_limits<std::int64_t>::max();
// How often a locking read looks again for a record that others keep changing under it.
constexpr int k_attempts = 16;

// Statement slots: four seeks per key, one fetch per key, then the single statements.
enum class Single : std::size_t {
    insert,
    insert_ascending,
    insert_next,
    update,
    update_data,
    remove,
    count
};

} // namespace

// The record lock that the last READ kept is released when the next operation ends, unless
// that operation takes the same record's lock over.
class KeyedFile::LockScope {
  public:
    // `kept` means the lock was already held before this call, so a record sought in this
    // operation could not change in between; `acquired` means it is new, and hold_found() must
    // check the record again.
    enum class Take : std::uint8_t { kept, acquired, conflict, failed };

    // Empties m_held at once: from here on it names only a lock that the current operation has
    // taken or taken over. An operation that returns early therefore keeps no lock.
    explicit LockScope(KeyedFile& file)
        : m_file(file), m_previous(std::exchange(file.m_held, std::nullopt)) {}
    // Still set only when take() did not claim the old slot for this operation.
    ~LockScope() {
        if (m_previous)
            m_file.m_locks.unlock_record(*m_previous);
    }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

    Take take(std::uint64_t slot) {
        // Taken earlier in this same operation, as when read_key() locks by prime key and
        // hold_found() then asks for the same slot.
        if (m_file.m_held == slot)
            return Take::kept;
        // m_held can name a single slot. Overwriting it without the unlock would leave the old
        // slot locked with nothing left to release it.
        if (m_file.m_held)
            drop(*m_file.m_held);
        // The earlier read's lock passes to this operation without being let go, so no other
        // handle can slip in between a READ and its REWRITE. Clearing m_previous stops the
        // destructor from unlocking it.
        if (m_previous == slot) {
            m_previous.reset();
            m_file.m_held = slot;
            return Take::kept;
        }
        // The earlier read's lock on another slot is still held here and goes only when the scope
        // ends. After a locking read of slot 5, a locking read of slot 8 holds both for a moment,
        // then 8 alone.
        switch (m_file.m_locks.lock_record(slot)) {
        case LockFile::Result::acquired:
            m_file.m_held = slot;
            return Take::acquired;
        case LockFile::Result::conflict:
            return Take::conflict;
        case LockFile::Result::failed:
            break;
        }
        return Take::failed;
    }

    // take() as a status: "00" once the lock is held, "9D" when another handle has it.
    FileStatus lock(std::uint64_t slot) {
        switch (take(slot)) {
        case Take::conflict:
            return status::record_locked;
        case Take::failed:
            return status::permanent_error;
        default:
            return status::ok;
        }
    }

    // Does nothing unless `slot` is the one held, so failure paths may call it without knowing
    // whether a lock was taken.
    void drop(std::uint64_t slot) {
        if (m_file.m_held != slot)
            return;
        m_file.m_locks.unlock_record(slot);
        m_file.m_held.reset();
    }

  private:
    KeyedFile& m_file;
    std::optional<std::uint64_t> m_previous;
};

// With 2 keys the statement table has 2 * 5 + 6 = 16 slots: seeks 0 to 7, fetches 8 and 9, single
// statements 10 to 15. lowest(0) reads m_spec and m_schema, which the class declares, and so
// initialises, before m_position.
KeyedFile::KeyedFile(OpenMode mode, const FileSpec& spec, sqlite::Connection db, LockFile locks)
    : Impl(mode), m_spec(spec), m_schema(m_spec), m_db(std::move(db)), m_locks(std::move(locks)),
      m_statements(m_schema.key_count() * 5 + static_cast<std::size_t>(Single::count)),
      m_position(lowest(0)) {}

KeyedFile::~KeyedFile() = default;

FileStatus KeyedFile::close() {
    // Statements go before the connection, since SQLite does not fully close a connection that
    // still has unfinalized ones. The table stays empty afterwards, so no operation that uses a
    // statement may follow close().
    m_statements.clear();
    m_db.close();
    m_locks.close();
    m_held.reset();
    return status::ok;
}

// Builds the SQL text and prepares it only on the first use of a slot; later calls reuse the
// statement. A slot must therefore always stand for the same SQL. `out` points into m_statements,
// which keeps its size until close().
template <class MakeSql>
int KeyedFile::prepared(std::size_t slot, MakeSql make_sql, const sqlite::Statement*& out) {
    sqlite::Statement& statement = m_statements[slot];
    int rc = statement ? SQLITE_OK : m_db.prepare(make_sql(), statement);
    out = &statement;
    return rc;
}

// The result is a view into `record`, valid only as long as those bytes stay in place. Callers
// that keep a key copy it into a Position.
std::string_view KeyedFile::key_of(std::string_view record, std::size_t key) const {
    const records::KeySpec& spec = m_spec.keys[key];
    return record.substr(spec.offset, spec.length);
}

// For a key without duplicates the order number is 0, as take_row() sets it, so the key's bytes
// alone decide the position.
KeyedFile::Position KeyedFile::position_of(std::size_t key, const Found& found) const {
    if (m_schema.relative())
        return {{}, found.id};
    return {std::string(key_of(found.data, key)), found.order};
}

// A start for a not_less seek from the front: zero bytes over the key's full length with order 0,
// or record number 0, which lies below the first valid number, 1.
KeyedFile::Position KeyedFile::lowest(std::size_t key) const {
    if (m_schema.relative())
        return {};
    return {std::string(m_spec.keys[key].length, '\0'), 0};
}

// Locks go by the prime key even when the record was found by an alternate one, so that handles
// reading by different keys meet at the same slot.
std::uint64_t KeyedFile::slot_of_record(std::string_view record) const {
    return lock_slot_of_key(key_of(record, 0));
}

// Order numbers are left out of the comparison: an exact search asks with order 0, while the
// record it finds carries its own.
bool KeyedFile::matches(std::size_t key, const Position& exact) const {
    if (m_schema.relative())
        return m_found.id == exact.number;
    return key_of(m_found.data, key) == exact.key;
}

// Copies the current row into m_found and, for a key with duplicates, steps once more to see
// whether the next row has the same key. Returns SQLITE_ROW when a record was found, even if that
// second step reached the end.
int KeyedFile::take_row(sqlite::Run& run, std::size_t key) {
    int rc = run.step();
    if (rc != SQLITE_ROW)
        return rc;
    bool duplicates = m_schema.duplicates(key);
    m_found.id = run.integer(0);
    // A copy is needed because SQLite's column data does not outlive the next step.
    m_found.data.assign(run.blob(1));
    m_found.order = duplicates ? run.integer(2) : 0;
    m_found.duplicate_follows = false;
    // A record whose length the spec does not accept is not compared any further; deliver()
    // answers it with permanent_error.
    if (!duplicates || !m_spec.holds(m_found.data.size()))
        return SQLITE_ROW;
    rc = run.step();
    if (rc == SQLITE_ROW)
        m_found.duplicate_follows = key_of(run.blob(1), key) == key_of(m_found.data, key);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_ROW : rc;
}

int KeyedFile::seek(std::size_t key, Compare compare, const Position& from) {
    const sqlite::Statement* statement = nullptr;
    std::size_t slot = key * 4 + static_cast<std::size_t>(compare);
    if (int rc = prepared(
            slot, [&] { return m_schema.seek_sql(key, compare); }, statement))
        return rc;
    sqlite::Run run(*statement);
    if (m_schema.relative()) {
        run.bind(1, from.number);
    } else {
        // The order number is a second parameter only where the key allows duplicates. Reading on
        // after ("RED", 1) then reaches ("RED", 2) rather than skipping the rest of "RED".
        run.bind(1, from.key);
        if (m_schema.duplicates(key))
            run.bind(2, from.number);
    }
    return take_row(run, key);
}

int KeyedFile::fetch(std::size_t key, std::int64_t id) {
    const sqlite::Statement* statement = nullptr;
    std::size_t slot = m_schema.key_count() * 4 + key;
    if (int rc = prepared(
            slot, [&] { return m_schema.fetch_sql(key); }, statement))
        return rc;
    sqlite::Run run(*statement);
    run.bind(1, id);
    return take_row(run, key);
}

// Locks the record in m_found and makes sure it is still the one the seek saw. `ended_before` must
// have been read before that seek. `moved` tells find() to seek again, and by then the lock is
// released.
KeyedFile::Hold KeyedFile::hold_found(std::size_t key, std::uint64_t ended_before,
                                      LockScope& scope) {
    std::uint64_t slot =
        m_schema.relative() ? static_cast<std::uint64_t>(m_found.id) : slot_of_record(m_found.data);
    switch (scope.take(slot)) {
    case LockScope::Take::kept:
        return Hold::held;
    case LockScope::Take::conflict:
        return Hold::locked_elsewhere;
    case LockScope::Take::failed:
        return Hold::failed;
    case LockScope::Take::acquired:
        break;
    }
    // The cheap way out: with no change under way or begun since the count was read, the bytes in
    // m_found are current and need no second fetch.
    if (m_locks.unchanged_since(ended_before))
        return Hold::held;
    // A change may have been under way at the seek, or begun since: fetch the record again
    // under the lock.
    Position before = position_of(key, m_found);
    // fetch() overwrites m_found, so the position and this flag are saved first. The flag is put
    // back because a fetch by id does not look at the neighbouring records.
    bool duplicate_follows = m_found.duplicate_follows;
    int rc = fetch(key, m_found.id);
    if (rc == SQLITE_ROW && position_of(key, m_found) == before) {
        m_found.duplicate_follows = duplicate_follows;
        return Hold::held;
    }
    // The record was deleted or its key changed, so the lock is on a record that no longer answers
    // the request.
    scope.drop(slot);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? Hold::moved : Hold::failed;
}

// Seeks and, for a locking read, holds the record found. "10" when there is none, "23" when
// the record found is not the `exact` one asked for.
FileStatus KeyedFile::find(std::size_t key, Compare compare, const Position& from,
                           const Position* exact, Lock lock, LockScope& scope) {
    for (int attempt = 0; attempt < k_attempts; ++attempt) {
        // Read before the seek: a count taken afterwards would miss a change that ended between
        // the seek and the count, and stale bytes would pass as current.
        std::uint64_t ended_before = locking(lock) ? m_locks.changes_ended() : 0;
        int rc = seek(key, compare, from);
        if (rc == SQLITE_DONE)
            return status::end_of_file;
        if (rc != SQLITE_ROW)
            return sqlite::status_of(rc);
        // A not_less seek may land beyond the key asked for. With "A" and "C" stored, a search for
        // "B" finds "C" and ends here, before any lock is taken on "C".
        if (exact && !matches(key, *exact))
            return status::not_found;
        if (!locking(lock))
            return status::ok;
        switch (hold_found(key, ended_before, scope)) {
        case Hold::held:
            return status::ok;
        case Hold::locked_elsewhere:
            return status::record_locked;
        case Hold::failed:
            return status::permanent_error;
        case Hold::moved:
            break;
        }
    }
    // The record moved on all 16 tries. The caller gets the same status as for a lock conflict.
    return status::record_locked;
}

// Copies m_found to the caller's area and fills the rest with spaces: a record of 60 bytes in an
// area of 80 gets 20 spaces. The length is checked first, so memcpy cannot run past the area.
FileStatus KeyedFile::deliver(std::span<char> record) {
    const std::size_t length = m_found.data.size();
    if (!m_spec.holds(length) || length > record.size())
        return status::permanent_error;
    std::memcpy(record.data(), m_found.data.data(), length);
    std::memset(record.data() + length, ' ', record.size() - length);
    if (m_schema.relative()) {
        // change() falls back on this number when REWRITE or DELETE names no record.
        m_last_read = m_found.id;
        m_last_number = static_cast<std::uint64_t>(m_found.id);
    }
    return m_found.duplicate_follows ? status::ok_duplicate_follows : status::ok;
}

FileStatus KeyedFile::read_key(std::span<char> record, std::size_t key_index, Lock lock) {
    LockScope scope(*this);
    if (m_schema.relative())
        return status::not_open_input;
    if (key_index >= m_schema.key_count())
        return status::record_length;
    std::string_view area(record.data(), record.size());
    // By the prime key the lock comes first, so the record read is the one under the lock.
    if (locking(lock) && key_index == 0) {
        if (FileStatus held = scope.lock(slot_of_record(area)); !held.successful())
            return held;
    }
    FileStatus found = find_exact(area, key_index, lock, scope);
    if (!found.successful()) {
        // A locked record leaves the position as it was, so sequential reading can go on from
        // there; other failures lose it.
        if (found != status::record_locked)
            m_place = Place::none;
        return found;
    }
    FileStatus delivered = deliver(record);
    m_reference = key_index;
    m_position = position_of(key_index, m_found);
    m_place = Place::after;
    return delivered;
}

// Locks the record whose prime key is in `record` and refreshes the area only if needed, without
// moving the file position. The stamp leaves out this handle's own changes: with 12 ended and 5
// its own the stamp is 7, and after one more of its own it is still 13 - 6 = 7, so that change
// forces no second read.
FileStatus KeyedFile::reread(std::span<char> record, std::uint64_t stamp) {
    LockScope scope(*this);
    if (m_schema.relative())
        return status::not_open_input;
    std::string_view area(record.data(), record.size());
    if (locking(Lock::automatic)) {
        if (FileStatus held = scope.lock(slot_of_record(area)); !held.successful())
            return held;
        // Every change begun by now had ended before the stamp was taken, and so before the
        // record was read: it is still the one stored.
        if (unchanged_since(stamp)) {
            m_found.id = 0;
            m_found.order = 0;
            m_found.duplicate_follows = false;
            m_found.data.assign(area);
            return status::ok;
        }
    }
    FileStatus found = find_exact(area, 0, Lock::automatic, scope);
    return found.successful() ? deliver(record) : found;
}

// The record whose key `key` equals that in `area`, held when `lock` asks for it; "23" when
// there is none.
FileStatus KeyedFile::find_exact(std::string_view area, std::size_t key, Lock lock,
                                 LockScope& scope) {
    Position wanted{std::string(key_of(area, key)), 0};
    FileStatus found = find(key, Compare::not_less, wanted, &wanted, lock, scope);
    if (found.successful() || found == status::record_locked)
        return found;
    // read_key() and reread() may have locked the slot before the search; with no record to
    // deliver, that lock must not last until the next operation.
    if (m_held)
        scope.drop(*m_held);
    return found == status::end_of_file ? status::not_found : found;
}

FileStatus KeyedFile::read_number(std::uint64_t record_number, std::span<char> record, Lock lock) {
    LockScope scope(*this);
    if (!m_schema.relative())
        return status::not_open_input;
    // Tested before the cast below, which would turn a number above k_largest negative.
    if (record_number == 0 || record_number > static_cast<std::uint64_t>(k_largest)) {
        m_place = Place::none;
        return status::not_found;
    }
    // Locking first is possible because the record number is the slot. hold_found() then sees
    // `kept` and needs no second fetch.
    if (locking(lock)) {
        if (FileStatus held = scope.lock(record_number); !held.successful())
            return held;
    }
    Position wanted{{}, static_cast<std::int64_t>(record_number)};
    FileStatus found = find(0, Compare::not_less, wanted, &wanted, lock, scope);
    if (!found.successful()) {
        scope.drop(record_number);
        m_place = Place::none;
        return found == status::end_of_file ? status::not_found : found;
    }
    FileStatus delivered = deliver(record);
    m_position = wanted;
    m_place = Place::after;
    return delivered;
}

FileStatus KeyedFile::read_sequential(Direction direction, std::span<char> record, Lock lock) {
    LockScope scope(*this);
    bool next = direction == Direction::next;
    Compare compare = Compare::not_less;
    Position from = m_position;
    switch (m_place) {
    // A failed read or START leads here, so reading on after the end of the file gives
    // no_next_record instead of end_of_file again.
    case Place::none:
        return status::no_next_record;
    case Place::before_first:
        if (!next) {
            m_place = Place::none;
            return status::end_of_file;
        }
        from = lowest(m_reference);
        break;
    // START has found this record but not delivered it, so the seek includes it; after a read the
    // seek excludes it. START at "B" followed by two READ NEXT gives "B", then the record after
    // it.
    case Place::at:
        compare = next ? Compare::not_less : Compare::not_greater;
        break;
    case Place::after:
        compare = next ? Compare::greater : Compare::less;
        break;
    }
    FileStatus found = find(m_reference, compare, from, nullptr, lock, scope);
    if (found == status::record_locked)
        return found; // the same READ may be tried again
    if (!found.successful()) {
        m_place = Place::none;
        return found;
    }
    FileStatus delivered = deliver(record);
    m_position = position_of(m_reference, m_found);
    m_place = Place::after;
    return delivered;
}

FileStatus KeyedFile::start_key(StartOp op, std::span<const char> record, std::size_t key_index,
                                std::size_t key_length) {
    LockScope scope(*this);
    if (m_schema.relative())
        return status::not_open_input;
    if (key_index >= m_schema.key_count() || key_length > m_spec.keys[key_index].length)
        return status::record_length;
    std::size_t full = m_spec.keys[key_index].length;
    // A key_length of 0 asks for the whole key.
    std::size_t length = key_length == 0 ? full : key_length;
    std::string_view prefix = key_of({record.data(), record.size()}, key_index).substr(0, length);
    // A shorter key compares on its prefix: the lowest and highest full keys that have it.
    Position low{std::string(prefix) + std::string(full - length, '\0'), 0};
    // For a 4-byte key and the prefix "AB" the range runs from "AB" and two zero bytes to "AB" and
    // two 0xFF bytes. `greater` starts from the high end and so passes over all keys with the
    // prefix; `less` starts from the low end and stays below them. The order numbers 0 and
    // k_largest do the same among duplicates of a full key.
    Position high{std::string(prefix) + std::string(full - length, '\xff'), k_largest};
    Compare compare = Compare::not_less;
    const Position* from = &low;
    switch (op) {
    case StartOp::equal:
    case StartOp::not_less:
        break;
    case StartOp::greater:
        compare = Compare::greater, from = &high;
        break;
    case StartOp::less:
        compare = Compare::less;
        break;
    case StartOp::not_greater:
        compare = Compare::not_greater, from = &high;
        break;
    }
    FileStatus found = find(key_index, compare, *from, nullptr, Lock::none, scope);
    // The not_less seek returns the next higher key when the prefix does not occur, so `equal` has
    // to compare the prefix itself.
    if (found.successful() && op == StartOp::equal &&
        key_of(m_found.data, key_index).substr(0, length) != prefix)
        found = status::not_found;
    if (!found.successful()) {
        m_place = Place::none;
        return found == status::end_of_file ? status::not_found : found;
    }
    m_reference = key_index;
    m_position = position_of(key_index, m_found);
    m_place = Place::at;
    return status::ok;
}

FileStatus KeyedFile::start_number(StartOp op, std::uint64_t record_number) {
    LockScope scope(*this);
    if (!m_schema.relative())
        return status::not_open_input;
    // Clamped so that a huge number stays the highest position instead of turning negative in the
    // cast.
    Position from{{}, static_cast<std::int64_t>(std::min<std::uint64_t>(record_number, k_largest))};
    Compare compare = op == StartOp::greater       ? Compare::greater
                      : op == StartOp::less        ? Compare::less
                      : op == StartOp::not_greater ? Compare::not_greater
                                                   : Compare::not_less;
    FileStatus found =
        find(0, compare, from, op == StartOp::equal ? &from : nullptr, Lock::none, scope);
    if (!found.successful()) {
        m_place = Place::none;
        return found == status::end_of_file ? status::not_found : found;
    }
    m_position = position_of(0, m_found);
    m_place = Place::at;
    return status::ok;
}

// Inserts one record without moving the file position. For a relative file, record number 0 means
// the next free number, chosen by the insert itself.
FileStatus KeyedFile::write(std::span<const char> record, std::uint64_t record_number) {
    LockScope scope(*this);
    std::string_view data(record.data(), record.size());
    bool relative = m_schema.relative();
    if (relative && record_number > static_cast<std::uint64_t>(k_largest))
        return status::boundary;
    Single kind = relative ? (record_number == 0 ? Single::insert_next : Single::insert)
                  : mode() == OpenMode::extend ? Single::insert_ascending
                                               : Single::insert;
    // Only asks whether another handle holds the slot; WRITE takes no record lock of its own. With
    // insert_next the number is not known yet, so there is nothing to ask about.
    if (mode() == OpenMode::io && kind != Single::insert_next &&
        m_locks.record_locked_elsewhere(relative ? record_number : slot_of_record(data)))
        return status::record_locked;
    const sqlite::Statement* statement = nullptr;
    std::size_t slot = m_schema.key_count() * 5 + static_cast<std::size_t>(kind);
    // Must agree with `kind`, since the statement is cached under the slot of `kind`.
    InsertKind insert = kind == Single::insert_next        ? InsertKind::next_number
                        : kind == Single::insert_ascending ? InsertKind::ascending
                                                           : InsertKind::plain;
    if (int rc = prepared(
            slot, [&] { return m_schema.insert_sql(insert); }, statement))
        return sqlite::status_of(rc);
    sqlite::Run run(*statement);
    run.bind(1, data);
    if (relative && record_number != 0)
        run.bind(2, static_cast<std::int64_t>(record_number));
    // Parameter 1 is the record and the keys follow in order: with two keys, 2 is the prime key
    // and 3 the alternate.
    if (!relative)
        for (std::size_t i = 0; i < m_spec.keys.size(); ++i)
            run.bind(static_cast<int>(i + 2), key_of(data, i));
    int rc = run.step();
    if (rc != SQLITE_DONE)
        return sqlite::status_of(rc);
    // The ascending insert reports a key out of sequence by adding no row, not by an error.
    if (kind == Single::insert_ascending && m_db.changes() == 0)
        return status::sequence_error;
    if (relative)
        m_last_number = record_number != 0 ? record_number
                                           : static_cast<std::uint64_t>(m_db.last_insert_rowid());
    return status::ok;
}

FileStatus KeyedFile::rewrite(std::span<const char> record, std::uint64_t record_number) {
    return change(Change::update, record, record_number);
}

FileStatus KeyedFile::erase(std::span<const char> record, std::uint64_t record_number) {
    return change(Change::remove, record, record_number);
}

// Carries out REWRITE and DELETE: settles which record is meant, locks it in I-O mode, runs the
// statement and releases the lock whatever the outcome.
FileStatus KeyedFile::change(Change kind, std::span<const char> record,
                             std::uint64_t record_number) {
    LockScope scope(*this);
    std::string_view data(record.data(), record.size());
    bool relative = m_schema.relative();
    if (relative && record_number == 0) {
        if (!m_last_read)
            return status::no_current_record;
        record_number = static_cast<std::uint64_t>(*m_last_read);
    }
    if (relative && record_number > static_cast<std::uint64_t>(k_largest))
        return status::not_found;
    std::uint64_t slot = relative ? record_number : slot_of_record(data);
    if (mode() == OpenMode::io) {
        // Usually takes over the lock kept by the READ before. Without such a READ it locks the
        // record now, or fails if another handle has it.
        if (FileStatus held = scope.lock(slot); !held.successful())
            return held;
    }
    // The Run ends with the lambda, and an autocommit statement commits in the step that returns
    // SQLITE_DONE, so the change is complete before end_change() is called.
    auto run_statement = [&](Single single) {
        const sqlite::Statement* statement = nullptr;
        std::size_t statement_slot = m_schema.key_count() * 5 + static_cast<std::size_t>(single);
        auto make_sql = [&] {
            switch (single) {
            case Single::update_data:
                return m_schema.update_data_sql();
            case Single::update:
                return m_schema.update_sql();
            default:
                return m_schema.delete_sql();
            }
        };
        if (int rc = prepared(statement_slot, make_sql, statement))
            return rc;
        sqlite::Run run(*statement);
        int first = 1;
        // An update has the record as parameter 1 and what identifies it from 2 on; a delete has
        // no record, so its key or number is parameter 1.
        if (kind == Change::update)
            run.bind(first++, data);
        if (relative) {
            run.bind(first, static_cast<std::int64_t>(record_number));
        } else if (kind == Change::remove) {
            run.bind(first, key_of(data, 0));
        } else {
            for (std::size_t i = 0; i < m_spec.keys.size(); ++i)
                run.bind(static_cast<int>(i + 2), key_of(data, i));
        }
        return run.step();
    };
    // An indexed record whose alternate keys stay as stored changes its bytes alone, in the
    // statement that finds it by all of its keys; otherwise its key columns change with it.
    Single single = kind == Change::remove                ? Single::remove
                    : !relative && m_spec.keys.size() > 1 ? Single::update_data
                                                          : Single::update;
    // Counted around the commit, so that a reader never trusts a record read while it was
    // under way (lock_file.hpp).
    if (mode() == OpenMode::io) {
        // No return may come between here and end_change(). m_own_changes goes up even if the
        // statement then fails, because the lock file counts that change as ended too.
        m_locks.begin_change();
        ++m_own_changes;
    }
    int rc = run_statement(single);
    // No row matched all the keys: either an alternate key is new, say "RED" to "BLUE", or the
    // record is missing. The full update settles it, and if it changes no row either, the result
    // is not_found.
    if (rc == SQLITE_DONE && single == Single::update_data && m_db.changes() == 0)
        rc = run_statement(Single::update);
    // changes() is asked only after SQLITE_DONE, as after a failure it can still report an earlier
    // statement.
    const bool changed = rc == SQLITE_DONE && m_db.changes() != 0;
    if (mode() == OpenMode::io)
        m_locks.end_change();
    scope.drop(slot);
    if (rc != SQLITE_DONE)
        return sqlite::status_of(rc);
    if (!changed)
        return status::not_found;
    if (relative)
        m_last_number = record_number;
    return status::ok;
}

// The scope does all the work: its constructor takes the kept lock out of m_held and its
// destructor releases it. With no lock held, nothing happens.
FileStatus KeyedFile::unlock() {
    LockScope scope(*this);
    return status::ok;
}

FileStatus KeyedFile::sync() {
    const int rc = m_db.sync();
    return rc == SQLITE_OK ? status::ok : sqlite::status_of(rc);
}

} // namespace vuro::files
