// The registry actions with an undo file on Wine's real registry: every
// deletion and change puts what it takes on the file first and is not
// made when that fails; the first record of a value in a run is the one
// kept; keys and values keep the case the registry holds; a root namer
// names the root as another user's hive would be named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "actions/UndoRecord.h"
#include "tests/native/Regedit4Reader.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::TestRegistryKey;

class RecordingSink : public UndoSink {
public:
    explicit RecordingSink(bool fails = false) : fails_(fails) {}
    bool Append(const std::string& blocks) override {
        // A refused append stores nothing, yet Note still records, so a test can read the reason
        // after a failure.
        if (fails_) return false;
        written.push_back(blocks);
        return true;
    }
    void Note(const std::string& text) override { notes.push_back(text); }

    std::vector<std::string> written;
    std::vector<std::string> notes;

private:
    bool fails_;
};

// The sink for one test's scope.
class SinkScope {
public:
    explicit SinkScope(UndoSink* sink) { SetUndoSink(sink); }
    // Clears the global sink pointer even when an ASSERT returns early. Declare the scope after
    // its sink: locals are destroyed in reverse order, so the pointer is gone before the sink is.
    ~SinkScope() { SetUndoSink(nullptr); }
};

// String data is stored with its terminating NUL, so "before" becomes 7 bytes, the length the
// recorded data is compared with.
std::string Text(const std::string& text) { return text + std::string(1, '\0'); }

class UndoRecord : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, but the rows of a loop over kActions share one
    // tree. Each row therefore takes a key or value that no other row touches: Gone and Old, for
    // example, both lie in Values.
    UndoRecord() : key_("UndoRecord") {
        key_.SetValue("Tree", "Text", REG_SZ, Text("a \"b\" \\c"));
        // The explicit length keeps the NUL bytes that a plain C string would lose. The four bytes
        // are the number 7, low byte first.
        key_.SetValue("Tree\\Sub", "Number", REG_DWORD, std::string("\x07\x00\x00\x00", 4));
        key_.SetValue("Tree\\Sub\\Deeper", "", REG_BINARY, std::string("\x00\x01", 2));
        // 4 + 4 + 6 bytes for the three items with their NULs, and one more NUL to end the list,
        // make 15.
        key_.SetValue("Lists", "Shared", REG_MULTI_SZ, std::string("one\0two\0three\0\0", 15));
        key_.SetValue("Values", "Old", REG_SZ, Text("before"));
        key_.SetValue("Values", "Gone", REG_EXPAND_SZ, Text("%W%"));
        key_.Build({"IfEmpty\\Hollow", "Drivers\\0000", "Drivers\\0001"});
        // This value keeps IfEmpty from being empty, so the first key REGKILLKEYE records is
        // Hollow below it.
        key_.SetValue("IfEmpty", "Held", REG_SZ, Text("yes"));
        key_.SetValue("Drivers\\0000", "Driver", REG_SZ, Text("tavik.sys"));
        // Has the same value name as 0000 but other data, so a match on TAVIK.SYS must start with
        // 0000.
        key_.SetValue("Drivers\\0001", "Driver", REG_SZ, Text("other.sys"));
    }

    std::string Path(const std::string& below) const { return key_.Path() + "\\" + below; }
    test::Snapshot Registry() const {
        test::Snapshot out;
        // The root is written as K, which keeps the scratch path out of the lines; expected lines
        // built by hand must start the same way.
        test::SnapshotRegistry(HKEY_CURRENT_USER, key_.Path(), "K", out);
        return out;
    }

    TestRegistryKey key_;
};

// Each registry action, as the interpreter calls it.
struct ActionCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; the scratch key's path
    // comes in as base.
    void (*run)(const UndoRecord& test, const std::string& base);
    const char* recordedKey;  // the first block's key, below the scratch key
};

