/*
 * Checks the registry-style settings on two levels: the text of one hive, parsed, changed and
 * formatted in memory, and the store that keeps hives as files in a folder. The text tests go from
 * a literal through parse, find and set to format, and compare exact bytes, so spacing and letter
 * case in the expected strings matter. The store tests share a fixture with a temporary folder and
 * look at results both through the store and in the files themselves. Later ones cover refused
 * batches, failures found ahead of a write, buffer limits, two processes writing at once and the
 * choice of folder.
 */
#include "platform/settings/hive_text.hpp"
#include "platform/settings/store.hpp"
#include "tests/platform/files/files_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vuro::settings {
namespace {

// Each doubled backslash is one character here, so the path is written as it stands between the
// brackets of a hive text, with single separators.
constexpr std::string_view k_key{"Software\\VB and VBA Program Settings\\VURO\\SERVER INFO"};

using vuro::test::read_file;

TEST(HiveText, ReadsTheExportFormHandWrittenOrExported) {
    // Two layers of escaping meet in these literals. The Install line reads "\\VURO2000\\" in the
    // hive text once C++ has taken its share, and parsing halves the backslashes again to give
    // \VURO2000\. The lines end in CR LF, and neither character may end up in a value.
    HiveText hive = HiveText::parse(
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\r\n"
        "\"Install\"=\"\\\\VURO2000\\\\\"\r\n"
        "\"Path\"=\"D:\\APPS\"\r\n"
        "\"Quote\"=\"say \\\"hi\\\"\"\r\n"
        "\"Count\"=dword:0000000A\r\n"
        "@=\"default\"\r\n");
    EXPECT_EQ(hive.find(k_key, "Install")->text, "\\VURO2000\\");
    EXPECT_EQ(hive.find(k_key, "Path")->text, "D:\\APPS"); // an unescaped backslash reads as itself
    EXPECT_EQ(hive.find(k_key, "Quote")->text, "say \"hi\"");
    // The digits after dword: are hexadecimal, so 0000000A is ten.
    EXPECT_EQ(*hive.find(k_key, "Count"), Value::of_number(10));
    // The line that starts with @ holds the key's default value, which is looked up under the
    // empty name.
    EXPECT_EQ(hive.find(k_key, "")->text, "default");
    // A missing value is a null pointer, not an exception, so callers must test the result before
    // they use it.
    EXPECT_EQ(hive.find(k_key, "Missing"), nullptr);
}

TEST(HiveText, NamesIgnoreLetterCase) {
    HiveText hive = HiveText::parse(
        "[software\\vb and vba program settings\\vuro\\server info]\n\"INSTALL\"=\"x\"\n");
    EXPECT_TRUE(hive.has_key(k_key));
    ASSERT_NE(hive.find(k_key, "install"), nullptr);
    // Setting a value under another spelling replaces the existing one instead of adding a second.
    // The spelling already in the text wins: "INSTALL" and the lower-case key stay, and only x
    // becomes y. The text began directly with a key line, and formatting puts the version header
    // before it.
    hive.set(k_key, "Install", Value::of_text("y"));
    EXPECT_EQ(hive.format(),
              "Windows Registry Editor Version 5.00\n\n"
              "[software\\vb and vba program settings\\vuro\\server info]\n\"INSTALL\"=\"y\"\n");
}

TEST(HiveText, WritesBackWhatItDoesNotUnderstand) {
    std::string text = "; kept\n"
                       "[A]\n"
                       "\"Bin\"=hex:01,02\n"
                       "\"Str\"=\"v\"\n"
                       "\n"
                       "[B]\n"
                       "\"X\"=\"1\"\n";
    HiveText hive = HiveText::parse(text);
    // The comment, the hex value and the blank line between the keys come back byte for byte. No
    // header is put before a text that begins with a comment.
    EXPECT_EQ(hive.format(), text);
    // A new value goes after the last one of its key and before the blank line that parts it from
    // [B]. An unknown key such as C is added at the end after a blank line. The backslash in a\b
    // is doubled on the way out, and 255 becomes eight lower-case hex digits, 000000ff.
    hive.set("A", "New", Value::of_text("a\\b"));
    hive.set("C", "Z", Value::of_number(255));
    EXPECT_EQ(
        hive.format(),
        "; kept\n[A]\n\"Bin\"=hex:01,02\n\"Str\"=\"v\"\n\"New\"=\"a\\\\b\"\n\n[B]\n\"X\"=\"1\"\n\n"
        "[C]\n\"Z\"=dword:000000ff\n");
    // The format keeps one value to a line, so a line break inside a text would split it. It is
    // refused before anything is written.
    EXPECT_THROW(hive.set("A", "Bad", Value::of_text("two\nlines")), std::invalid_argument);
}

class StoreTest : public ::testing::Test {
  protected:
    // Must stay declared before the store, whose initialiser takes its path from it. Members are
    // destroyed in reverse order, so the store also goes first.
    files::test::TempFolder m_folder;
    Store m_store{m_folder.path() / "settings"};
};

TEST_F(StoreTest, WritesAndReadsBackEachHiveInItsOwnFile) {
    EXPECT_FALSE(m_store.key_exists(Hive::current_user, k_key));
    m_store.write(Hive::current_user, k_key, "Install", Value::of_text("\\VURO2000\\"));
    m_store.write(Hive::local_machine, "Software\\Fonts", "MICR", Value::of_number(7));
    EXPECT_EQ(m_store.read(Hive::current_user, k_key, "INSTALL")->text, "\\VURO2000\\");
    // The same key and name exist in the other hive only, so a hit here would mean that the two
    // hives are mixed.
    EXPECT_FALSE(m_store.read(Hive::current_user, "Software\\Fonts", "MICR"));
    EXPECT_EQ(m_store.read(Hive::local_machine, "software\\fonts", "micr")->number, 7u);
    EXPECT_EQ(read_file(m_store.hive_path(Hive::current_user)),
              "Windows Registry Editor Version 5.00\n\n"
              "[Software\\VB and VBA Program Settings\\VURO\\SERVER "
              "INFO]\n\"Install\"=\"\\\\VURO2000\\\\\"\n");
    // No temporary file is left beside the hive.
    std::size_t files = 0;
    // extension() gives the last suffix alone, so HKCU.reg.lock counts as .lock and not as .reg.
    // One file for each of the two hives written above makes 2.
    for (const auto& entry : std::filesystem::directory_iterator(m_store.folder()))
        files += entry.path().extension() == ".reg";
    EXPECT_EQ(files, 2u);
    // Settings may hold secrets: the hives are readable by their owner only.
    for (Hive hive : {Hive::current_user, Hive::local_machine})
        EXPECT_EQ(std::filesystem::status(m_store.hive_path(hive)).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(StoreTest, SeveralSettingsAreWrittenAllOrNone) {
    m_store.write(Hive::local_machine, "A", "Old", Value::of_text("kept"));
    std::string before = read_file(m_store.hive_path(Hive::local_machine));
    // The good setting comes first on purpose: a writer that stored them one by one would already
    // have put New into the file when Bad is refused.
    const Setting refused[] = {{"A", "New", Value::of_text("v")},
                               {"B", "Bad", Value::of_text("two\nlines")}};
    EXPECT_THROW(m_store.write(Hive::local_machine, refused), std::invalid_argument);
    EXPECT_EQ(read_file(m_store.hive_path(Hive::local_machine)), before);

    const Setting both[] = {{"A", "New", Value::of_text("v")}, {"B", "X", Value::of_number(1)}};
    m_store.write(Hive::local_machine, both);
    EXPECT_EQ(m_store.read(Hive::local_machine, "A", "New")->text, "v");
    EXPECT_EQ(m_store.read(Hive::local_machine, "B", "X")->number, 1u);
    EXPECT_EQ(m_store.read(Hive::local_machine, "A", "Old")->text, "kept");
}

TEST_F(StoreTest, AWriteThatWouldFailIsFoundBeforehandWithoutAChange) {
    // For a hive that does not exist yet the check must pass and still not create the file.
    m_store.check_writable(Hive::current_user); // no hive yet
    EXPECT_FALSE(std::filesystem::exists(m_store.hive_path(Hive::current_user)));
    m_store.write(Hive::local_machine, "A", "X", Value::of_text("v"));
    std::string before = read_file(m_store.hive_path(Hive::local_machine));
    m_store.check_writable(Hive::local_machine);
    EXPECT_EQ(read_file(m_store.hive_path(Hive::local_machine)), before);

    // The lock cannot be opened: a folder of its name is there.
    std::filesystem::create_directories(m_store.folder() / "HKCU.reg.lock");
    // A folder cannot be opened for writing whatever rights the user has, so the failure does not
    // depend on the account that runs the test.
    EXPECT_THROW(m_store.check_writable(Hive::current_user), std::system_error);
    // The hive's place is taken by a folder.
    std::filesystem::remove(m_store.hive_path(Hive::local_machine));
    // The regular file has to be removed first, because a folder cannot be created under a name
    // that a file holds.
    std::filesystem::create_directories(m_store.hive_path(Hive::local_machine));
    EXPECT_THROW(m_store.check_writable(Hive::local_machine), std::system_error);
    EXPECT_THROW(m_store.write(Hive::local_machine, "A", "X", Value::of_text("v")), std::exception);
}

TEST_F(StoreTest, QueryGivesTheBytesThatFitItsBuffer) {
    m_store.create_key(Hive::current_user, k_key);
    // The size counts the closing NUL: 99 letters take 100 bytes and just fit a buffer of 100,
    // while 100 letters would need 101.
    m_store.write(Hive::current_user, k_key, "v99", Value::of_text(std::string(99, 'a')));
    m_store.write(Hive::current_user, k_key, "v100", Value::of_text(std::string(100, 'a')));
    m_store.write(Hive::current_user, k_key, "n", Value::of_number(0x01020304));

    Query fits = m_store.query(Hive::current_user, k_key, "V99", 100);
    EXPECT_EQ(fits.result, QueryResult::ok);
    EXPECT_EQ(fits.size, 100u);
    EXPECT_EQ(fits.data, std::string(99, 'a') + '\0');

    // A text that does not fit is not cut short: the size is 0 and the data empty.
    Query too_long = m_store.query(Hive::current_user, k_key, "v100", 100);
    EXPECT_EQ(too_long.result, QueryResult::too_long);
    EXPECT_EQ(too_long.size, 0u);
    EXPECT_TRUE(too_long.data.empty());

    Query number = m_store.query(Hive::current_user, k_key, "n", 100);
    EXPECT_EQ(number.type, ValueType::number);
    // Numbers are given as four bytes with the lowest first, so 0x01020304 starts with 04.
    EXPECT_EQ(number.data, std::string("\x04\x03\x02\x01", 4));

    EXPECT_EQ(m_store.query(Hive::current_user, k_key, "none", 100).result,
              QueryResult::value_missing);
    // A missing key and a missing value in an existing key are told apart.
    EXPECT_EQ(m_store.query(Hive::current_user, "Software\\None", "v99", 100).result,
              QueryResult::key_missing);
}

TEST_F(StoreTest, WritersInTwoProcessesLoseNothing) {
    constexpr int k_values = 20;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        // Both children change the same hive file under different names, v0_0 to v0_19 and v1_0 to
        // v1_19. If one rewrote the file from a copy read before the other's write, some of the 40
        // values would be gone.
        children[child] = ::fork();
        if (children[child] == 0) {
            for (int i = 0; i < k_values; ++i)
                m_store.write(Hive::current_user, k_key,
                              "v" + std::to_string(child) + "_" + std::to_string(i),
                              Value::of_number(static_cast<std::uint32_t>(i)));
            ::_exit(0);
        }
    }
    // Both children must have ended before the parent reads, or values still to be written would
    // look lost.
    for (pid_t child : children)
        ::waitpid(child, nullptr, 0);
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < k_values; ++i)
            EXPECT_TRUE(m_store.read(Hive::current_user, k_key,
                                     "v" + std::to_string(child) + "_" + std::to_string(i)));
}

TEST(StoreFolder, ComesFromTheEnvironmentOrTheUsersHome) {
    const char* saved = std::getenv("VURO_SETTINGS");
    // Copied at once, since the pointer from getenv may no longer be valid after setenv or
    // unsetenv changes the variable.
    std::string saved_value = saved ? saved : "";
    ::setenv("VURO_SETTINGS", "/srv/settings", 1);
    EXPECT_EQ(Store::from_environment().folder(), "/srv/settings");
    ::unsetenv("VURO_SETTINGS");
    EXPECT_EQ(Store::from_environment().folder(),
              std::filesystem::path(std::getenv("HOME")) / ".config" / "vuro" / "settings");
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (saved)
        ::setenv("VURO_SETTINGS", saved_value.c_str(), 1);
}

} // namespace
} // namespace vuro::settings