const ActionCase kActions[] = {
    {"REGKILLKEY",
     [](const UndoRecord&, const std::string& base) { DeleteRegKeyTree(HKEY_CURRENT_USER, base + "\\TREE"); }, "Tree"},
    {"REGKILLKEYE",
     [](const UndoRecord&, const std::string& base) { DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, base + "\\IfEmpty"); },
     "IfEmpty\\Hollow"},
    {"REGKILLVALUE",
     [](const UndoRecord&, const std::string& base) { DeleteRegValue(HKEY_CURRENT_USER, base + "\\Values", "GONE"); },
     "Values"},
    {"REGSETVALUE",
     [](const UndoRecord&, const std::string& base) { SetRegValue(HKEY_CURRENT_USER, base + "\\Values", "OLD", "7"); },
     "Values"},
    {"REGKILLMULTI",
     [](const UndoRecord&, const std::string& base) {
         RemoveMultiStringItem(HKEY_CURRENT_USER, base + "\\Lists", "SHARED", "TWO");
     },
     "Lists"},
    {"REGKILLDRIVER",
     [](const UndoRecord&, const std::string& base) {
         DeleteDriverSubkeys(HKEY_CURRENT_USER, base + "\\Drivers", "DRIVER", "TAVIK.SYS");
     },
     "Drivers\\0000"},
};

// One tree serves all the rows because no action may alter it. Each row has its own failing sink,
// so the single note expected belongs to that action alone.
TEST_F(UndoRecord, NothingChangesWhenTheRecordCannotBeWritten) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.what);
        RecordingSink failing(true);
        const SinkScope scope(&failing);
        const test::Snapshot before = Registry();
        c.run(*this, key_.Path());
        const test::Snapshot after = Registry();
        EXPECT_EQ(before, after) << "changed without its record:\n" << test::Difference(before, after);
        ASSERT_EQ(1u, failing.notes.size());
        EXPECT_NE(std::string::npos, failing.notes[0].find("could not be written")) << failing.notes[0];
    }
}

// What each action writes reads back as REGEDIT4, names in the case the
// registry keeps, before the change is made.
TEST_F(UndoRecord, EachActionRecordsWhatItTakesInTheRegistrysCase) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        const SinkScope scope(&sink);
        const test::Snapshot before = Registry();
        c.run(*this, key_.Path());
        EXPECT_NE(before, Registry()) << "the action changed nothing";
        // One action makes one append, even for Tree with its two levels of subkeys, so a record
        // is written whole or not at all.
        ASSERT_EQ(1u, sink.written.size());
        // The sink receives only key blocks; the reader needs the file head in front of them.
        const test::Regedit4File file = test::ReadRegedit4(regedit4::FileHead() + sink.written[0]);
        ASSERT_TRUE(file.ok) << file.error << "\n" << sink.written[0];
        ASSERT_FALSE(file.keys.empty());
        EXPECT_EQ("HKEY_CURRENT_USER\\" + key_.Path() + "\\" + c.recordedKey, file.keys[0]);
        for (const test::ReadValue& read : file.values) {
            const std::string below = read.key.substr(("HKEY_CURRENT_USER\\" + key_.Path() + "\\").size());
            // Rebuilds the line the snapshot holds for this value: Number in Tree\Sub gives
            // K\Tree\Sub=Number|4| and then its bytes in hex. Looking it up in the earlier
            // snapshot fails if the name's case, the type or the data differs from what stood
            // there before the action.
            const std::string line = "K\\" + below + "=" + read.value.name + "|" + std::to_string(read.value.type) +
                                     "|" + test::HexBytes(std::string(read.value.data.begin(), read.value.data.end()));
            EXPECT_EQ(1u, before.count(line)) << "recorded as it was not: " << line;
        }
    }
}

// Five changes give three appends: the whole list before TWO goes, Old before it becomes 7, and
// Gone when the key is deleted. Removing ONE and writing 8 add nothing, since a second record
// would hold a value the run itself had made.
TEST_F(UndoRecord, TheFirstRecordOfAValueInARunIsKept) {
    RecordingSink sink;
    const SinkScope scope(&sink);
    RemoveMultiStringItem(HKEY_CURRENT_USER, Path("LISTS"), "SHARED", "TWO");
    RemoveMultiStringItem(HKEY_CURRENT_USER, Path("LISTS"), "SHARED", "ONE");
    SetRegValue(HKEY_CURRENT_USER, Path("VALUES"), "OLD", "7");
    SetRegValue(HKEY_CURRENT_USER, Path("VALUES"), "OLD", "8");
    DeleteRegKeyTree(HKEY_CURRENT_USER, Path("VALUES"));
    ASSERT_EQ(3u, sink.written.size());
    const test::Regedit4File file =
        test::ReadRegedit4(regedit4::FileHead() + sink.written[0] + sink.written[1] + sink.written[2]);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(3u, file.values.size());
    // All three items are here, though the second removal already found the list without "two".
    EXPECT_EQ(std::vector<std::uint8_t>({'o', 'n', 'e', 0, 't', 'w', 'o', 0, 't', 'h', 'r', 'e', 'e', 0, 0}),
              file.values[0].value.data);
    EXPECT_EQ("Old", file.values[1].value.name);
    EXPECT_EQ(std::vector<std::uint8_t>({'b', 'e', 'f', 'o', 'r', 'e', 0}), file.values[1].value.data);
    // The key tree holds Gone alone: Old is on the file already.
    EXPECT_EQ("Gone", file.values[2].value.name);
}

TEST_F(UndoRecord, AValueAWriteMakesIsNotedAndNothingIsWritten) {
    RecordingSink sink;
    const SinkScope scope(&sink);
    SetRegValue(HKEY_CURRENT_USER, Path("VALUES"), "NEW", "TEXT");
    // Deleting a value that is not there leaves neither a record nor a note, so the one note below
    // comes from the write of NEW.
    DeleteRegValue(HKEY_CURRENT_USER, Path("VALUES"), "MISSING");
    EXPECT_TRUE(sink.written.empty());
    ASSERT_EQ(1u, sink.notes.size());
    EXPECT_NE(std::string::npos, sink.notes[0].find("value \"NEW\" did not exist before")) << sink.notes[0];
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(key_.ReadValue("Values", "NEW", type, bytes));
}

// Names only the current user's root and returns an empty string for any other.
std::string AnotherUsersHive(HKEY root) {
    return root == HKEY_CURRENT_USER ? std::string("HKEY_USERS\\S-1-5-21-1-2-3-1001") : std::string();
}

TEST_F(UndoRecord, ARootNamerNamesTheHiveAKeyWasOpenedUnder) {
    RecordingSink sink;
    const SinkScope scope(&sink);
    SetUndoRootNamer(AnotherUsersHive);
    DeleteRegKeyTree(HKEY_CURRENT_USER, Path("TREE"));
    // The namer is global and no scope object resets it, so it is cleared before the first ASSERT
    // could leave the test. The next deletion then shows the usual root name again.
    SetUndoRootNamer(nullptr);
    DeleteRegValue(HKEY_CURRENT_USER, Path("VALUES"), "GONE");
    ASSERT_EQ(2u, sink.written.size());
    // Position 0 means the record opens with an empty line and then the key's header, so appended
    // records stay apart in the file.
    EXPECT_EQ(0u, sink.written[0].find("\r\n[HKEY_USERS\\S-1-5-21-1-2-3-1001\\" + key_.Path() + "\\Tree]\r\n"))
        << sink.written[0];
    // A value's block names its key as the caller passed it, VALUES, while the deleted tree above
    // is named as the registry holds it, Tree.
    EXPECT_EQ(0u, sink.written[1].find("\r\n[HKEY_CURRENT_USER\\" + key_.Path() + "\\VALUES]\r\n")) << sink.written[1];
    EXPECT_EQ("HKEY_USERS", UndoRootName(HKEY_USERS));
    // A handle that is no known root gives an empty name.
    EXPECT_EQ("", UndoRootName(reinterpret_cast<HKEY>(0x1234)));
}

// Sets no sink and relies on each earlier SinkScope having cleared its own. The deletion must then
// go ahead with nothing recorded.
TEST_F(UndoRecord, WithoutAnUndoFileEveryRecordIsGranted) {
    EXPECT_FALSE(UndoFileOn());
    DeleteRegKeyTree(HKEY_CURRENT_USER, Path("TREE"));
    EXPECT_FALSE(key_.KeyExists("Tree"));
}

}  // namespace
}  // namespace ovrin
